#include "ui/line_editor.h"

#include "kit_fixture.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace fin {
namespace {

class LineEditorTest : public KitTest {
 protected:
  // A five-character field "abcde" at row 5, column 10.
  void Field(const std::string& text = "abcde") { h.platform().console.Screen().Write(5, 10, text, 9, 7); }
  std::string FieldText() { return Bytes(5).substr(9, 5); }
  std::string Edit(const std::string& script, int start = 10, int form = 3) {
    h.Type(script);
    return EditField(ui, 5, 10, 5, form, start);
  }
};

TEST_F(LineEditorTest, TypingAcrossTheFieldAdvances) {
  Field("     ");
  EXPECT_EQ(Edit("12345"), keys::kDown);
  EXPECT_EQ(FieldText(), "12345");
  EXPECT_EQ(h.At(5, 10), (Cell{'1', 7, 9}));  // typed in the reversed entry colours
  EXPECT_TRUE(h.ScriptDone());
}

TEST_F(LineEditorTest, EditingKeys) {
  struct Case {
    const char* script;
    int start;
    const char* text;
    bool insert;
  } cases[] = {
      {"<Ins>X<Esc>", 10, "Xabcd", true},            // insert with a full field drops the last character
      {"<Backspace>Z<Esc>", 12, "aZde ", false},     // Backspace deletes the character before the cursor
      {"<Backspace><Backspace><Backspace>Z<Esc>", 11, "Zcde ", false},
      {"<Ins><Backspace>Z<Esc>", 12, "aZcde", true},
      {"<Del><Esc>", 14, "abcd ", false},            // Del on the last position blanks it
      {"<Del><Esc>", 11, "acde ", false},
      {"<Left>Q<Esc>", 12, "aQcde", false},
      {"<Right>Q<Esc>", 10, "aQcde", false},
      {"<Ins><Ins>Q<Esc>", 10, "Qbcde", false},
  };
  for (const Case& c : cases) {
    ui.InsertMode = false;
    Field();
    EXPECT_EQ(Edit(c.script, c.start), keys::kEsc) << c.script;
    EXPECT_EQ(FieldText(), c.text) << c.script;
    EXPECT_EQ(ui.InsertMode, c.insert) << c.script;
  }
}

// A number field: the first character typed replaces the old value as a
// whole, wherever the cursor entered; moving or deleting first edits it in place.
TEST_F(LineEditorTest, NumberFieldTypingReplacesTheOldValue) {
  struct Case {
    const char* script;
    int start;
    const char* text;
    FieldKind kind;
  } cases[] = {
      {"95<Esc>", 10, "95   ", FieldKind::Number},
      {"9<Esc>", 12, "9    ", FieldKind::Number},
      {"<Ins>9<Esc>", 10, "9    ", FieldKind::Number},
      {"9<Left>8<Esc>", 10, "8    ", FieldKind::Number},     // only the first character replaces
      {"<Right>7<Esc>", 10, "17.50", FieldKind::Number},
      {"<Left>7<Esc>", 12, "17.50", FieldKind::Number},
      {"<Del>7<Esc>", 10, "7.50 ", FieldKind::Number},
      {"<Backspace>9<Esc>", 14, "12.9 ", FieldKind::Number},  // the 5 goes, 9 is typed over the 0
      {"<Esc>", 10, "12.50", FieldKind::Number},              // passing through keeps it
      {"<Ctrl-C>9<Esc>", 10, "9    ", FieldKind::Number},     // a pop-up types nothing
      {"95<Esc>", 10, "95.50", FieldKind::Text},              // text fields are typed over
  };
  for (const Case& c : cases) {
    ui.InsertMode = false;
    Field("12.50");
    h.Type(c.script);
    EXPECT_EQ(EditField(ui, 5, 10, 5, 3, c.start, c.kind), keys::kEsc) << c.script;
    EXPECT_EQ(FieldText(), c.text) << c.script;
  }
  ui.InsertMode = false;
  Field("12.50");
  h.Type("98765");
  EXPECT_EQ(EditField(ui, 5, 10, 5, 3, 10, FieldKind::Number), keys::kDown);  // a full field still advances
  EXPECT_EQ(FieldText(), "98765");
}

// A field of 12 characters that shows 5 of them at row 5, column 10.
TEST_F(LineEditorTest, ScrollingFieldKeepsTheCursorInViewAndTheWholeText) {
  struct Case {
    const char* script;
    const char* text;  // the whole value afterwards
    const char* shown;  // the five characters on the screen
    int cursorCol;
  } cases[] = {
      {"abcdefgh<Esc>", "abcdefgh    ", "efgh ", 14},        // the view follows the typing
      {"abcdefgh<Home><Esc>", "abcdefgh    ", "abcde", 10},
      {"abcdefgh<Home><End><Esc>", "abcdefgh    ", "efgh ", 14},
      {"abcdefgh<Left><Left><Left><Left><Left><Esc>", "abcdefgh    ", "defgh", 10},
      {"abcdefgh<Home><Right><Right><Right><Right><Right><Esc>", "abcdefgh    ", "bcdef", 14},
      {"abcdefgh<Backspace><Backspace><Esc>", "abcdef      ", "cdef ", 14},  // hidden text comes back in
      {"abcdefgh<Home><Del><Del><Esc>", "cdefgh      ", "cdefg", 10},
      {"abcdefgh<Home><Right><Ins>X<Ins><Esc>", "aXbcdefgh   ", "aXbcd", 12},
      {"abcdefghijkl", "abcdefghijkl", "hijkl", 14},  // the last place passed: on to the next field
  };
  for (const Case& c : cases) {
    ui.InsertMode = false;
    Field("     ");
    std::string text(12, ' ');
    FieldView view;
    h.Type(c.script);
    const std::string key = EditScrollingField(ui, 5, 10, 5, text, view, 3);
    EXPECT_EQ(key, std::string(c.script).back() == '>' ? keys::kEsc : keys::kDown) << c.script;
    EXPECT_EQ(text, c.text) << c.script;
    EXPECT_EQ(FieldText(), c.shown) << c.script;
    EXPECT_EQ(h.Cursor().col, c.cursorCol) << c.script;
    EXPECT_EQ(h.At(5, 10).fg, 7) << c.script;  // in the typing colours
  }
}

TEST_F(LineEditorTest, ScrollingFieldHoldsALongPathWhole) {
  const std::string path = "/home/someone/Documents/bank statements/2026/checking-march.ofx";
  std::string text(255, ' ');
  FieldView view;
  Field("     ");
  h.Type(path + "<Home><End><Esc>");
  EXPECT_EQ(EditScrollingField(ui, 5, 10, 5, text, view, 3), keys::kEsc);
  EXPECT_EQ(TrimRight(text), path);
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(FieldText(), ".ofx ");  // the end and the place after it
}

TEST_F(LineEditorTest, InsertModeShowsInTheCursorAndLasts) {
  Field();
  h.Type("<Ins><Esc>");
  EditField(ui, 5, 10, 5, 3, 12);
  EXPECT_EQ(h.Cursor().shape, CursorShape::Insert);
  EXPECT_EQ(h.Cursor().col, 12);
  EXPECT_TRUE(h.Cursor().visible);
  EXPECT_TRUE(ui.InsertMode);
}

TEST_F(LineEditorTest, RightOnTheLastPositionAdvances) {
  Field();
  EXPECT_EQ(Edit("<Right>", 14), keys::kDown);
}

TEST_F(LineEditorTest, EndingKeysComeBack) {
  const std::string ending[] = {keys::kEnter, keys::kTab, keys::F(9), keys::kUp, keys::kPgDn, keys::Alt('F'),
                                keys::kAltW, keys::kEsc};
  for (const std::string& k : ending) {
    Field();
    h.Type(keys::Name(k) == "<Tab>" ? "<Tab>" : keys::Name(k));
    EXPECT_EQ(EditField(ui, 5, 10, 5, 3, 10), k) << keys::Name(k);
    EXPECT_EQ(FieldText(), "abcde");
  }
}

TEST_F(LineEditorTest, WaitOnlyEditsNothingWithTheCursorHidden) {
  DrawMainScreen(ui);
  ScreenCells before = Cells();
  int flushes = h.Flushes();
  h.Type("xyz<F1>");
  EXPECT_EQ(WaitForKey(ui, 1), keys::F(1));  // printable keys are not for the main screen
  EXPECT_EQ(Cells(), before);
  EXPECT_FALSE(h.Cursor().visible);
  EXPECT_EQ(h.Cursor().row, 25);
  EXPECT_EQ(h.Cursor().col, 1);
  EXPECT_GT(h.Flushes(), flushes);  // the screen is shown before waiting
}

TEST_F(LineEditorTest, MenuFormReturnsPrintableKeysAtOnce) {
  h.Type("q<Left>");
  EXPECT_EQ(WaitForKey(ui, 10), "q");
  EXPECT_EQ(WaitForKey(ui, 10), keys::kLeft);
  Field();
  h.Type("z");
  EXPECT_EQ(EditField(ui, 5, 10, 5, 10, 10), "z");
  EXPECT_EQ(FieldText(), "abcde");
}

TEST_F(LineEditorTest, IdleQuipOnTheBannerAndClockRefresh) {
  DrawMainScreen(ui);
  ShowStatusLine(ui, "hint");
  h.Type("<Wait 20><F2>");
  WaitForKey(ui, 1);
  EXPECT_EQ(h.Row(25).substr(0, 5), " hint");

  h.Type("<Wait 24><F2>");
  WaitForKey(ui, 1);
  std::string status = Trim(h.Row(25));
  bool isQuip = false;
  for (int k = 1; k <= 10; ++k) isQuip = isQuip || status == kIdleQuips[static_cast<size_t>(k)];
  EXPECT_TRUE(isQuip) << status;

  // Not on another list, nor outside the main screen.
  st.ReportKind = kTransactionList;
  ShowStatusLine(ui, "hint");
  h.Type("<Wait 30><F2>");
  WaitForKey(ui, 1);
  h.Type("<Wait 30><F2>");
  WaitForKey(ui, 3);
  EXPECT_EQ(h.Row(25).substr(0, 5), " hint");
  // More than a minute has passed since the clock line was drawn at 10:00.
  EXPECT_NE(h.Row(24).find("10:01 am"), std::string::npos) << h.Row(24);
}

TEST_F(LineEditorTest, PopUpsKeepTheStatusLineAndEditingGoesOn) {
  Field();
  ShowStatusLine(ui, "the form's hint");
  int calendars = 0;
  tools.calendar = [&](Ui& u) {
    ++calendars;
    ShowStatusLine(u, "calendar");
  };
  tools.calculator = [&](Ui& u) { ShowStatusLine(u, "calculator"); };
  EXPECT_EQ(Edit("a<Ctrl-C>b<Ctrl-P><Alt-H>c<Esc>"), keys::kEsc);
  EXPECT_EQ(calendars, 1);
  EXPECT_EQ(FieldText(), "abcde");
  EXPECT_EQ(h.Row(25).substr(0, 16), " the form's hint");
  ASSERT_EQ(tools.helpAsked.size(), 1u);
  EXPECT_EQ(tools.helpAsked[0], 3 * 10 + 1);  // help for form 3, from a field
}

TEST_F(LineEditorTest, MouseClicks) {
  DrawMainScreen(ui);
  struct Case {
    const char* script;
    int form;
    std::string key;
  } cases[] = {
      {"<Mouse-R 10,10>", 3, keys::F(3)},
      // The scroll bar's arrows scroll a few lines, as the wheel does (PgUp and PgDn move a page).
      {"<Mouse-L 22,80>", 1, keys::kWheelDown},
      {"<Mouse-L 4,80>", 1, keys::kWheelUp},
      {"<Mouse-L 1,9>", 1, keys::Alt('T')},
      {"<Mouse-L 1,50>", 3, keys::Alt('O')},
      {"<Mouse-L 10,10>", 10, keys::kEsc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    h.Type(c.script);
    EXPECT_EQ(WaitForKey(ui, c.form), c.key);
  }
  // A function key shown on the status line.
  ShowStatusLine(ui, "F9=RECORD");
  h.Type("<Mouse-L 25,2>");
  EXPECT_EQ(WaitForKey(ui, 3), keys::F(9));
  // A pickable list line of the main screen.
  st.ReportKind = kTransactionList;
  h.Type("<Mouse-L 7,30>");
  EXPECT_EQ(WaitForKey(ui, 1), "MC7");
}

}  // namespace
}  // namespace fin
