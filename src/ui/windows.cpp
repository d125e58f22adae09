/*
 * Copies rectangles of screen cells out and back, so a pop-up window can be drawn over the screen
 * and later removed, and darkens cells along a window's edges as its shadow. PushWindow saves what
 * lies under Ui's current window rectangle into the slot of the given level. PopWindow writes that
 * slot back and empties it. Pushing a level again before popping it overwrites the saved cells.
 */
#include "ui/windows.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ui/colours.h"

namespace fin {

void SaveScreenRect(const ScreenBuffer& screen, int top, int left, int bottom, int right, ScreenImage& image) {
  // Clamping to rows 1..Rows() and columns 1..kScreenCols keeps every Get on the screen.
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, screen.Rows());
  right = std::min(right, kScreenCols);
  image.top = top;
  image.left = left;
  // A rectangle clipped away entirely (for example top 5, bottom 3) gets 0 rows and no cells, not
  // a negative size.
  image.rows = std::max(bottom - top + 1, 0);
  image.cols = std::max(right - left + 1, 0);
  image.cells.clear();
  image.cells.reserve(static_cast<size_t>(image.rows * image.cols));
  for (int r = 0; r < image.rows; ++r)
    for (int c = 0; c < image.cols; ++c) image.cells.push_back(screen.Get(top + r, left + c));
}

void RestoreScreenRect(ScreenBuffer& screen, const ScreenImage& image) {
  // Cells were stored row by row, so one running index replays them in the order SaveScreenRect
  // pushed them.
  size_t i = 0;
  for (int r = 0; r < image.rows; ++r)
    for (int c = 0; c < image.cols; ++c) screen.Set(image.top + r, image.left + c, image.cells[i++]);
}

namespace {
void CheckLevel(int level) {
  // Only levels 1..kWindowSlots are used; any other level throws before a slot is touched.
  if (level < 1 || level > kWindowSlots) throw std::out_of_range("window level " + std::to_string(level));
}
}  // namespace

void PushWindow(Ui& ui, int level) {
  CheckLevel(level);
  SaveScreenRect(ui.Screen(), ui.WindowTop, ui.WindowLeft, ui.WindowBottom, ui.WindowRight,
                 ui.WindowSlots[static_cast<size_t>(level)]);
}

void PopWindow(Ui& ui, int level) {
  CheckLevel(level);
  ScreenImage& image = ui.WindowSlots[static_cast<size_t>(level)];
  RestoreScreenRect(ui.Screen(), image);
  // Emptying the slot leaves it with 0 rows, so popping the same level again restores nothing.
  image = ScreenImage{};
}

void DrawShadow(Ui& ui) {
  ScreenBuffer& scr = ui.Screen();
  auto shade = [&](int r, int c) {
    if (!scr.Inside(r, c)) return;
    Cell cell = scr.Get(r, c);
    scr.Set(r, c, Cell{cell.ch, kShadowColours.fg, kShadowColours.bg});
  };
  // Shades the window's last two columns from the row under its top down to its bottom row, then
  // that bottom row from two columns in from either side.
  for (int r = ui.WindowTop + 1; r <= ui.WindowBottom; ++r) {
    shade(r, ui.WindowRight - 1);
    shade(r, ui.WindowRight);
  }
  for (int c = ui.WindowLeft + 2; c <= ui.WindowRight - 2; ++c) shade(ui.WindowBottom, c);
}

}  // namespace fin
