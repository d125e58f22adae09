/*
 * Lays out the seven menu titles on row 1 and maps columns back to titles. Each title's place
 * comes only from its right column and its text length. Drawing and hit-testing therefore agree
 * because the right columns follow one another without gaps.
 */
#include "ui/menu_bar.h"

#include <string>

#include "ui/colours.h"
#include "ui/ui.h"

namespace fin {

const std::array<MenuTitle, kMenuCount> kMenuTitles = {{
    {" File ", 7, 'F'},
    {" Transactions ", 21, 'T'},
    {" Reports ", 30, 'R'},
    {" Budgets ", 39, 'B'},
    {" Graphs ", 47, 'G'},
    {" Options ", 56, 'O'},
    {" Help ", 62, 'H'},
}};

int MenuTitleLeftColumn(int k) {
  const MenuTitle& t = kMenuTitles[static_cast<size_t>(k - 1)];
  // For example, " Transactions " is 14 wide and ends at 21, so it starts at column 8.
  return t.rightColumn - static_cast<int>(std::string_view(t.text).size()) + 1;
}

int MenuFrameColumn(int k) { return MenuTitleLeftColumn(k) - 1; }

int MenuAtColumn(int col) {
  if (col < 1) return 0;
  for (int k = 1; k <= kMenuCount; ++k)
    if (col <= kMenuTitles[static_cast<size_t>(k - 1)].rightColumn) return k;
  return 0;
}

void DrawMenuBar(Ui& ui) {
  const Settings& s = ui.Roles();
  Colours bar = MenuBarColours(s);
  uint8_t hot = ColourByte(s.MenuBarHighlight);
  ScreenBuffer& scr = ui.Screen();
  scr.Write(1, 1, " ", bar.fg, bar.bg);
  int col = 2;
  for (const MenuTitle& t : kMenuTitles) {
    std::string_view text = t.text;
    // The leading blank and the title's first letter take the highlight colour.
    scr.Write(1, col, text.substr(0, 2), hot, bar.bg);
    scr.Write(1, col + 2, text.substr(2), bar.fg, bar.bg);
    col += static_cast<int>(text.size());
  }
  // The blanks fill from just after Help to the screen's last column.
  scr.Write(1, col, std::string(static_cast<size_t>(kScreenCols - col + 1), ' '), bar.fg, bar.bg);
}

void HighlightMenuTitle(Ui& ui, int rightColumn, std::string_view title) {
  Colours bar = MenuBarColours(ui.Roles());
  ui.Screen().Write(1, rightColumn - static_cast<int>(title.size()) + 1, title, bar.bg, bar.fg);
}

}  // namespace fin
