#include "ui/prompts.h"

#include "kit_fixture.h"
#include "platform/keys.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace fin {
namespace {

class PromptsTest : public KitTest {
 protected:
  PromptsTest() { DrawMainScreen(ui); }
  int Menu(const std::string& script, int& selection, int left = 1) {
    h.Type(script);
    return ShowMenu(ui, fileItems, left, selection);
  }
  std::vector<std::string> fileItems{"1Open month...", "1New account...", "\xC4", "9Send to file...", "2Exit"};
};

TEST_F(PromptsTest, PullDownMenuOverAFormAndAConfirmationOverIt) {
  AddAccount(1, "IN", "Salary");
  AddAccount(5, "CH", "Checking");
  std::vector<std::string> labels{"Name :"}, values{"     "};
  ScreenCells mainScreen = Cells(), formScreen{}, menuScreen{}, confirmScreen{};
  std::vector<std::string> menuRows(26), confirmRows(26);
  int confirmed = -1;
  bool inMenu = false;
  tools.calculator = [&](Ui&) {
    if (!inMenu) {
      formScreen = Cells();
      return;
    }
    confirmScreen = Cells();
    for (int r = 1; r <= 25; ++r) confirmRows[static_cast<size_t>(r)] = Bytes(r);
  };
  tools.calendar = [&](Ui& u) {
    inMenu = true;
    menuScreen = Cells();
    for (int r = 1; r <= 25; ++r) menuRows[static_cast<size_t>(r)] = Bytes(r);
    confirmed = Confirm(u, "Are you sure you want to DELETE?", "delete", 44);
    ScreenCells back = Cells();
    for (size_t i = 0; i < 24 * 80; ++i) EXPECT_EQ(back[i], menuScreen[i]) << "cell " << i;  // the menu is back
  };
  // Form, its pick list, a confirmation opened from the list; each closed with Esc.
  h.Type("<Ctrl-P><F3><Ctrl-C><Ctrl-P><Esc><Esc><Esc>");
  std::string key;
  RunForm(ui, labels, values, key, 8);
  EXPECT_EQ(key, keys::kEsc);
  EXPECT_EQ(confirmed, 0);

  // The pick list: interior from column 48, as wide as its longest line (trailing
  // blanks of the names do not count), a separator after each type.
  std::string sep = "\xC3" + Rep('\xC4', 19) + "\xB4";
  EXPECT_EQ(menuRows[1].substr(67, 10), " Accounts ");
  EXPECT_EQ(menuRows[2].substr(46, 21), "\xDA" + Rep('\xC4', 19) + "\xBF");
  EXPECT_EQ(menuRows[3].substr(46, 21), "\xB3 IN  SALARY        \xB3");  // selected: capitals
  for (int r = 4; r <= 7; ++r) EXPECT_EQ(menuRows[static_cast<size_t>(r)].substr(46, 21), sep) << r;
  EXPECT_EQ(menuRows[8].substr(46, 21), "\xB3 CH  Checking      \xB3");
  EXPECT_EQ(menuRows[9].substr(46, 21), sep);
  EXPECT_EQ(menuRows[10].substr(46, 21), sep);
  EXPECT_EQ(menuRows[11].substr(46, 21), "\xB3 G0  Group Entries \xB3");
  EXPECT_EQ(menuRows[12].substr(46, 21), "\xC0" + Rep('\xC4', 19) + "\xD9");
  EXPECT_EQ(menuRows[25], " Use the arrow keys, and press ENTER to make your selection." + Rep(' ', 20));
  auto cell = [](const ScreenCells& s, int r, int c) { return s[static_cast<size_t>((r - 1) * 80 + c - 1)]; };
  EXPECT_EQ(cell(menuScreen, 3, 49), (Cell{'I', 3, 0}));   // selected row reversed
  EXPECT_EQ(cell(menuScreen, 8, 49), (Cell{'C', 0, 7}));   // others in the menu colours
  EXPECT_EQ(cell(menuScreen, 5, 69), (Cell{' ', 8, 0}));  // shadow
  EXPECT_EQ(cell(menuScreen, 13, 69), (Cell{' ', 8, 0}));
  EXPECT_EQ(cell(menuScreen, 13, 49), (Cell{0xC4, 8, 0}));  // over the form's separator

  // The confirmation: one line, the separator and the delete bar, centred.
  EXPECT_EQ(confirmRows[11].substr(22, 35), "\xDA" + Rep('\xC4', 33) + "\xBF");
  EXPECT_EQ(confirmRows[12].substr(22, 35), "\xB3" "Are you sure you want to DELETE? \xB3");
  EXPECT_EQ(confirmRows[13].substr(22, 35), "\xC3" + Rep('\xC4', 33) + "\xB4");
  EXPECT_EQ(confirmRows[14].substr(22, 35), "\xB3<F9=DELETE>  <Esc=Cancel>  <Help>\xB3");
  EXPECT_EQ(confirmRows[15].substr(22, 35), "\xC0" + Rep('\xC4', 33) + "\xD9");
  EXPECT_EQ(confirmRows[25], " Press F9 to DELETE or press 'Esc' to cancel . . ." + Rep(' ', 30));
  EXPECT_EQ(confirmRows[3].substr(46, 21), menuRows[3].substr(46, 21));  // the menu shows around it
  EXPECT_EQ(cell(confirmScreen, 14, 24), (Cell{'<', 12, 7}));

  // Everything is put back as each window closes.
  ScreenCells after = Cells();
  for (size_t i = 0; i < 24 * 80; ++i) ASSERT_EQ(after[i], mainScreen[i]) << "cell " << i;
  ASSERT_NE(formScreen, ScreenCells{});
  EXPECT_EQ(ui.WindowDepth, 0);
}

TEST_F(PromptsTest, MenuDrawingAndSelection) {
  ScreenCells before = Cells();
  std::vector<std::string> rows(7);
  tools.calendar = [&](Ui&) {
    for (int r = 2; r <= 8; ++r) rows[static_cast<size_t>(r - 2)] = Bytes(r).substr(1, 20);
  };
  int sel = 0;
  EXPECT_EQ(Menu("<Down><Ctrl-C><Esc>", sel), 0);
  EXPECT_EQ(sel, 0);
  // Box from column 2 (the File title's left column + 1), interior as wide as the longest item + 1.
  EXPECT_EQ(rows[0].substr(0, 19), "\xDA" + Rep('\xC4', 17) + "\xBF");
  EXPECT_EQ(rows[1].substr(0, 19), "\xB3 Open month...   \xB3");
  EXPECT_EQ(rows[2].substr(0, 19), "\xB3 NEW ACCOUNT...  \xB3");  // selected in capitals
  EXPECT_EQ(rows[3].substr(0, 19), "\xC3" + Rep('\xC4', 17) + "\xB4");
  EXPECT_EQ(rows[4].substr(0, 19), "\xB3 Send to file... \xB3");
  EXPECT_EQ(rows[5].substr(0, 19), "\xB3 Exit            \xB3");
  EXPECT_EQ(rows[6].substr(0, 19), "\xC0" + Rep('\xC4', 17) + "\xD9");
  ScreenCells after = Cells();
  for (size_t i = 0; i < 24 * 80; ++i) EXPECT_EQ(after[i], before[i]) << "cell " << i;  // closed: as it was
}

TEST_F(PromptsTest, HotLettersSeparatorsAndNoWrap) {
  struct Case {
    const char* script;
    int chosen;
  } cases[] = {
      {"<Enter>", 1},
      {"<Up><Enter>", 1},                          // no wrap at the top
      {"<Down><Down><Enter>", 4},                  // the separator is skipped
      {"<Down><Down><Down><Down><Down><Enter>", 5},  // no wrap at the bottom
      {"<Down><Down><Up><Enter>", 2},
      {"x", 5},                                    // "2Exit": x
      {"F", 4},                                    // "9Send to file...": f, either case
      {"zq<Enter>", 1},                            // not a hot letter: nothing happens
      {"<End><Enter>", 1},                         // a short menu does not scroll
  };
  for (const Case& c : cases) {
    int sel = 1;
    EXPECT_EQ(Menu(c.script, sel), c.chosen) << c.script;
    EXPECT_EQ(sel, c.chosen) << c.script;
    EXPECT_TRUE(h.ScriptDone()) << c.script;
  }
  EXPECT_EQ(HotLetterDigit("FBudgeted cash flows"), 15);
  EXPECT_EQ(HotLetterDigit("7Setup Group..."), 7);
  EXPECT_EQ(HotLetterDigit(" blank"), 0);
}

TEST_F(PromptsTest, HotLetterIsHighlightedAndCapitalsFollowTheSelection) {
  std::vector<std::vector<Cell>> seen;
  tools.calendar = [&](Ui&) { seen.push_back({h.At(3, 4), h.At(4, 4), h.At(6, 12)}); };
  int sel = 1;
  Menu("<Ctrl-C><Down><Ctrl-C><Esc>", sel);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0][0], (Cell{'O', 12, 0}));  // hot letter of the selected row
  EXPECT_EQ(seen[0][1], (Cell{'N', 12, 7}));
  EXPECT_EQ(seen[0][2], (Cell{'f', 12, 7}));
  EXPECT_EQ(seen[1][0], (Cell{'O', 12, 7}));
  EXPECT_EQ(h.At(3, 5).ch, 0xCD);  // closed: the frame is back
}

TEST_F(PromptsTest, LeftRightAndMenuKeysEndTheMenu) {
  int sel = 1;
  Menu("<Down><Left>", sel);
  EXPECT_EQ(ui.MenuKeyPressed, MenuExit::Left);
  ui.MenuKeyPressed = MenuExit::None;
  Menu("<Right>", sel);
  EXPECT_EQ(ui.MenuKeyPressed, MenuExit::Right);
  ui.MenuKeyPressed = MenuExit::None;
  EXPECT_EQ(Menu("<Alt-R>", sel), 0);
  EXPECT_EQ(ui.MenuKeyPressed, MenuExit::MenuKey);
  EXPECT_EQ(ui.MenuKeyText, keys::Alt('R'));
}

TEST_F(PromptsTest, LongMenuScrollsWithArrowsInTheBorder) {
  std::vector<std::string> items;
  for (int i = 1; i <= 30; ++i) items.push_back("1Item " + std::to_string(i));
  items[19] = "\xC4";  // item 20 is a separator
  int sel = 1;
  std::vector<std::string> seen;
  tools.calendar = [&](Ui&) { seen.push_back(Bytes(21).substr(2, 12) + Bytes(3).substr(2, 12)); };
  h.Type(Rep('x', 0) + "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
         "<Down><Down><Down><Down><Ctrl-C><Enter>");
  EXPECT_EQ(ShowMenu(ui, items, 1, sel), 21);  // the view scrolled by two over the separator
  ASSERT_EQ(seen.size(), 1u);
  // Row 21 is the last visible row (down arrow in the border), row 3 the first (up arrow).
  EXPECT_EQ(seen[0].substr(0, 10), " ITEM 21 \x19");
  EXPECT_EQ(seen[0].substr(12, 10), " Item 3  \x18");
}

TEST_F(PromptsTest, FifthWindowMenuIsRefused) {
  ui.WindowDepth = 4;
  int sel = 2;
  h.ClearTones();
  EXPECT_EQ(Menu("", sel), 0);
  EXPECT_EQ(sel, 0);
  EXPECT_EQ(h.Tones().at(0).first, 349);
  EXPECT_EQ(Confirm(ui, "message", "!", 13), 0);
}

TEST_F(PromptsTest, ConfirmActionsAndResults) {
  h.ClearTones();
  h.Type("<Esc>");
  EXPECT_EQ(Confirm(ui, "An invalid date was entered.", "!", 13), 0);
  EXPECT_EQ(Trim(h.Row(25)), "Press 'Esc' to erase message . . .");
  EXPECT_EQ(h.Tones().at(0).first, 349);
  h.Type("<Enter>");  // the message box's only button is Esc
  EXPECT_EQ(Confirm(ui, "An invalid date was entered.", "!", 13), 0);
  h.ClearTones();
  h.Type("<Enter>");
  EXPECT_EQ(Confirm(ui, "Add transaction to Payment Reminders list?", "ADD ITEM TO LIST", 46), 1);
  EXPECT_EQ(h.Tones().at(0).first, 1349);
  h.Type("<F9>");
  EXPECT_EQ(Confirm(ui, "Are you sure you want to DELETE?", "DELETE", 44), 1);
  // A menu key never confirms.
  h.Type("<Alt-F>");
  EXPECT_EQ(Confirm(ui, "Are you sure you want to DELETE?", "DELETE", 44), 0);
  EXPECT_EQ(ui.MenuKeyPressed, MenuExit::MenuKey);
}

TEST_F(PromptsTest, AlertIsTheFeedbackMessageBox) {
  Feedback& feedback = ui;
  h.Type("<Esc>");
  feedback.Alert("Sorry, Graphics not available.", 13);
  EXPECT_TRUE(h.ScriptDone());
  feedback.ShowStatusLine("through the seam");
  EXPECT_EQ(Trim(h.Row(25)), "through the seam");
}

TEST_F(PromptsTest, PickListWithGroups) {
  AddAccount(2, "FD", "Food");
  st.Groups[2].GroupName = Pad("Bills", 24);
  h.Type("<Down><Down><Enter>");  // over the separators of the empty types
  EXPECT_EQ(AccountPickList(ui), "G2");
  h.Type("<Esc>");
  EXPECT_EQ(AccountPickList(ui), "");
  h.Type(" ");  // the space bar picks the first line
  EXPECT_EQ(AccountPickList(ui), "FD");
  h.Type("<Down><Left>");
  EXPECT_EQ(AccountPickList(ui), "");
}

// Names against the right edge under their title; one too long for the
// screen is shortened in its middle and keeps its end.
TEST_F(PromptsTest, NamePickListFitsLongNamesOnTheScreen) {
  const std::string longName = std::string(40, 'a') + std::string(40, 'b') + ".ofx";
  std::string shownRow;
  tools.calculator = [&](Ui&) { shownRow = Bytes(4); };
  h.Type("<Down><Ctrl-P><Enter>");
  EXPECT_EQ(NamePickList(ui, " Statements ", {"a.csv", longName}), 2);
  // Columns 5-78: the box's borders and the name, selected in capitals.
  EXPECT_EQ(shownRow.substr(4, 74), "\xB3 " + Upper(std::string(30, 'a') + "..." + std::string(33, 'b') + ".ofx") + " \xB3");
  h.Type("<Esc>");
  EXPECT_EQ(NamePickList(ui, " Statements ", {"a.csv"}), 0);
}

}  // namespace
}  // namespace fin

namespace fin {
namespace {

// The help viewer shows as many lines as the window allows (17 in 25 rows),
// and PgDn moves it a page (one line less than it shows).
TEST_F(PromptsTest, TheHelpViewerGrowsWithTheWindow) {
  std::vector<std::string> text{" Long topic"};
  for (int i = 1; i <= 80; ++i) text.push_back(" line " + std::to_string(i));
  for (int rows : {25, 43}) {
    h.ResizeWindow(rows, 100);
    DrawMainScreen(ui);
    std::vector<std::vector<int>> seen;
    tools.calendar = [&](Ui&) {
      std::vector<int> lines;
      for (int r = 1; r <= rows; ++r) {
        std::string row = Bytes(r);
        size_t at = row.find("line ");
        if (at != std::string::npos) lines.push_back(std::stoi(row.substr(at + 5)));
      }
      seen.push_back(lines);
    };
    h.Type("<Ctrl-C><PgDn><Ctrl-C><Esc>");
    int selection = 1;
    ShowMenu(ui, text, -1, selection);
    ASSERT_EQ(seen.size(), 2u);
    const int shown = rows - 8;
    EXPECT_EQ(seen[0].size(), static_cast<size_t>(shown - 1)) << rows;  // the title's row stays blank
    EXPECT_EQ(seen[0].front(), 1) << rows;
    EXPECT_EQ(seen[1].front(), shown - 1) << rows;
    EXPECT_EQ(seen[1].size(), static_cast<size_t>(shown)) << rows;
  }
}

}  // namespace
}  // namespace fin
