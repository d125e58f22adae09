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

// What a field holds. A number field's old value is replaced by the first
// character typed on entering it, unless the cursor was moved or a character
// deleted first; a text field is typed over (or into, in insert mode) where
// the cursor stands.
enum class FieldKind { Text, Number };

// Edits `width` characters at (row, column), starting with the cursor at
// `startColumn` (clamped into the field), and returns the ending key:
// Enter, Esc, Tab, function keys, Up, Down, page keys, Alt keys, "MC" for a
// mouse click; Down also when typing or Right passes the field's end. In form 10
// (menus) printable keys, Left and Right come back at once. Backspace deletes
// the character before the cursor, Del the one under it. Alt+H, Ctrl+C and
// Ctrl+P open help, the calendar and the calculator and editing goes on.
std::string EditField(Ui& ui, int row, int column, int width, int formNumber, int startColumn,
                      FieldKind kind = FieldKind::Text);

// Waits for a key without editing anything (the cursor hidden).
inline std::string WaitForKey(Ui& ui, int formNumber) { return EditField(ui, 0, 0, 0, formNumber, 0); }

// The idle quips, 1-10.
extern const std::array<const char*, 11> kIdleQuips;

}  // namespace fin
