#include "ui/screen.h"

#include "kit_fixture.h"
#include "platform/keys.h"
#include "ui/menu_bar.h"
#include "ui/report_heading.h"

namespace fin {
namespace {

using ScreenTest = KitTest;

TEST_F(ScreenTest, MainScreenRowsAndColours) {
  st.ReportKind = kAccountBalances;  // a report on screen: the main screen starts over with the banner
  st.ReportBuffer[1] = "old line";
  DrawMainScreen(ui);

  EXPECT_EQ(h.Row(1), "  File  Transactions  Reports  Budgets  Graphs  Options  Help " + Rep(' ', 18));
  EXPECT_EQ(h.Row(2), " " + ReportHeading(kBanner, 12) + " ");
  EXPECT_EQ(h.Row(2).substr(0, 37), "  F I N O R A M A   Version 2.31     ");
  EXPECT_EQ(h.Row(3), "╔" + std::string() + [] { std::string s; for (int i = 0; i < 78; ++i) s += "═"; return s; }() + "╗");
  EXPECT_EQ(Bytes(4), "\xBA" + Rep(' ', 78) + "\x18");
  // The thumb starts on the first track row (the list is empty).
  EXPECT_EQ(Bytes(5), "\xBA" + Rep(' ', 78) + "\xB0");
  for (int r = 6; r <= 21; ++r) EXPECT_EQ(Bytes(r), "\xBA" + Rep(' ', 78) + "\xB1") << r;
  EXPECT_EQ(Bytes(22), "\xBA" + Rep(' ', 78) + "\x19");
  EXPECT_EQ(Bytes(23), "\xC8" + Rep('\xCD', 78) + "\xBC");
  EXPECT_EQ(h.Row(24), " c:\\fin" + Rep(' ', 18) + RightAlign("December 12, 2026  10:00 am", 29) + Rep(' ', 5) +
                           " Viewing: December   ");
  EXPECT_EQ(st.ReportKind, kBanner);
  EXPECT_EQ(st.ReportLineCount, 1);
  EXPECT_EQ(st.ReportBuffer[1], "");
  EXPECT_EQ(ui.WindowDepth, 0);

  // Menu bar: hot letters (with the blank before them) highlighted, the rest plain.
  EXPECT_EQ(h.At(1, 1), (Cell{' ', 0, 3}));
  EXPECT_EQ(h.At(1, 2), (Cell{' ', 12, 3}));
  EXPECT_EQ(h.At(1, 3), (Cell{'F', 12, 3}));
  EXPECT_EQ(h.At(1, 4), (Cell{'i', 0, 3}));
  EXPECT_EQ(h.At(1, 9), (Cell{'T', 12, 3}));
  EXPECT_EQ(h.At(1, 80), (Cell{' ', 0, 3}));
  // Main colours, arrows reversed.
  EXPECT_EQ(h.At(2, 5), (Cell{'I', 15, 1}));
  EXPECT_EQ(h.At(4, 80), (Cell{24, 1, 15}));
  EXPECT_EQ(h.At(22, 80), (Cell{25, 1, 15}));
  EXPECT_EQ(h.At(10, 80), (Cell{177, 15, 1}));
  EXPECT_EQ(h.At(24, 70).fg, 15);  // today's month does not blink
  // The heading's click.
  ASSERT_FALSE(h.Tones().empty());
  EXPECT_EQ(h.Tones().back().first, 1000);
}

TEST_F(ScreenTest, MenuTitlesAndColumnsAreShared) {
  EXPECT_EQ(MenuTitleLeftColumn(1), 2);
  EXPECT_EQ(MenuTitleLeftColumn(7), 57);
  const std::pair<int, int> cols[] = {{1, 1}, {7, 1}, {8, 2}, {21, 2}, {22, 3}, {30, 3}, {31, 4},
                                      {39, 4}, {40, 5}, {47, 5}, {48, 6}, {56, 6}, {57, 7}, {62, 7}, {63, 0}, {80, 0}};
  for (auto [col, menu] : cols) EXPECT_EQ(MenuAtColumn(col), menu) << col;
}

TEST_F(ScreenTest, HighlightTitleThenMenuBarRemovesIt) {
  DrawMainScreen(ui);
  HighlightMenuTitle(ui, 21, kMenuTitles[1].text);
  EXPECT_EQ(h.At(1, 8), (Cell{' ', 3, 0}));
  EXPECT_EQ(h.At(1, 9), (Cell{'T', 3, 0}));
  EXPECT_EQ(h.At(1, 21), (Cell{' ', 3, 0}));
  EXPECT_EQ(h.At(1, 22), (Cell{' ', 12, 3}));
  DrawMenuBar(ui);
  EXPECT_EQ(h.At(1, 9), (Cell{'T', 12, 3}));
}

TEST_F(ScreenTest, ClockTimes) {
  const std::pair<std::pair<int, int>, const char*> cases[] = {
      {{12, 0}, "12:00 pm"}, {{0, 15}, "00:15 am"}, {{13, 7}, " 1:07 pm"}, {{9, 5}, "09:05 am"}, {{23, 59}, " 11:59 pm"}};
  for (const auto& [t, text] : cases) EXPECT_EQ(ClockTimeText(t.first, t.second), text);
}

TEST_F(ScreenTest, ClockLineBlinksOtherMonthAndSetsMissingDate) {
  DrawMainScreen(ui);
  st.WorkingMonth = 3;
  st.TodayDate.clear();
  ShowClockLine(ui);
  EXPECT_EQ(st.TodayDate, "12-12-2026");
  EXPECT_EQ(h.Row(24).substr(59), " Viewing: March      ");
  EXPECT_EQ(h.At(24, 70).fg, 15 + 16);
  EXPECT_EQ(h.At(24, 65).fg, 15);
}

TEST_F(ScreenTest, BusyLabel) {
  DrawMainScreen(ui);
  st.DataPath = "";
  ShowBusyLabel(ui, 1);
  EXPECT_EQ(Bytes(24).substr(1, 20), "WAIT" + Rep(' ', 16));
  EXPECT_EQ(h.At(24, 2).fg, 15 + 16);
  ShowBusyLabel(ui, 0);
  EXPECT_EQ(Bytes(24).substr(1, 20), Rep(' ', 20));
  EXPECT_EQ(h.At(24, 2).fg, 15);
  st.DataPath = "c:\\fin";
  ShowBusyLabel(ui, 1);
  EXPECT_EQ(Bytes(24).substr(1, 20), "c:\\fin" + Rep(' ', 14));
}

TEST_F(ScreenTest, StatusLine) {
  ShowStatusLine(ui, "Hello");
  EXPECT_EQ(h.Row(25), " Hello" + Rep(' ', 74));
  EXPECT_EQ(h.At(25, 2), (Cell{'H', 0, 3}));
  ShowStatusLine(ui, Rep('x', 90));
  EXPECT_EQ(h.Row(25), " " + Rep('x', 79));
}

TEST_F(ScreenTest, AShortListIsShownWholeWhateverTheKey) {
  DrawMainScreen(ui);
  st.ReportKind = kTransactionList;
  st.ReportLineCount = 10;
  for (int i = 1; i <= 10; ++i) st.ReportBuffer[i] = "line " + std::to_string(i);
  for (int r = 4; r <= 22; ++r) h.platform().console.Screen().Write(r, 2, "stale", 15, 1);
  for (const std::string& key : {keys::kEnd, keys::kPgDn, keys::kWheelDown, keys::kCtrlPgDn, keys::kHome}) {
    ScrollMainList(ui, key);
    EXPECT_EQ(st.ReportTopLine, 1) << keys::Name(key);
    EXPECT_EQ(Bytes(4).substr(1, 78), Pad("line 1", 78));
    EXPECT_EQ(Bytes(13).substr(1, 78), Pad("line 10", 78));
    EXPECT_EQ(Bytes(14).substr(1, 78), Rep(' ', 78));  // one blank row after the list
    EXPECT_EQ(Bytes(15).substr(1, 5), "stale");         // and nothing more is written
  }
}

// PgUp / PgDn move a page (one row less than the panel shows), Home and End go
// to the first and the last page, the last line on the panel's last row; the
// wheel moves three lines. A taller window has a longer panel and page.
TEST_F(ScreenTest, PageKeysAndTheWheelOnALongList) {
  const struct {
    int rows;
    std::vector<std::string> keys;
    int top;
  } cases[] = {
      {25, {keys::kPgDn}, 19},
      {25, {keys::kPgDn, keys::kPgDn, keys::kPgUp}, 19},
      {25, {keys::kPgDn, keys::kPgUp, keys::kPgUp}, 1},
      {25, {keys::kEnd}, 42},
      {25, {keys::kEnd, keys::kPgDn}, 42},
      {25, {keys::kPgDn, keys::kPgDn, keys::kPgDn}, 42},
      {25, {keys::kEnd, keys::kHome}, 1},
      {25, {keys::kWheelDown, keys::kWheelDown}, 7},
      {25, {keys::kEnd, keys::kWheelDown}, 42},
      {25, {keys::kEnd, keys::kWheelUp}, 39},
      {25, {keys::kCtrlPgDn}, 19},
      {43, {keys::kWheelDown, keys::kPgDn}, 24},
      {43, {keys::kEnd}, 24},
      {43, {keys::kEnd, keys::kPgUp}, 1},
  };
  for (const auto& c : cases) {
    h.ResizeWindow(c.rows, 132);
    DrawMainScreen(ui);
    ASSERT_EQ(ui.Screen().Rows(), c.rows);
    st.ReportKind = kTransactionList;
    st.ReportLineCount = 60;
    st.ReportTopLine = 1;
    for (int i = 1; i <= 60; ++i) st.ReportBuffer[i] = "line " + std::to_string(i);
    std::string named;
    for (const std::string& key : c.keys) {
      ScrollMainList(ui, key);
      named += keys::Name(key);
    }
    EXPECT_EQ(st.ReportTopLine, c.top) << c.rows << " rows, " << named;
    const int bottom = c.rows - 3;
    EXPECT_EQ(Bytes(4).substr(1, 78), Pad("line " + std::to_string(c.top), 78)) << named;
    EXPECT_EQ(Bytes(bottom).substr(1, 78), Pad("line " + std::to_string(c.top + bottom - 4), 78)) << named;
  }
}

// In a taller window the list panel takes the rows between the heading and
// the clock and status lines, which stay at the bottom.
TEST_F(ScreenTest, ATallerWindowGivesTheListItsRows) {
  h.ResizeWindow(43, 132);
  DrawMainScreen(ui);
  ASSERT_EQ(ui.Screen().Rows(), 43);
  EXPECT_EQ(Bytes(3).substr(0, 1), "\xC9");
  EXPECT_EQ(Bytes(4), "\xBA" + Rep(' ', 78) + "\x18");
  for (int r = 6; r <= 39; ++r) EXPECT_EQ(Bytes(r), "\xBA" + Rep(' ', 78) + "\xB1") << r;
  EXPECT_EQ(Bytes(40), "\xBA" + Rep(' ', 78) + "\x19");
  EXPECT_EQ(Bytes(41), "\xC8" + Rep('\xCD', 78) + "\xBC");
  EXPECT_NE(h.Row(42).find(" Viewing: December"), std::string::npos);
  ShowStatusLine(ui, "Hello");
  EXPECT_EQ(h.Row(43), " Hello" + Rep(' ', 74));
  EXPECT_EQ(ListRows(ui), 37);

  // Back to 25 rows: the designed screen again.
  h.ResizeWindow(25);
  DrawMainScreen(ui);
  EXPECT_EQ(ui.Screen().Rows(), 25);
  EXPECT_EQ(Bytes(23), "\xC8" + Rep('\xCD', 78) + "\xBC");
}

TEST_F(ScreenTest, ScrollThumb) {
  DrawMainScreen(ui);
  st.ReportKind = kTransactionList;
  st.ReportLineCount = 90;
  st.ReportTopLine = 1;
  ScrollMainList(ui, keys::kCtrlPgDn);  // top 19: p = 19 * 18 / 90 = 3.8 -> 3
  EXPECT_EQ(h.At(7, 80).ch, 176);
  EXPECT_EQ(ui.ScrollThumbRow, 3);
  ScrollMainList(ui, keys::kCtrlPgDn);  // top 37: p = 7.4 -> 7
  EXPECT_EQ(h.At(7, 80).ch, 177);
  EXPECT_EQ(h.At(11, 80).ch, 176);

  // A one-line list keeps the thumb where it was.
  st.ReportLineCount = 1;
  ScrollMainList(ui, "");
  EXPECT_EQ(h.At(11, 80).ch, 176);
  EXPECT_EQ(ui.ScrollThumbRow, 1);
}

// A pause ends at the next key, which is kept for the next key read; a key
// typed before it ends it at once.
TEST_F(ScreenTest, PauseEndsAtAKeyThatIsKept) {
  const struct {
    const char* script;
    double lasts;
    const char* kept;
  } cases[] = {{"", 1.5, ""}, {"x", 0, "x"}, {"<Wait 0.5><F9>", 0.5, "<F9>"}, {"<Wait 3>a", 1.5, ""}};
  for (const auto& c : cases) {
    ui.PendingKey.clear();
    h.Type(c.script);
    double before = h.clock().SecondsSinceMidnight();
    Pause(ui, 1.5);
    EXPECT_NEAR(h.clock().SecondsSinceMidnight() - before, c.lasts, 1e-6) << c.script;
    EXPECT_EQ(keys::Name(ui.PendingKey), c.kept) << c.script;
    while (!h.ScriptDone()) h.platform().keyboard.ReadKey(1000);
  }
  ui.PendingKey = "y";
  double before = h.clock().SecondsSinceMidnight();
  Pause(ui, 2);
  EXPECT_EQ(h.clock().SecondsSinceMidnight(), before);
  EXPECT_EQ(ui.PendingKey, "y");
}

TEST_F(ScreenTest, PauseSleepsOnTheClock) {
  double before = h.clock().SecondsSinceMidnight();
  int flushes = h.Flushes();
  Pause(ui, 1.5);
  EXPECT_NEAR(h.clock().SecondsSinceMidnight() - before, 1.5, 1e-9);
  EXPECT_EQ(h.Flushes(), flushes + 1);
}

TEST_F(ScreenTest, Beeps) {
  ui.ErrorBeep();
  ui.NoticeBeep();
  ASSERT_EQ(h.Tones().size(), 2u);
  EXPECT_EQ(h.Tones()[0], (std::pair<int, double>{349, 0.7}));
  EXPECT_EQ(h.Tones()[1], (std::pair<int, double>{1349, 0.7}));
}

// A shorter report leaves nothing of a longer one under its own lines,
// whether it is of the same kind (a second search) or another.
TEST_F(ScreenTest, ANewReportClearsTheLinesOfTheOneBefore) {
  for (ReportKindNumber second : {kSearchResults, kAccountBalances}) {
    SCOPED_TRACE(second);
    DrawMainScreen(ui);
    std::vector<std::string> longer, shorter;
    for (int i = 1; i <= 14; ++i) longer.push_back("first search line " + std::to_string(i));
    for (int i = 1; i <= 3; ++i) shorter.push_back("second report line " + std::to_string(i));
    ShowReportLines(ui, kSearchResults, longer);
    ASSERT_EQ(Bytes(17).substr(1, 20), "first search line 14");
    ShowReportLines(ui, second, shorter);
    EXPECT_EQ(Bytes(6).substr(1, 20), "second report line 3");
    for (int r = 7; r <= 22; ++r) EXPECT_EQ(Bytes(r).substr(1, 78), Rep(' ', 78)) << r;
  }
}

TEST_F(ScreenTest, ReportHeadings) {
  EXPECT_EQ(ReportHeading(kBanner, 1).size(), 78u);
  EXPECT_EQ(ReportHeading(kIncomeStatement, 3), "Income and Expenses                March        Y-T-D");
  EXPECT_EQ(ReportHeading(kAccountBalances, 5), "Account Name             Type       Code      Y-T-D        May");
  EXPECT_EQ(ReportHeading(kCashBudget, 11), "Cash Budget                      November    December");
  EXPECT_EQ(ReportHeading(kBudgetedCashFlow, 1), "Budgeted Cash Flow                January      Budget    Variance");
  EXPECT_EQ(ReportHeading(kClearingList, 1), ReportHeading(kTransactionList, 1));
  EXPECT_EQ(ReportHeading(kSearchResults, 1), ReportHeading(kTransactionList, 1));
  EXPECT_EQ(ReportHeading(static_cast<ReportKindNumber>(17), 1), "");
  EXPECT_EQ(ReportHeading(static_cast<ReportKindNumber>(-1), 1), "");
}

}  // namespace
}  // namespace fin

namespace fin {
namespace {

// Today's paths are longer than the clock line's 24 columns: the end of the path shows.
TEST(ClockLine, LongDataPathShowsItsEnd) {
  HeadlessPlatform h;
  LedgerState st;
  st.settings.MainBackground = 1;
  st.settings.MainForeground = 15;
  st.TodayDate = "12-12-2026";
  st.CurrentMonth = st.WorkingMonth = 12;
  st.DataPath = "/home/someone/finance/Household2026";
  Ui ui(h.platform(), st);
  ShowClockLine(ui);
  EXPECT_EQ(h.Row(24).substr(0, 25), " ...finance/Household2026");
  // The busy label shows the path as the clock line does: nothing of one is
  // left behind by the other, blinking or not.
  for (int blink : {1, 0}) {
    ShowBusyLabel(ui, blink);
    EXPECT_EQ(h.Row(24).substr(0, 25), " ...finance/Household2026") << blink;
  }
  st.DataPath = "/home/p1/demo";
  ShowBusyLabel(ui, 0);
  EXPECT_EQ(h.Row(24).substr(0, 25), " /home/p1/demo" + Rep(' ', 11));
}

}  // namespace
}  // namespace fin
