#include "ui/form.h"

#include "base/money.h"
#include "kit_fixture.h"
#include "platform/keys.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace fin {
namespace {

class FormTest : public KitTest {
 protected:
  FormTest() { DrawMainScreen(ui); }
  // Name and address form (8): two fields and a text line.
  std::string Run(const std::string& script, int form = 8) {
    h.Type(script);
    std::string key;
    RunForm(ui, labels, values, key, form);
    return key;
  }
  std::vector<std::string> labels{"Name :", "Amount :", "A note"};
  std::vector<std::string> values{"     ", "abc", ""};
};

TEST_F(FormTest, DrawnAsLaidOutAndRestoredWhenItCloses) {
  ScreenCells before = Cells();
  std::vector<std::string> mainRows;
  for (int r = 1; r <= 25; ++r) mainRows.push_back(Bytes(r));
  ScreenCells during{};
  std::string status;
  tools.calculator = [&](Ui&) {
    during = Cells();
    status = h.Row(25);
  };
  EXPECT_EQ(Run("<Ctrl-P><Esc>"), keys::kEsc);

  // Width 33 (the bar), five rows, centred on (13, 40): interior rows 11-15, columns 24-56.
  auto row = [&](int r) {
    std::string s;
    for (int c = 1; c <= 80; ++c) s += static_cast<char>(during[static_cast<size_t>((r - 1) * 80 + c - 1)].ch);
    return s;
  };
  auto cell = [&](int r, int c) { return during[static_cast<size_t>((r - 1) * 80 + c - 1)]; };
  const std::string bar = "<F9=RECORD>  <Esc=Cancel>  <Help>";
  EXPECT_EQ(row(10), Over(mainRows[9], 23, "\xDA" + Rep('\xC4', 33) + "\xBF"));
  EXPECT_EQ(row(11), Over(mainRows[10], 23, "\xB3  Name :     " + Rep(' ', 20) + "\xB3"));
  EXPECT_EQ(row(12), Over(mainRows[11], 23, "\xB3" "Amount :abc" + Rep(' ', 22) + "\xB3"));
  EXPECT_EQ(row(13), Over(mainRows[12], 23, "\xB3" "A note" + Rep(' ', 27) + "\xB3"));
  EXPECT_EQ(row(14), Over(mainRows[13], 23, "\xC3" + Rep('\xC4', 33) + "\xB4"));
  EXPECT_EQ(row(15), Over(mainRows[14], 23, "\xB3" + bar + "\xB3"));
  EXPECT_EQ(row(16), Over(mainRows[15], 23, "\xC0" + Rep('\xC4', 33) + "\xD9"));
  EXPECT_EQ(row(17), mainRows[16]);  // the shadow keeps the characters under it
  EXPECT_EQ(status, " F9=RECORD name and address. Press ESC to cancel." + Rep(' ', 31));
  // Colours: frame and labels in the entry colours, values reversed, the selected button marked.
  EXPECT_EQ(cell(10, 23), (Cell{0xDA, 9, 7}));
  EXPECT_EQ(cell(11, 26), (Cell{'N', 9, 7}));
  EXPECT_EQ(cell(12, 32), (Cell{'a', 7, 9}));
  EXPECT_EQ(cell(15, 24), (Cell{'<', 12, 7}));
  EXPECT_EQ(cell(15, 34), (Cell{'>', 12, 7}));
  EXPECT_EQ(cell(15, 37), (Cell{'<', 9, 7}));
  // Shadow: two columns right, one row below, dark grey on black.
  EXPECT_EQ(cell(11, 58), (Cell{' ', 8, 0}));
  EXPECT_EQ(cell(17, 59), (Cell{' ', 8, 0}));
  EXPECT_EQ(cell(17, 25), (Cell{' ', 8, 0}));
  EXPECT_EQ(cell(17, 24), before[static_cast<size_t>(16 * 80 + 23)]);
  EXPECT_EQ(cell(10, 58), before[static_cast<size_t>(9 * 80 + 57)]);
  EXPECT_EQ(labels[0], "  Name :");  // labels come back right-aligned

  ScreenCells after = Cells();
  for (size_t i = 0; i < 24 * 80; ++i) EXPECT_EQ(after[i], before[i]) << "cell " << i;
  EXPECT_EQ(ui.WindowDepth, 0);
}

TEST_F(FormTest, TypingAdvancesAndF9ReturnsTheEditedTexts) {
  // Five characters fill the first field and move on; the last field's end comes back to its start.
  EXPECT_EQ(Run("12345xyzQ<F9>"), keys::F(9));
  EXPECT_EQ(values, (std::vector<std::string>{"12345", "Qyz", ""}));
}

TEST_F(FormTest, EscReturnsTheValuesAsPassedEvenAfterHiding) {
  EXPECT_EQ(Run("Hello<Alt-W><Alt-W>zz<Esc>"), keys::kEsc);
  EXPECT_EQ(values, (std::vector<std::string>{"     ", "abc", ""}));
}

TEST_F(FormTest, EnterActsAsTheSelectedButton) {
  EXPECT_EQ(Run("ab<Enter>"), keys::F(9));
  EXPECT_EQ(values[0], "ab   ");
  EXPECT_EQ(Run("<Tab><Enter>"), keys::kEsc);
  EXPECT_EQ(Run("<Tab><Tab><Tab><Enter>"), keys::F(9));  // past <Help> to the first button
  EXPECT_EQ(Run("<Tab><Tab><Enter><F9>"), keys::F(9));
  ASSERT_EQ(tools.helpAsked.size(), 1u);
  EXPECT_EQ(tools.helpAsked[0], 80);  // help for form 8, from the bar

  // A message form waits with the cursor hidden; Enter is its only button, Esc.
  std::vector<std::string> l{"Nothing to edit"}, v{""};
  std::string key;
  h.Type("x<Enter>");
  RunForm(ui, l, v, key, 13);
  EXPECT_EQ(key, keys::kEsc);
  EXPECT_FALSE(h.Cursor().visible);
}

TEST_F(FormTest, UpAndDownMoveBetweenFieldsWithWrapUpwards) {
  EXPECT_EQ(Run("<Down><Down>X<Up><Up>Y<F9>"), keys::F(9));
  // Down on the last field stays there; Up on the first wraps to the last.
  EXPECT_EQ(values[0], "     ");
  EXPECT_EQ(values[1], "Ybc");
}

// A 255-character field shown 20 wide: the form is laid out by the shown
// width, the value scrolls, and F9 hands it back whole.
TEST_F(FormTest, ScrollingFieldIsAsWideAsShownAndComesBackWhole) {
  const std::string path = "/home/someone/Documents/statements/2026/march.qfx";
  std::vector<std::string> fields{"", std::string(255, ' '), "abc"};
  std::vector<std::string> rows{"A long path", "Path :", "Amount :"};
  FormExtras extras;
  extras.shownWidths[2] = 20;
  std::string row;
  tools.calculator = [&](Ui&) { row = h.Row(12); };
  h.Type(path + "<Ctrl-P><Left><Left><Left><Left><Backspace>Q<Down><Up><F9>");
  std::string key;
  RunForm(ui, rows, fields, key, 8, {}, extras);
  EXPECT_EQ(key, keys::F(9));
  // Backspace took the h before the dot, and Q was typed over the dot.
  const std::string edited = "/home/someone/Documents/statements/2026/marcQqfx";
  EXPECT_EQ(fields[1], Pad(edited, 255));
  EXPECT_EQ(fields[2], "abc");
  // The window is as wide as the button bar; the field shows 20 characters:
  // the path's end and the place after it.
  EXPECT_NE(row.find("│  Path :ents/2026/march.qfx      │"), std::string::npos) << row;
}

TEST_F(FormTest, ARowsListFillsItsField) {
  std::vector<std::string> fields{"", std::string(60, ' '), "abc"};
  std::vector<std::string> rows{"Files", "Path :", "Amount :"};
  FormExtras extras;
  extras.shownWidths[2] = 20;
  std::string typed;
  extras.lists.push_back({2, keys::F(2), [&](const std::string& t) {
                            typed = t;
                            return std::string("/tmp/a/very/long/folder/name/statement.ofx");
                          }});
  h.Type("/tmp/<Down><F2>X<F9>");
  std::string key;
  RunForm(ui, rows, fields, key, 8, {}, extras);
  EXPECT_EQ(TrimRight(typed), "/tmp/");
  // The chosen path is in the field, the cursor after it: typing goes on there.
  EXPECT_EQ(fields[1], Pad("/tmp/a/very/long/folder/name/statement.ofxX", 60));
  EXPECT_EQ(fields[2], "abc");
}

TEST_F(FormTest, FifthWindowIsRefused) {
  ui.WindowDepth = 4;
  ScreenCells before = Cells();
  h.ClearTones();
  EXPECT_EQ(Run(""), keys::kEsc);
  EXPECT_EQ(Cells(), before);
  ASSERT_EQ(h.Tones().size(), 1u);
  EXPECT_EQ(h.Tones()[0].first, 349);
  EXPECT_EQ(ui.WindowDepth, 4);
}

TEST_F(FormTest, AltWHidesTheFormAndTheMainListScrolls) {
  st.ReportKind = kTransactionList;
  st.ReportLineCount = 30;
  for (int i = 1; i <= 30; ++i) st.ReportBuffer[i] = "line " + std::to_string(i);
  ScrollMainList(ui, "");
  std::string hiddenRow11, hiddenRow4, hiddenStatus;
  tools.calendar = [&](Ui&) {
    hiddenRow11 = Bytes(11);
    hiddenRow4 = Bytes(4);
    hiddenStatus = Trim(h.Row(25));
  };
  EXPECT_EQ(Run("ab<Alt-W><PgDn><F9><Esc>x<Ctrl-C><Alt-W>c<F9>"), keys::F(9));
  EXPECT_EQ(hiddenRow4.substr(1, 7), "line 12");   // a page on: the last page
  EXPECT_EQ(hiddenRow11.substr(1, 7), "line 19");  // the window is gone while hidden
  EXPECT_EQ(hiddenStatus, "Press ALT-W to recall Data Entry Window");
  // Recalled with the typed text; the cursor starts again on the first field.
  EXPECT_EQ(values[0], "cb   ");
  EXPECT_EQ(ui.WindowDepth, 0);
}

TEST_F(FormTest, MenuKeyEndsTheFormWithValuesUnchanged) {
  EXPECT_EQ(Run("xy<Alt-R>"), keys::Alt('R'));
  EXPECT_EQ(ui.MenuKeyPressed, MenuExit::MenuKey);
  EXPECT_EQ(ui.MenuKeyText, keys::Alt('R'));
  EXPECT_EQ(values, (std::vector<std::string>{"     ", "abc", ""}));
  // Also while hidden.
  EXPECT_EQ(Run("<Alt-W><Alt-B>"), keys::Alt('B'));
  EXPECT_EQ(ui.WindowDepth, 0);
}

// A number field that holds no number keeps the form open: the alert names
// the field, and the cursor goes to it with the typed values still there.
TEST_F(FormTest, NumberFieldHoldingNoNumberIsRefusedByName) {
  std::string alertRow, statusAfter;
  tools.calculator = [&](Ui&) {
    for (int r = 1; r <= 25; ++r)
      if (Bytes(r).find("not a number") != std::string::npos) alertRow = Bytes(r);
  };
  tools.calendar = [&](Ui&) { statusAfter = Trim(h.Row(25)); };
  h.Type("Bob<F9><Ctrl-P><Esc><Ctrl-C>7<F9>");
  std::string key;
  RunForm(ui, labels, values, key, 8, NumberRows({2}));
  EXPECT_EQ(key, keys::F(9));
  EXPECT_NE(alertRow.find("\xB3" "Amount: \"abc\" is not a number.\xB3"), std::string::npos) << alertRow;
  EXPECT_EQ(statusAfter, "F9=RECORD name and address. Press ESC to cancel.");  // the form's hint again
  // Back on the amount: typing replaced "abc"; the name was kept.
  EXPECT_EQ(values, (std::vector<std::string>{"Bob  ", "7  ", ""}));
  EXPECT_EQ(ui.WindowDepth, 0);

  // A form's own ending key that hands the values over is refused the same
  // way (F5 in the loan payment form); Esc and a menu key on the alert are not.
  values = {"     ", "1.2.3", ""};
  h.Type("<F5><Esc><Esc>");
  RunForm(ui, labels, values, key, 54, NumberRows({2}));
  EXPECT_EQ(key, keys::kEsc);
  EXPECT_EQ(values[1], "1.2.3");
  h.Type("<F9><Alt-T>");
  RunForm(ui, labels, values, key, 8, NumberRows({2}));
  EXPECT_EQ(key, keys::Alt('T'));
  EXPECT_EQ(ui.MenuKeyPressed, MenuExit::MenuKey);
  EXPECT_EQ(values[1], "1.2.3");
  EXPECT_EQ(ui.WindowDepth, 0);
  // Text fields are never checked.
  values = {"     ", "abc", ""};
  EXPECT_EQ(Run("<F9>"), keys::F(9));
}

TEST(NotANumberMessage, NamesTheFieldByItsLabel) {
  EXPECT_EQ(NotANumberMessage("   Amount :", "12a        "), "Amount: \"12a\" is not a number.");
  EXPECT_EQ(NotANumberMessage("   February:", "1,2"), "February: \"1,2\" is not a number.");
  // Long labels and values are cut so that the message fits one window line.
  std::string m = NotANumberMessage(std::string(50, 'L') + " :", std::string(24, '9') + "x");
  EXPECT_LE(m.size(), 74u);
  EXPECT_NE(m.find("is not a number."), std::string::npos);
}

TEST_F(FormTest, MouseOnAFieldAndOnAButton) {
  // Click in the second field at its third column, type, then click <Esc=Cancel>.
  EXPECT_EQ(Run("<Mouse-L 12,34>Z<Mouse-L 15,40>"), keys::kEsc);
  EXPECT_EQ(Run("<Mouse-L 12,34>Z<Mouse-L 15,26>"), keys::F(9));
  EXPECT_EQ(values[1], "abZ");
}

TEST_F(FormTest, WindowAgainstTheEdgesKeepsItsShadowOnTheScreen) {
  ui.WindowCentreRow = 25;
  ui.WindowCentreColumn = 80;
  ScreenCells before = Cells();
  ScreenCells during{};
  tools.calculator = [&](Ui&) { during = Cells(); };
  EXPECT_EQ(Run("<Ctrl-P><Esc>"), keys::kEsc);
  EXPECT_EQ(ui.WindowCentreRow, 22);  // 5 / 2 + top 20
  EXPECT_EQ(ui.WindowCentreColumn, 63);  // 33 / 2 + left 47
  EXPECT_EQ(during[static_cast<size_t>(20 * 80 + 79)].ch, 0xB3);  // right border in column 80
  EXPECT_EQ(during[static_cast<size_t>(18 * 80 + 45)].ch, 0xDA);  // top left corner at (19, 46)
  EXPECT_EQ(ui.WindowRight, 0);
  ScreenCells after = Cells();
  for (size_t i = 0; i < 24 * 80; ++i) EXPECT_EQ(after[i], before[i]) << "cell " << i;
}

class CodeFieldTest : public KitTest {
 protected:
  CodeFieldTest() {
    DrawMainScreen(ui);
    AddAccount(5, "CH", "Checking");
    AddAccount(2, "FD", "Food");
  }
  std::string Run(const std::string& script, int form) {
    h.Type(script);
    std::string key;
    RunForm(ui, labels, values, key, form);
    return key;
  }
  // The payment reminder form's first rows: bill name above the code.
  std::vector<std::string> labels{"Bill Payment :", "Code :", "Date due :"};
  std::vector<std::string> values{Rep(' ', 24), "  ", "  "};
};

TEST_F(CodeFieldTest, KnownCodeIsUpperCasedAndNamedAbove) {
  EXPECT_EQ(Run("<Down>fd<F9>", 7), keys::F(9));
  EXPECT_EQ(values[1], "FD");
  EXPECT_EQ(values[0], Pad("Food", 24));
}

TEST_F(CodeFieldTest, UnknownCodeIsRefusedAndTheCursorStays) {
  h.ClearTones();
  std::string status;
  tools.calendar = [&](Ui&) { status = Trim(h.Row(25)); };
  EXPECT_EQ(Run("<Down>zz<Ctrl-C>fd<F9>", 7), keys::F(9));
  EXPECT_EQ(status, "F9=RECORD payment reminder.     Total Bills due in December is 0.00");
  EXPECT_EQ(values[1], "FD");  // blanked, and typing went on in the same field
  EXPECT_EQ(values[2], "  ");
  // The message stayed until the next key (at most 3 seconds), which was not lost.
  EXPECT_LT(h.clock().SecondsSinceMidnight(), 36003.0);
  ASSERT_FALSE(h.Tones().empty());
  EXPECT_EQ(h.Tones()[0].first, 349);
}

TEST_F(CodeFieldTest, GroupNotSetUpIsRefused) {
  EXPECT_EQ(Run("<Down>g3<F9>", 7), keys::F(9));
  EXPECT_EQ(values[1], "  ");
  st.Groups[3].GroupName = Pad("Utilities", 24);
  EXPECT_EQ(Run("<Down>g3<F9>", 7), keys::F(9));
  EXPECT_EQ(values[1], "G3");
  EXPECT_EQ(values[0], Pad("Utilities", 24));
}

TEST_F(CodeFieldTest, TransactionFormOffersToCreateAnUnknownAccount) {
  labels = {" Source :Checking", "Amount :", "Memo :", "Paid to :"};
  values = {"", Rep(' ', 11), Rep(' ', 24), "  "};
  EXPECT_EQ(Run("<Down><Down>XY<F9>", 3), keys::kDown);
  EXPECT_TRUE(ui.CreateAccountRequested);
  EXPECT_EQ(values[3], "XY");
  ui.CreateAccountRequested = false;
  EXPECT_EQ(Run("<Down><Down>XY<Esc><Esc>", 3), keys::kEsc);
  EXPECT_FALSE(ui.CreateAccountRequested);
}

TEST_F(CodeFieldTest, TransactionFormF1SwapsSourceAndPaidTo) {
  labels = {" Source :Checking", "Amount :", "Memo :", "Paid to :"};
  values = {"", Rep(' ', 11), Rep(' ', 24), "  "};
  EXPECT_EQ(Run("<F1><F9>", 3), keys::F(9));
  EXPECT_EQ(labels[0], "Paid to :Checking");
  EXPECT_EQ(labels[3], " Source :");
  EXPECT_EQ(Run("<F1><F9>", 3), keys::F(9));
  EXPECT_EQ(labels[0], " Source :Checking");
}

TEST_F(CodeFieldTest, RemindersFillTheTransactionForm) {
  labels = {" Source :Checking", "Amount :", "Memo :", "Paid to :"};
  values = {"", Rep(' ', 11), Rep(' ', 24), "  "};
  auto reminder = [](const std::string& name, const std::string& mask, const std::string& code, double amount) {
    std::string line = Pad(name, 24) + Rep(' ', 6) + Pad(mask, 12) + Rep(' ', 3) + "15  05  " + code + " " +
                       FormatMoney(amount) + Rep(' ', 3) + "  ";
    return line;
  };
  st.ReminderCount = 2;
  st.Reminders[1] = reminder("Electric", "PPPPPPPPPPPP", "FD", 40);
  st.Reminders[2] = reminder("Rent", "PPPPPPPPPPPX", "CH", 500);
  EXPECT_EQ(Run("<F6><F9>", 3), keys::F(9));  // the first with an unpaid month
  EXPECT_EQ(values[1], Pad("500.00", 11));
  EXPECT_EQ(values[2], Pad("Rent", 24));
  EXPECT_EQ(values[3], "CH");
  EXPECT_EQ(Run("<F5><F5><F5><F9>", 3), keys::F(9));  // past the last, back to the first
  EXPECT_EQ(values[2], Pad("Electric", 24));

  st.Reminders[2] = reminder("Rent", "PPPPPPPPPPPP", "CH", 500);
  std::string status;
  tools.calendar = [&](Ui&) { status = Trim(h.Row(25)); };
  h.ClearTones();
  EXPECT_EQ(Run("<F6><Ctrl-C><Esc>", 3), keys::kEsc);
  EXPECT_EQ(h.Tones()[0].first, 1349);
  EXPECT_NE(status, "End of Payment list. . .");  // the hint is back after the pause
  EXPECT_LT(h.clock().SecondsSinceMidnight(), 36001.5);  // the pause ended at the next key
}

TEST_F(CodeFieldTest, F3PutsThePickedCodeInTheCodeRow) {
  // Pick list: Food (expense), separators, Checking (bank): Down past the separators.
  EXPECT_EQ(Run("<F3><Down><Enter><F9>", 7), keys::F(9));
  EXPECT_EQ(values[1], "CH");
  EXPECT_EQ(values[0], Pad("Checking", 24));
  EXPECT_EQ(ui.WindowDepth, 0);
}

}  // namespace
}  // namespace fin
