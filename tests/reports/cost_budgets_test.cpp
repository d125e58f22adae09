/*
 * Tests the cost budget report. CostBudgetBlock builds an 18-line block for one account from a
 * table of monthly actuals (row 1) and budgets (row 2). The block holds a title, twelve month rows
 * with variance and an F/U flag, rules, a total and a closing blank line. PushCostBudgetBlock
 * stacks blocks in the report viewer, newest first, up to 20. The 21st push starts over, and a
 * report of another kind on screen is cleared first.
 */
#include "reports/cost_budgets.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "reports/report_fixture.h"
#include "ui/colours.h"
#include "ui/report_heading.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {
namespace {

using Table = Indexed<Indexed<double, 12>, 2>;

// Both rows are indexed from 1, and months run 1 to 12.
Table Flat(double actual, double budget) {
  Table t;
  for (int m = 1; m <= 12; ++m) {
    t[1][m] = actual;
    t[2][m] = budget;
  }
  return t;
}

TEST(CostBudgetBlock, EighteenLinesUnderTheColumns) {
  Table t = Flat(100, 100);
  t[1][12] = 160;  // December over budget
  t[1][1] = 40;    // January under it
  // The name's leading spaces are trimmed in the title line.
  std::vector<std::string> block = CostBudgetBlock(Pad("  Groceries", 24), kExpense, t);
  ASSERT_EQ(block.size(), 18u);
  EXPECT_EQ(block[0], Rule(3) + " Groceries " + Rule(3));
  EXPECT_EQ(block[1], "");
  // An expense at 40 against 100 is 60 under budget, which is favourable.
  EXPECT_EQ(block[2], "              January      40.00      100.00       60.00 F");
  EXPECT_EQ(block[3], "             February     100.00      100.00        0.00 F");
  EXPECT_EQ(block[13], "             December     160.00      100.00       60.00 U");
  EXPECT_EQ(block[14], Sp(21) + Rule(11) + " " + Rule(11) + " " + Rule(11));
  // The total's flag comes from the two sums only: December's U does not mark it.
  EXPECT_EQ(block[15], "                Total    1200.00     1200.00        0.00 F");
  EXPECT_EQ(block[16], Sp(21) + Rule(11, '\xCD') + " " + Rule(11, '\xCD') + " " + Rule(11, '\xCD'));
  EXPECT_EQ(block[17], "");
}

TEST(CostBudgetBlock, FlagDirectionByType) {
  struct Case {
    int type;
    double actual, budget;
    const char* flag;
  } cases[] = {
      {kIncome, 50, 50, " F"},       {kIncome, 49.99, 50, " U"},    {kBankAccount, 40, 50, " U"},
      {kAsset, 60, 50, " F"},        {kExpense, 50.01, 50, " U"},   {kExpense, 50, 50, " F"},
      {kCreditCard, 70, 50, " U"},   {kLiability, 30, 50, " F"},
  };
  // Income, bank accounts and assets are unfavourable below budget. Expenses and credit cards are
  // unfavourable above it, and liabilities are favourable below it. The flag starts at column 56.
  for (const Case& c : cases) {
    std::vector<std::string> block = CostBudgetBlock("X", c.type, Flat(c.actual, c.budget));
    EXPECT_EQ(block[2].substr(56), c.flag) << c.type << " " << c.actual;
    EXPECT_EQ(block[15].substr(56), c.flag) << c.type << " total";
  }
}

struct Viewer : ::testing::Test {
  Viewer() : ui(h.platform(), st) {
    SetDefaultColours(st.settings);
    DrawMainScreen(ui);
  }
  void Push(const std::string& name) {
    PushCostBudgetBlock(ui, CostBudgetBlock(name, kExpense, Flat(1, 1)));
  }
  HeadlessPlatform h;
  LedgerState st;
  Ui ui;
};

TEST_F(Viewer, BlocksStackWithTheLatestOnTop) {
  Push("First");
  EXPECT_EQ(st.ReportKind, kCostBudgets);
  EXPECT_EQ(h.Row(2), Pad(" Cost Budget               Actual      Budget    Variance", 80));
  // A top line other than 1 shows whether the next pushes keep the viewer's position.
  st.ReportTopLine = 5;
  h.ClearTones();
  Push("Second");
  Push("Third");
  // Three blocks of 18 lines each.
  EXPECT_EQ(st.ReportLineCount, 54);
  EXPECT_EQ(st.ReportTopLine, 5);          // the viewer stays where it was
  EXPECT_TRUE(h.Tones().empty());          // no new report was started
  EXPECT_EQ(st.ReportBuffer[1].substr(0, 10), Rule(3) + " Third ");
  EXPECT_EQ(st.ReportBuffer[19].substr(0, 11), Rule(3) + " Second ");
  EXPECT_EQ(st.ReportBuffer[37].substr(0, 10), Rule(3) + " First ");
}

TEST_F(Viewer, TwentyBlocksFitAndTheNextStartsAgain) {
  for (int i = 1; i <= 20; ++i) Push("Block" + std::to_string(i));
  // Twenty blocks fill 360 lines, and the oldest starts at 19 × 18 + 1 = 343.
  EXPECT_EQ(st.ReportLineCount, 360);
  EXPECT_EQ(st.ReportBuffer[343].substr(0, 11), Rule(3) + " Block1 ");
  Push("Fresh");
  // The 21st push starts fresh: the count drops to 18 and the top line resets to 1.
  EXPECT_EQ(st.ReportLineCount, 18);
  EXPECT_EQ(st.ReportTopLine, 1);
  EXPECT_EQ(st.ReportBuffer[1].substr(0, 10), Rule(3) + " Fresh ");
  EXPECT_EQ(st.ReportBuffer[19], "");  // the old blocks are gone, not merely hidden
}

TEST_F(Viewer, AnotherKindOnScreenIsReplaced) {
  StartReport(ui, kNetWorth);
  // A stale count and line stand for the net worth report already on screen.
  st.ReportLineCount = 38;
  st.ReportBuffer[30] = "old";
  Push("Only");
  EXPECT_EQ(st.ReportLineCount, 18);
  EXPECT_EQ(st.ReportBuffer[30], "");
}

}  // namespace
}  // namespace fin
