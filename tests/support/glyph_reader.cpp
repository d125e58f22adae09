/*
 * Reads text back out of a picture. ReadTextCells cuts the pixels into columns × rows cells and
 * looks each cell's ink pattern up among the glyphs of the font that matches the cell height.
 * GridHas and GridText search and print the resulting grid. DecodeGraphPrint turns printout bytes
 * into a dark-pixel picture, which a caller can feed to ReadTextCells through an InkAt.
 */
#include "support/glyph_reader.h"

#include <cmath>
#include <map>

#include "platform/bitmap_font.h"

namespace fin::testing {

std::vector<std::string> ReadTextCells(const InkAt& ink, int width, int height, int columns, int rows) {
  const int cellW = width / columns;
  // The width is divided with truncation and the height with rounding. For example, 480 / 25 =
  // 19.2 gives 19-row cells.
  const int cellH = static_cast<int>(std::lround(static_cast<double>(height) / rows));
  const BitmapFont font = FontForCellHeight(cellH);
  // Glyph bits as text, to look a cell up; printable ASCII wins over look-alikes.
  std::map<std::string, char> byGlyph;
  auto glyphKey = [&](int ch) {
    std::string key;
    for (int y = 0; y < font.height; ++y)
      for (int x = 0; x < cellW; ++x) key += font.Bit(static_cast<uint8_t>(ch), x, y) ? '#' : '.';
    return key;
  };
  // The last assignment to a key wins. Where glyphs coincide, the lowest printable ASCII code
  // takes the key; otherwise the lowest code overall does.
  for (int ch = 255; ch >= 1; --ch) byGlyph[glyphKey(ch)] = static_cast<char>(ch);
  for (int ch = 126; ch >= 32; --ch) byGlyph[glyphKey(ch)] = static_cast<char>(ch);

  std::vector<std::string> grid;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < columns; ++c) {
      std::string key;
      bool any = false;
      for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) {
          int px = c * cellW + x, py = r * cellH + y;
          bool on = px < width && py < height && ink(px, py);
          any = any || on;
          // Inked rows below the font's height add '!', so such cells can never match a glyph key.
          if (y < font.height) key += on ? '#' : '.';
          else if (on) key += '!';  // ink below the glyph: no character
        }
      auto found = byGlyph.find(key);
      // A cell with no ink is a blank, a known glyph gives its character, and anything else gives
      // 0x01, which GridText shows as '~'.
      line += !any ? ' ' : found != byGlyph.end() ? found->second : '\x01';
    }
    grid.push_back(line);
  }
  return grid;
}

bool GridHas(const std::vector<std::string>& grid, const std::string& text) {
  for (const std::string& row : grid)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

std::string GridText(const std::vector<std::string>& grid) {
  std::string s;
  for (const std::string& row : grid) {
    for (char c : row) s += c == '\x01' ? '~' : c;
    s += "\n";
  }
  return s;
}

std::vector<bool> DecodeGraphPrint(const std::string& bytes, int width, int height) {
  const bool framed = height < 480;
  // The byte count each bit-image line must announce. For example, a framed picture 200 high needs
  // 2·200+16 = 416 bytes, of which the first 8 are skipped and 400 hold the rows.
  const int n = framed ? 2 * height + 16 : 960;
  std::vector<std::vector<uint8_t>> lines;
  // The bytes must start with ESC "A" 8, or the result is empty.
  size_t at = bytes.find("\x1B" "A\x08");
  if (at != 0) return {};
  at = 3;
  while (at < bytes.size()) {
    while (at < bytes.size() && bytes[at] == ' ') ++at;
    if (bytes.compare(at, 2, "\x1BL") != 0) break;
    int count = static_cast<uint8_t>(bytes[at + 2]) | static_cast<uint8_t>(bytes[at + 3]) << 8;
    // The count is little-endian. Two bytes after each line's data are stepped over.
    if (count != n || at + 4 + static_cast<size_t>(count) + 2 > bytes.size()) return {};
    lines.emplace_back(bytes.begin() + static_cast<long>(at + 4), bytes.begin() + static_cast<long>(at + 4 + count));
    at += 4 + static_cast<size_t>(count) + 2;
  }
  if (framed) {
    if (lines.size() < 2) return {};
    lines.erase(lines.begin());
    lines.pop_back();
  }
  if (static_cast<int>(lines.size()) != width / 8) return {};
  std::vector<bool> dark(static_cast<size_t>(width * height), false);
  const int skip = framed ? 8 : 0;
  for (int c = 0; c < width / 8; ++c)
    for (int r = 0; r < height; ++r) {
      // Bottom row first, two dot columns per row.
      const size_t k = static_cast<size_t>(skip + 2 * (height - 1 - r));
      uint8_t dots = lines[static_cast<size_t>(c)][k] | lines[static_cast<size_t>(c)][k + 1];
      for (int i = 0; i < 8; ++i)
        if (dots & (0x80 >> i)) dark[static_cast<size_t>(r * width + 8 * c + i)] = true;
    }
  return dark;
}

}  // namespace fin::testing
