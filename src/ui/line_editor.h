#pragma once
// The single-line editor: every key and mouse click of the program comes in
// here. It edits a field of the screen in place (the screen is the edit buffer)
// and returns the key that ended the editing; called on row 0, column 0 it only
// waits for a key. While it waits it keeps the clock line current and, on the
// bare main screen, now and then says something to the idle user.

#include <array>
#include <string>
#include <string_view>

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

// Where the cursor of a scrolling field stands in its text, and the first
// character of the text on the screen.
struct FieldView {
  int cursor = 0;
  int offset = 0;
};

// Applies one editing key to the whole text of a scrolling field (its length
// is the field's capacity): a printable character typed over the text, or into
// it in insert mode (the last character drops off), Backspace (deletes the
// character before the cursor), Del (the one under it), Left, Right, Home (the
// first place) and End (just after the last character that is not a blank).
// Then the view follows the cursor so that `shown` characters around it are on
// the screen, and no more of the field's blank end than needed. Returns false
// for any other key, and sets `pastEnd` when typing or Right went past the
// field's last place (the cursor then stays on it).
bool ApplyFieldKey(std::string& text, FieldView& view, int shown, std::string_view key, bool insert, bool& pastEnd);
// The view moved so that the cursor is on the screen (used after the cursor was placed).
void KeepCursorInView(const std::string& text, FieldView& view, int shown);

// Edits a field that holds more than it shows: `text` is its whole value and
// `shown` characters of it, from view.offset, stand on the screen at (row,
// column), scrolling as the cursor moves. The keys are those of EditField, with
// Home and End moving to the text's first and last places; the text is kept
// here, not on the screen, and `view` is left where editing ended.
std::string EditScrollingField(Ui& ui, int row, int column, int shown, std::string& text, FieldView& view,
                               int formNumber);

// Waits for a key without editing anything (the cursor hidden).
inline std::string WaitForKey(Ui& ui, int formNumber) { return EditField(ui, 0, 0, 0, formNumber, 0); }

// The idle quips, 1-10.
extern const std::array<const char*, 11> kIdleQuips;

}  // namespace fin
