/*
 * Picks the tallest bitmap font that fits a given character cell height.
 */
#include "platform/bitmap_font.h"

namespace fin {

BitmapFont FontForCellHeight(int cellHeight) {
  if (cellHeight >= 16) return {8, 16, kBitmapFont16};
  if (cellHeight >= 14) return {8, 14, kBitmapFont14};
  return {8, 8, kBitmapFont8};
}

}  // namespace fin
