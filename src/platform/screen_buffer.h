#pragma once
// The text screen as our own buffer of cells. Everything draws here and
// reads back from here; a console backend shows it on a real device.
//
// The screen is 80 columns wide and at least 25 rows high: the program is
// laid out for 80x25, and in a taller window the main list, the reports and
// help grow to the window's height (the console says how many rows it has).

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fin {

constexpr int kScreenRows = 25;  // the designed screen, and the least a terminal must offer
constexpr int kScreenCols = 80;
constexpr int kMaxScreenRows = 200;  // a taller window shows the top 200 rows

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
  explicit ScreenBuffer(int rows = kScreenRows) { Resize(rows); }

  int Rows() const { return rows_; }
  bool Inside(int row, int col) const { return row >= 1 && row <= rows_ && col >= 1 && col <= kScreenCols; }

  // A new height (kept between 25 and kMaxScreenRows): the rows that remain
  // keep their cells, new rows are blank.
  void Resize(int rows) {
    rows_ = std::clamp(rows, kScreenRows, kMaxScreenRows);
    cells_.resize(static_cast<size_t>(rows_ * kScreenCols), Cell{});
  }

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
  void Clear(uint8_t fg, uint8_t bg) { std::fill(cells_.begin(), cells_.end(), Cell{' ', fg, bg}); }

  // The characters of a row (or part of it) as code page 437 bytes.
  std::string Text(int row, int col = 1, int width = kScreenCols) const {
    std::string s;
    for (int c = col; c < col + width && c <= kScreenCols; ++c) s += static_cast<char>(Get(row, c).ch);
    return s;
  }

  const std::vector<Cell>& Cells() const { return cells_; }

 private:
  static size_t Index(int row, int col) { return static_cast<size_t>((row - 1) * kScreenCols + (col - 1)); }
  int rows_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace fin
