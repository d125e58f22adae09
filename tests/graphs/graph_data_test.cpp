/*
 * Checks the builders that turn ledger tables into titled graph series. GraphTitleOfKind maps a
 * kind number to a title. FillMonthGraph pulls each month's LedgerState through a callback and
 * sums that month's accounts. FillDistribution ranks one type's accounts, FillSelectedAccount runs
 * a two-row month table into totals, and FillDemo draws its values from a seeded clock. The tests
 * read GraphData's series and positions with indices starting at 1, and each test builds its own
 * ledger with Put, so no state is shared between them.
 */
#include "graphs/graph_data.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/headless.h"

namespace fin {

namespace {

// Stores one account in a 1-based slot of a type; its name is "Account " plus the code, and budget
// and month value default to zero.
void Put(LedgerState& st, int type, int slot, const char* code, double ytd, double budget = 0, double month = 0) {
  // The count is raised to the highest slot written, not incremented, so refilling a slot or
  // filling slots out of order never counts an account twice.
  st.AccountCount[type] = std::max(st.AccountCount[type], slot);
  st.Accounts[type][slot] = Account{"Account " + std::string(code), code, ytd, budget, month};
}

}  // namespace

// Kind numbers map to fixed upper-case titles; the distribution test below passes 8 and 12
// directly and expects these same titles.
TEST(GraphData, TitlesOfTheKinds) {
  EXPECT_EQ(GraphTitleOfKind(1), "INCOME ACCOUNTS");
  EXPECT_EQ(GraphTitleOfKind(6), "ASSET ACCOUNTS");
  EXPECT_EQ(GraphTitleOfKind(8), "EXPENSES DISTRIBUTION");
  EXPECT_EQ(GraphTitleOfKind(12), "ASSETS DISTRIBUTION");
  EXPECT_EQ(GraphTitleOfKind(13), "NET WORTH");
  EXPECT_EQ(GraphTitleOfKind(14), "INCOME AND EXPENSES");
  EXPECT_EQ(GraphTitleOfKind(16), "BAR GRAPH DEMO");
}

TEST(GraphData, MonthGraphsSumEachMonthsAccounts) {
  // Month m's tables: bank accounts m and 10m, an asset 100, a card 1, a
  // liability 2, income m, expense 3.
  std::map<int, LedgerState> months;
  // The balances grow with m, so each position's value shows which month's table was read; B2 is
  // ten times B1, so a sum shows which bank accounts it took in.
  for (int m = 1; m <= 12; ++m) {
    LedgerState& st = months[m];
    Put(st, kBankAccount, 1, "B1", m, 5, m + 0.5);
    Put(st, kBankAccount, 2, "B2", 10 * m, 5, 1);
    Put(st, kAsset, 1, "AS", 100);
    Put(st, kCreditCard, 1, "CC", 1);
    Put(st, kLiability, 1, "LI", 2);
    Put(st, kIncome, 1, "IN", m, 0, 2 * m);
    Put(st, kExpense, 1, "EX", 3, 0, 1);
  }
  // FillMonthGraph sees a month only through this callback; the map's operator[] would insert an
  // empty LedgerState for any month outside 1 to 12.
  GraphMonthAccounts month = [&](int m) -> const LedgerState& { return months[m]; };
  GraphParameters p;
  // The open month's counts limit how many slots of each type are summed in every month, whatever
  // that month's own AccountCount says.
  Indexed<int, kAccountTypes> openCount = months[1].AccountCount;

  GraphData g;
  FillMonthGraph(g, kBankAccount, p, openCount, month);
  EXPECT_EQ(g.GraphTitle, "BANK ACCOUNTS");
  // With default parameters the graph runs January to December, one position per month.
  ASSERT_EQ(g.PositionCount, 12);
  EXPECT_EQ(g.SeriesCount, 3);
  EXPECT_EQ(g.SeriesNames[2], "BUDGET");
  EXPECT_EQ(g.PositionLabels[1], "Jan");
  EXPECT_EQ(g.PositionLabels[12], "Dec");
  EXPECT_FLOAT_EQ(g.SeriesValues[1][3], 4.5f);  // month balances 3.5 + 1
  // The budget series adds both budgets: 5 + 5 = 10.
  EXPECT_FLOAT_EQ(g.SeriesValues[2][3], 10);
  // The year-to-date series for March adds B1's 3 and B2's 30, giving 33.
  EXPECT_FLOAT_EQ(g.SeriesValues[3][3], 33);

  // Only as many accounts as the open month had are summed.
  openCount[kBankAccount] = 1;
  FillMonthGraph(g, kBankAccount, p, openCount, month);
  // With the bank count at 1, only B1's year-to-date 3 is summed.
  EXPECT_FLOAT_EQ(g.SeriesValues[3][3], 3);

  // Starting in November leaves 12 - 11 + 1 = 2 positions.
  p.StartingMonth = 11;
  FillMonthGraph(g, kNetWorthGraph, p, openCount, month);
  ASSERT_EQ(g.PositionCount, 2);
  EXPECT_EQ(g.SeriesCount, 1);
  EXPECT_EQ(g.PositionLabels[1], "Nov");
  // The expected value keeps B2's 110 even though the bank count is now 1: banks 11 + 110, plus
  // the asset's 100, less the card's 1 and the liability's 2, gives 218.
  EXPECT_FLOAT_EQ(g.SeriesValues[1][1], 11 + 110 + 100 - 1 - 2);

  FillMonthGraph(g, kIncomeExpensesGraph, p, openCount, month);
  EXPECT_EQ(g.SeriesCount, 2);
  // Position 2 is December. Series 1 pairs income's month value 2 * 12 = 24 with the expense's
  // month value 1, and series 2 pairs the year-to-date values 12 and 3.
  EXPECT_FLOAT_EQ(g.SeriesValues[1][2], 24 - 1);
  EXPECT_FLOAT_EQ(g.SeriesValues[2][2], 12 - 3);
}

TEST(GraphData, DistributionIsLargestFirstWithTiesInAccountOrder) {
  LedgerState st;
  Put(st, kExpense, 1, "AA", 10);
  Put(st, kExpense, 2, "BB", 30);
  Put(st, kExpense, 3, "CC", 10);
  Put(st, kExpense, 4, "DD", -5);
  GraphData g;
  // Kind 8 ranks the expense accounts by their year-to-date balance.
  FillDistribution(g, 8, st);
  EXPECT_EQ(g.GraphTitle, "EXPENSES DISTRIBUTION");
  EXPECT_EQ(g.SeriesNames[1], "Y-T-D");
  ASSERT_EQ(g.PositionCount, 4);
  // BB's 30 comes first, AA and CC tie at 10 and keep their slot order, and DD's -5 is placed last
  // rather than dropped.
  EXPECT_EQ(g.PositionLabels[1] + g.PositionLabels[2] + g.PositionLabels[3] + g.PositionLabels[4], "BBAACCDD");
  EXPECT_FLOAT_EQ(g.SeriesValues[1][4], -5);

  // Every one of the 40 accounts a type can have gets a position; none is an empty type.
  for (int i = 1; i <= kMaxAccountsPerType; ++i) Put(st, kAsset, i, "AS", i);
  // Filling all 40 asset slots gives 40 positions, the most one type can have.
  FillDistribution(g, 12, st);
  EXPECT_EQ(g.PositionCount, 40);
  // Kind 9 finds nothing in this ledger and yields zero positions rather than failing.
  FillDistribution(g, 9, st);
  EXPECT_EQ(g.PositionCount, 0);
}

TEST(GraphData, SelectedAccountRunsTheActualsFromTheStartingMonth) {
  // Row 1 holds month actuals 1 to 12 and row 2 a flat 100 each month, both indexed from 1.
  Indexed<Indexed<double, 12>, 2> table;
  for (int m = 1; m <= 12; ++m) {
    table[1][m] = m;
    table[2][m] = 100;
  }
  GraphParameters p;
  p.StartingMonth = 3;
  p.EndingMonth = 5;
  GraphData g;
  // The padded name becomes the title exactly as given, trailing spaces included.
  FillSelectedAccount(g, "Groceries               ", table, p);
  EXPECT_EQ(g.GraphTitle, "Groceries               ");
  // March through May inclusive is 5 - 3 + 1 = 3 positions.
  ASSERT_EQ(g.PositionCount, 3);
  EXPECT_EQ(g.PositionLabels[1], "Mar");
  EXPECT_FLOAT_EQ(g.SeriesValues[3][1], 3);  // March alone
  // Series 3 runs the actuals: 3 + 4 + 5 = 12 by May.
  EXPECT_FLOAT_EQ(g.SeriesValues[3][3], 12);
  // Series 2 carries row 2's month value unchanged, here April's 100.
  EXPECT_FLOAT_EQ(g.SeriesValues[2][2], 100);
}

TEST(GraphData, DemoNumbersComeFromTheClock) {
  HeadlessPlatform h(DateTime{2026, 1, 1, 1, 0, 0, 0});  // 3600 seconds after midnight
  h.clock().Seed(7);
  // A second clock with the same time and seed replays the first random draw FillDemo used, so the
  // expected values are computed here rather than fixed in the test.
  FakeClock check(DateTime{2026, 1, 1, 1, 0, 0, 0});
  check.Seed(7);
  GraphParameters p;
  p.StartingMonth = 4;
  GraphData g;
  FillDemo(g, p, h.clock());
  EXPECT_EQ(g.SeriesCount, 2);
  EXPECT_EQ(g.SeriesNames[1], "RANDOM");
  EXPECT_EQ(g.SeriesNames[2], "SAMPLE");
  // Starting in April leaves 12 - 4 + 1 = 9 positions.
  ASSERT_EQ(g.PositionCount, 9);
  EXPECT_EQ(g.PositionLabels[1], "Apr");
  double r = check.Random();
  EXPECT_FLOAT_EQ(g.SeriesValues[1][1], static_cast<float>(r * r * 3600));
  // The sample series is derived from the random one: twice its value, less the same 3600.
  EXPECT_FLOAT_EQ(g.SeriesValues[2][1], static_cast<float>(2 * g.SeriesValues[1][1] - 3600.0));
}

}  // namespace fin
