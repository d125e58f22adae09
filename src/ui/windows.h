#pragma once
// Pop-up windows: saving and restoring the screen under them, the stack of
// open windows, and their drop shadow.

#include "ui/ui.h"

namespace fin {

// Copies the cells of a rectangle (rows top..bottom, columns left..right; the
// part outside the screen is left out) into `image`, and puts them back at
// (top, left) of the image's own corner.
void SaveScreenRect(const ScreenBuffer& screen, int top, int left, int bottom, int right, ScreenImage& image);
void RestoreScreenRect(ScreenBuffer& screen, const ScreenImage& image);

// Keeps the current window rectangle and the screen under it in slot `level`
// (1-8). The caller raises WindowDepth first and passes the new depth.
void PushWindow(Ui& ui, int level);
// Puts back what lay under the window of slot `level`; the caller then lowers WindowDepth.
void PopWindow(Ui& ui, int level);

// The current window's shadow, one row below and two columns right of it: the
// characters already there redrawn dark grey on black. Cells outside the screen are skipped.
void DrawShadow(Ui& ui);

// The four rectangle integers, kept and put back around a nested window.
struct WindowRectSave {
  int top, bottom, left, right;
};
inline WindowRectSave SaveWindowRect(const Ui& ui) {
  return {ui.WindowTop, ui.WindowBottom, ui.WindowLeft, ui.WindowRight};
}
inline void RestoreWindowRect(Ui& ui, const WindowRectSave& r) {
  ui.WindowTop = r.top;
  ui.WindowBottom = r.bottom;
  ui.WindowLeft = r.left;
  ui.WindowRight = r.right;
}

}  // namespace fin
