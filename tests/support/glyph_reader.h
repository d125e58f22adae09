#pragma once
// Reading text back out of a picture: every character cell is compared with
// the glyphs of the bitmap font, so a test can tell which texts a printout or
// an image file really carries, and where.

#include <functional>
#include <string>
#include <vector>

namespace fin::testing {

// Whether the pixel (x, y) is inked (differs from the text's background).
using InkAt = std::function<bool(int x, int y)>;

// The picture's text grid, one string per text row: each cell whose ink is
// exactly a glyph of the font as tall as the cells (8, 14 or 16 rows) gives
// that character (ASCII first where glyphs look alike), a cell without ink a
// blank, any other cell '\x01'.
std::vector<std::string> ReadTextCells(const InkAt& ink, int width, int height, int columns, int rows);

// Whether any row of the grid holds `text`.
bool GridHas(const std::vector<std::string>& grid, const std::string& text);
// The grid as lines, for failure messages.
std::string GridText(const std::vector<std::string>& grid);

// The dark dots of a graph printout (ESC/P double-density bit-image lines,
// turned a quarter), as the picture of `width` x `height` pixels they came
// from: a pixel is dark when either of its two dot columns is. Empty when
// the bytes are not such a printout.
std::vector<bool> DecodeGraphPrint(const std::string& bytes, int width, int height);

}  // namespace fin::testing
