// The whole window end to end: a taller window gives the list its rows, a
// resize lays the main screen out again at once, the page keys and the wheel
// scroll, and the design's pauses end at the next key without losing it.

#include <algorithm>
#include <cstdlib>

#include "e2e/session.h"
#include "platform/keys.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {
namespace {

struct Opened : Session {
  Opened() { MakeDataDirectory("y", "04-01-2026"); }
};

// The transaction list, replaced by `count` numbered lines.
void PlugList(App& app, int count) {
  app.commands[Command::TransactionList].run = [=](App& a, const CommandArgs&) {
    StartReport(a.ui, kTransactionList);
    for (int i = 1; i <= count; ++i) a.st.ReportBuffer[i] = "Line " + std::to_string(i);
    a.st.ReportLineCount = count;
    ScrollMainList(a.ui, "");
  };
}

// The numbers of the list lines on screen, top to bottom.
std::vector<int> ShownLines(const Session& s) {
  std::vector<int> out;
  const std::string mark = "║Line ";
  for (int r = 1; r <= s.console.Rows(); ++r) {
    std::string row = s.Row(r);
    if (row.rfind(mark, 0) == 0) out.push_back(std::atoi(row.c_str() + mark.size()));
  }
  return out;
}

std::vector<int> Numbers(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

TEST(Window, ATallerWindowShowsMoreListLines) {
  const struct {
    int rows;
    int lines;
  } cases[] = {{25, 19}, {30, 24}, {43, 37}};
  for (const auto& c : cases) {
    Opened s;
    s.console.SetWindow(c.rows);
    PlugList(s.app(), 60);
    s.Run("<F9><Alt-R>T");
    ASSERT_EQ(s.console.Rows(), c.rows);
    EXPECT_EQ(ShownLines(s), Numbers(1, c.lines)) << c.rows;
    EXPECT_EQ(s.Row(c.rows - 2).substr(0, 3), "╚") << c.rows;
    EXPECT_NE(s.Row(c.rows - 1).find(" Viewing: April"), std::string::npos) << c.rows;
    EXPECT_NE(s.Row(c.rows).find("Press F1 to edit or delete a transaction entry"), std::string::npos) << c.rows;
  }
}

TEST(Window, AResizeLaysTheMainScreenOutAtOnce) {
  Opened s;
  PlugList(s.app(), 60);
  s.Run("<F9><Alt-R>T<F1><Down><Down><Resize 132x43>");
  ASSERT_EQ(s.console.Rows(), 43);
  EXPECT_EQ(ShownLines(s), Numbers(1, 37));
  EXPECT_NE(s.Row(43).find("Press F1 to select and EDIT item"), std::string::npos);
  // The selection stays on its line, drawn reversed.
  EXPECT_EQ(s.app().SelectionRow, 6);
  EXPECT_EQ(s.console.Screen().Get(6, 2).bg, s.console.Screen().Get(5, 2).fg);
  // The last screen shown is the new one, whole.
  EXPECT_EQ(std::count(s.console.screens.back().begin(), s.console.screens.back().end(), '\n'), 43);

  // Smaller again, with the bar below the new panel: the list scrolls so
  // that the selected line stays under the bar, on the panel's last row.
  std::string downs;
  for (int i = 0; i < 30; ++i) downs += "<Down>";
  s.Continue(downs + "<Resize 80x25>");
  ASSERT_EQ(s.console.Rows(), 25);
  EXPECT_EQ(s.app().SelectedLine(), 33);
  EXPECT_EQ(s.app().SelectionRow, 22);
  EXPECT_EQ(ShownLines(s), Numbers(15, 33));
  EXPECT_EQ(s.Row(23).substr(0, 3), "╚");
}

TEST(Window, APopUpKeepsItsScreenUntilItCloses) {
  Opened s;
  PlugList(s.app(), 60);
  s.Run("<F9><Alt-R>T<Alt-F><Resize 100x30><Wait 1>");
  // The File menu was still shown over the 25 rows.
  const std::string& last = s.console.screens.back();
  EXPECT_NE(last.find("│ New account..."), std::string::npos) << last;
  EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 25);
  Opened t;
  PlugList(t.app(), 60);
  t.Run("<F9><Alt-R>T<Alt-F><Resize 100x30><Esc>");
  EXPECT_EQ(t.console.Rows(), 30);
  EXPECT_EQ(ShownLines(t), Numbers(1, 24));
}

TEST(Window, PageKeysHomeEndAndTheWheel) {
  const struct {
    const char* keys;
    int first;
  } cases[] = {{"<PgDn>", 19},   {"<PgDn><PgDn><PgUp>", 19}, {"<End>", 42},       {"<End><Home>", 1},
               {"<End><PgDn>", 42}, {"<WheelDown><WheelDown>", 7}, {"<End><WheelUp>", 39}};
  for (const auto& c : cases) {
    Opened s;
    PlugList(s.app(), 60);
    s.Run(std::string("<F9><Alt-R>T") + c.keys);
    EXPECT_EQ(ShownLines(s), Numbers(c.first, c.first + 18)) << c.keys;
  }
}

// A pause of the design (here the 2 seconds after "There are no items to edit
// or delete.") ends at the next key, and that key does its work.
TEST(Window, APauseEndsAtAKeyThatIsNotLost) {
  const struct {
    const char* keys;
    double atLeast, atMost;
    bool fileMenu;
  } cases[] = {{"<F1>", 2, 3, false}, {"<F1><Alt-F>", 0, 0.5, true}, {"<F1><Wait 0.5><Alt-F>", 0.5, 1, true}};
  for (const auto& c : cases) {
    Opened s;
    s.Run("<F9>");
    const double before = s.h.clock().SecondsSinceMidnight();
    s.Continue(c.keys);
    const double took = s.h.clock().SecondsSinceMidnight() - before;
    EXPECT_GE(took, c.atLeast) << c.keys;
    EXPECT_LE(took, c.atMost) << c.keys;
    EXPECT_TRUE(s.Saw("There are no items to edit or delete.")) << c.keys;
    EXPECT_EQ(static_cast<bool>(s.SawInOrder({"There are no items to edit or delete.", "Select data file..."})), c.fileMenu) << c.keys;
  }
}

}  // namespace
}  // namespace fin
