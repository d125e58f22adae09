#include "platform/text_cell_display.h"

#include <algorithm>
#include <array>
#include <map>

namespace fin {

namespace {

struct CellRgb {
  int red, green, blue;
};

CellRgb Split(PaletteColour c) {
  return {static_cast<int>(c & 63), static_cast<int>((c >> 8) & 63), static_cast<int>((c >> 16) & 63)};
}

// The text screen's sixteen colours as palette values (0-63 per component).
constexpr std::array<CellRgb, 16> kTextColours{{{0, 0, 0},
                                            {0, 0, 42},
                                            {0, 42, 0},
                                            {0, 42, 42},
                                            {42, 0, 0},
                                            {42, 0, 42},
                                            {42, 21, 0},
                                            {42, 42, 42},
                                            {21, 21, 21},
                                            {21, 21, 63},
                                            {21, 63, 21},
                                            {21, 63, 63},
                                            {63, 21, 21},
                                            {63, 21, 63},
                                            {63, 63, 21},
                                            {63, 63, 63}}};

// The colour a part of the picture shows as: with `keepLines`, the colour of
// the lines that cross it (the one most of their pixels have), so that a
// frame or a tick one pixel wide never vanishes; otherwise, or where no line
// crosses, the colour most of its pixels have (the higher attribute on a
// tie). Pixels under printed characters are left out: the characters are laid
// over the cells separately.
int SampleColour(const Framebuffer& fb, int x0, int y0, int x1, int y1, bool keepLines) {
  std::map<int, int> counts, lineCounts;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (fb.InTextCell(x, y)) continue;
      ++counts[fb.Pixel(x, y)];
      if (keepLines && fb.OnLine(x, y)) ++lineCounts[fb.Pixel(x, y)];
    }
  const std::map<int, int>& pick = lineCounts.empty() ? counts : lineCounts;
  int best = 0, bestCount = -1;
  for (auto [attr, count] : pick)
    if (count >= bestCount) {
      best = attr;
      bestCount = count;
    }
  return best;
}

}  // namespace

int NearestTextColour(PaletteColour colour) {
  CellRgb c = Split(colour);
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const CellRgb& t = kTextColours[static_cast<size_t>(i)];
    long d = static_cast<long>(c.red - t.red) * (c.red - t.red) + static_cast<long>(c.green - t.green) * (c.green - t.green) +
             static_cast<long>(c.blue - t.blue) * (c.blue - t.blue);
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void RenderFramebuffer(const Framebuffer& fb, ScreenBuffer& screen) {
  const int w = fb.Width(), h = fb.Height();
  auto colourOf = [&](int attr) { return static_cast<uint8_t>(NearestTextColour(fb.Palette(attr))); };
  for (int r = 1; r <= kScreenRows; ++r) {
    int yTop = (2 * r - 2) * h / (2 * kScreenRows), yMid = (2 * r - 1) * h / (2 * kScreenRows),
        yEnd = 2 * r * h / (2 * kScreenRows);
    for (int c = 1; c <= kScreenCols; ++c) {
      int x0 = (c - 1) * w / kScreenCols, x1 = c * w / kScreenCols;
      uint8_t upper = colourOf(SampleColour(fb, x0, yTop, x1, std::max(yMid, yTop + 1), true));
      uint8_t lower = colourOf(SampleColour(fb, x0, yMid, x1, std::max(yEnd, yMid + 1), true));
      screen.Set(r, c, Cell{upper == lower ? kFullBlock : kUpperHalfBlock, upper, lower});
    }
  }
  // Characters: a text row of a 30-row mode shares a screen row with its
  // neighbour now and then; a 40-column character takes the first of two cells.
  const int stretch = fb.TextColumns() > 0 ? kScreenCols / fb.TextColumns() : 1;
  for (int tr = 1; tr <= fb.TextRows(); ++tr) {
    int r = 1 + (tr - 1) * kScreenRows / fb.TextRows();
    for (int tc = 1; tc <= fb.TextColumns(); ++tc) {
      TextCellChar t = fb.TextAt(tr, tc);
      if (t.ch == 0) continue;
      int c = 1 + (tc - 1) * stretch;
      int x0 = (c - 1) * w / kScreenCols, x1 = (c - 1 + stretch) * w / kScreenCols;
      int y0 = (r - 1) * h / kScreenRows, y1 = r * h / kScreenRows;
      uint8_t bg = colourOf(SampleColour(fb, x0, y0, x1, std::max(y1, y0 + 1), false));
      uint8_t fg = colourOf(t.colour);
      if (fg == bg) fg = bg < 8 ? 15 : 0;
      screen.Set(r, c, Cell{t.ch, fg, bg});
    }
  }
  // A taller window shows the picture in its first 25 rows, keeping its shape, and blank below.
  for (int r = kScreenRows + 1; r <= screen.Rows(); ++r)
    for (int c = 1; c <= kScreenCols; ++c) screen.Set(r, c, Cell{' ', 7, 0});
}

}  // namespace fin
