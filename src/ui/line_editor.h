#pragma once
// The single-line editor: every key and mouse click of the program comes in
// here. It edits a field of the screen in place (the screen is the edit buffer)
// and returns the key that ended the editing; called on row 0, column 0 it only
// waits for a key. While it waits it keeps the clock line current and, on the
// bare main screen, now and then says something to the idle user.

#include <array>
#include <string>

namespace fin {

class Ui;

// Edits `width` characters at (row, column), starting with the cursor at
// `startColumn` (clamped into the field), and returns the ending key:
// Enter, Esc, Tab, function keys, Up, Down, page keys, Alt keys, "MC" for a
// mouse click; Down also when typing or Right passes the field's end. In form 10
// (menus) printable keys, Left and Right come back at once. Alt+H, Ctrl+C and
// Ctrl+P open help, the calendar and the calculator and editing goes on.
std::string EditField(Ui& ui, int row, int column, int width, int formNumber, int startColumn);

// Waits for a key without editing anything (the cursor hidden).
inline std::string WaitForKey(Ui& ui, int formNumber) { return EditField(ui, 0, 0, 0, formNumber, 0); }

// The idle quips, 1-10.
extern const std::array<const char*, 11> kIdleQuips;

}  // namespace fin
