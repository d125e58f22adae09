#pragma once
// The 80x25 text screen as our own buffer of cells. Everything draws here and
// reads back from here; a console backend shows it on a real device.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fin {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

// One cell: a code page 437 character and its colours. `fg` is 0-15, plus 16
// for the same colour blinking; `bg` is 0-15.
struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

class ScreenBuffer {
 public:
  ScreenBuffer() { Clear(7, 0); }

  static bool Inside(int row, int col) { return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols; }

  // Rows and columns from 1. Reading outside the screen gives a blank cell;
  // writing outside is ignored.
  Cell Get(int row, int col) const { return Inside(row, col) ? cells_[Index(row, col)] : Cell{}; }
  void Set(int row, int col, Cell c) {
    if (Inside(row, col)) cells_[Index(row, col)] = c;
  }
  // Writes code page 437 bytes from (row, col) rightwards, cut at column 80.
  void Write(int row, int col, std::string_view text, uint8_t fg, uint8_t bg) {
    for (size_t i = 0; i < text.size(); ++i)
      Set(row, col + static_cast<int>(i), Cell{static_cast<uint8_t>(text[i]), fg, bg});
  }
  void Clear(uint8_t fg, uint8_t bg) { cells_.fill(Cell{' ', fg, bg}); }

  // The characters of a row (or part of it) as code page 437 bytes.
  std::string Text(int row, int col = 1, int width = kScreenCols) const {
    std::string s;
    for (int c = col; c < col + width && c <= kScreenCols; ++c) s += static_cast<char>(Get(row, c).ch);
    return s;
  }

  const std::array<Cell, kScreenRows * kScreenCols>& Cells() const { return cells_; }

 private:
  static size_t Index(int row, int col) { return static_cast<size_t>((row - 1) * kScreenCols + (col - 1)); }
  std::array<Cell, kScreenRows * kScreenCols> cells_;
};

}  // namespace fin
