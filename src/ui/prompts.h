#pragma once
// Menus, the text viewer, confirmations and the account pick list.

#include <string>
#include <string_view>
#include <vector>

namespace fin {

class Ui;

// The hot letter's place in an item: the first character is a hexadecimal digit
// h and the hot letter is the h-th character after it; any other first
// character counts as 0 (the first character itself then stands for the letter).
int HotLetterDigit(std::string_view item);
// A separator item: its first character is code 196.
bool IsSeparatorItem(std::string_view item);

// Shows a boxed menu under the menu bar with its interior from column
// `leftColumn` + 2, or, with `leftColumn` -1, the text viewer (centred, item 1
// as its title, no selection). `selection` is the item highlighted first (0
// counts as 1) and on return the chosen item, 0 for none. Left / Right end the
// menu with ui.MenuKeyPressed Left / Right, a menu key with MenuKey and ui.MenuKeyText.
int ShowMenu(Ui& ui, const std::vector<std::string>& items, int leftColumn, int& selection);
// Marks title k (1-7) of the menu bar and shows the menu of `items` under it,
// as ShowMenu does.
int ShowMenuUnderTitle(Ui& ui, int k, const std::vector<std::string>& items, int& selection);

// The widest row of a message window that keeps the window, its borders and
// its shadow on the 80 columns of the screen.
constexpr size_t kMessageWidth = 76;

// A one-line message in a form window: the status line asks for F9 (or says
// how to erase a plain message, action "!"), and the form number gives the
// buttons. A message wider than kMessageWidth is wrapped onto several rows.
// Returns 1 when confirmed, 0 after Esc or a menu key.
int Confirm(Ui& ui, std::string_view message, std::string_view action, int formNumber);
// The same with a message of several rows (a message too long for one).
int Confirm(Ui& ui, const std::vector<std::string>& message, std::string_view action, int formNumber);

// The accounts of every type, group entry and the named groups, in a menu at
// the right; the two-character code chosen, or empty.
std::string AccountPickList(Ui& ui);

// Names to pick from in a menu at the right, as the account list is shown,
// with `title` marked on the menu bar; a name too long for the screen is shown
// shortened in its middle. The number of the name chosen (from 1), or 0.
int NamePickList(Ui& ui, std::string_view title, const std::vector<std::string>& names);

}  // namespace fin
