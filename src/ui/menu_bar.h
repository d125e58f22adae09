#pragma once
// The menu bar on row 1: its seven titles, where each one ends, and its menu
// keys. The main loop, the menus and the mouse all take the titles from here.

#include <array>
#include <string_view>

namespace fin {

class Ui;

struct MenuTitle {
  const char* text;   // with its blank on each side
  int rightColumn;    // the column where the title ends
  char letter;        // Alt + this letter opens the menu
};

constexpr int kMenuCount = 7;
extern const std::array<MenuTitle, kMenuCount> kMenuTitles;  // File ... Help

// The first column of title k (1-7).
int MenuTitleLeftColumn(int k);
// The left column ShowMenu gets for a menu that opens under title k: the
// title's right column minus its length.
int MenuFrameColumn(int k);
// The menu (1-7) whose title covers a column of row 1, or 0 (columns 63-80).
int MenuAtColumn(int col);

// Row 1: a blank, the seven titles with their hot letters, blanks to column 80.
void DrawMenuBar(Ui& ui);
// Marks an open menu: the title drawn in reversed menu bar colours, ending at `rightColumn`.
void HighlightMenuTitle(Ui& ui, int rightColumn, std::string_view title);

}  // namespace fin
