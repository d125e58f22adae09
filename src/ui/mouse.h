#pragma once
// The mouse as the kit uses it: the driver's three functions (show pointer, hide
// pointer, button state), a click turned into a key text, and waiting for release.

#include <string>

namespace fin {

class Ui;

// The driver's registers: `a` the function on entry and the button state after
// function 5; `c` and `d` the pointer position in pixels (8 per character cell).
struct MouseRegisters {
  int a = 0, b = 0, c = 0, d = 0;
};
enum MouseFunction { kMouseReset = 0, kMouseShow = 1, kMouseHide = 2, kMouseButtons = 5 };

// Calls the mouse driver; does nothing when there is no mouse.
void MouseCall(Ui& ui, MouseRegisters& regs);
void ShowMousePointer(Ui& ui, bool show);

// The key a mouse click makes (empty when no button is down): F3 for the right
// button; the wheel keys or Esc on the arrow and close cells; "MC" inside the
// current window (MouseClickText then says where); a menu key on row 1; Fd on a
// function key shown on row 25; "MC" + row on a pickable line of the main list.
std::string PollMouse(Ui& ui, int formNumber);

// Waits (without spinning) until no mouse button is down. A key typed meanwhile
// is kept for the next read.
void WaitMouseRelease(Ui& ui);

}  // namespace fin
