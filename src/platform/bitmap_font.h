#pragma once
// The code page 437 characters as bitmaps, for text drawn into a graphics
// screen: 8 pixels wide, 8, 14 or 16 rows high, one byte per row with the
// most significant bit leftmost. The tables are generated from free console
// fonts by tools/make_bitmap_font.py (bitmap_font_data.cpp).

#include <cstdint>

namespace fin {

extern const uint8_t kBitmapFont8[256 * 8];
extern const uint8_t kBitmapFont14[256 * 14];
extern const uint8_t kBitmapFont16[256 * 16];

struct BitmapFont {
  int width = 8;
  int height = 8;
  const uint8_t* rows = kBitmapFont8;  // 256 glyphs of `height` rows

  // Whether the pixel (x, y) of a character's glyph is set; false outside it.
  bool Bit(uint8_t ch, int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return (rows[ch * height + y] >> (7 - x)) & 1;
  }
};

// The font for a character cell of this many pixel rows: the tallest that
// fits (16, 14, or 8 for anything smaller).
BitmapFont FontForCellHeight(int cellHeight);

}  // namespace fin
