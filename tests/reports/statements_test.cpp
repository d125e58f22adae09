/*
 * Tests three statement producers and their Show functions. The income statement lists income and
 * expense accounts with month and year-to-date columns, then totals and net income. The net worth
 * report sums stored year-to-date balances of the balance-sheet types into assets and liabilities.
 * The budgeted income and expenses report shows actual, budget, variance and an F/U flag.
 * Statements are dated today, while the on-screen headings name the working month.
 */
#include "reports/statements.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "reports/report_fixture.h"
#include "ui/colours.h"
#include "ui/report_heading.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {
namespace {

// Rules sit under the amount columns: two starting at column 29, three with a further 2-space gap,
// and one at column 34 for net worth.
const std::string kTwoRule = Sp(29) + Rule(11) + Sp(2) + Rule(11);
const std::string kThreeRule = kTwoRule + Sp(2) + Rule(11);
const std::string kOneRule = Sp(34) + Rule(11);

std::string RA(const std::string& amount) { return RightAlign(amount, 11); }
// An income statement line: name or label, month amount, year-to-date balance.
std::string L2(const std::string& name, const std::string& a, const std::string& b) {
  // Layout: 5 spaces, a 24-column name, then 11-column amounts separated by 2 spaces.
  return Sp(5) + Pad(name, 24) + RA(a) + Sp(2) + RA(b);
}
// A budgeted income and expenses line: actual, budget, variance and flag.
std::string L3(const std::string& name, const std::string& a, const std::string& b, const std::string& v,
               const char* flag) {
  return L2(name, a, b) + Sp(2) + RA(v) + flag;
}
// A net worth line.
std::string N(const std::string& name, const std::string& a) { return Sp(5) + Pad(name, 29) + RA(a); }

TEST(IncomeStatement, SectionsTotalsAndANegativeNetIncome) {
  LedgerState st = ReportState();
  Put(st, kIncome, "Salary", "SA", 6000, 0, 2000);
  Put(st, kExpense, "Rent", "RE", 4500, 0, 1500);
  Put(st, kExpense, "Travel", "TR", 2000, 0, 900.5);
  Put(st, kBankAccount, "Checking", "CH", 99, 0, 99);  // not in this statement
  // Expenses total 1500 + 900.50 = 2400.50 for the month and 6500 for the year. Net income is 2000
  // - 2400.50 = -400.50 and 6000 - 6500 = -500.
  std::vector<std::string> expected{
      "Pat Doe                 ",
      "Income Statement",
      "Period ending March 07, 2026",
      "",
      " " + Rule(3) + " INCOME " + Rule(3),
      L2("Salary", "2000.00", "6000.00"),
      kTwoRule,
      "",
      L2("Total Income", "2000.00", "6000.00"),
      kTwoRule,
      "",
      " " + Rule(3) + " EXPENSE " + Rule(3),
      L2("Rent", "1500.00", "4500.00"),
      L2("Travel", "900.50", "2000.00"),
      kTwoRule,
      "",
      L2("Total Expense", "2400.50", "6500.00"),
      kTwoRule,
      "",
      L2("Net Income", "-400.50", "-500.00"),
      Sp(29) + Rule(11, '\xCD') + Sp(2) + Rule(11, '\xCD'),
  };
  EXPECT_EQ(IncomeStatementLines(st), expected);
}

TEST(IncomeStatement, ATypeWithoutAccountsStillHasItsRuleAndZeroTotal) {
  LedgerState st = ReportState();
  std::vector<std::string> lines = IncomeStatementLines(st);
  // The statement has 18 fixed lines, plus one per income or expense account.
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[5], kTwoRule);  // straight after the title
  EXPECT_EQ(lines[7], L2("Total Income", "0.00", "0.00"));
  EXPECT_EQ(lines[16], L2("Net Income", "0.00", "0.00"));
}

TEST(Statements, DatedTodayWhateverMonthIsOpen) {
  // January is open, but all three dates still come from today, 03-07-2026.
  LedgerState st = ReportState(/*workingMonth=*/1);
  EXPECT_EQ(IncomeStatementLines(st)[2], "Period ending March 07, 2026");
  EXPECT_EQ(NetWorthLines(st)[2], "As of March 07, 2026");
  EXPECT_EQ(ProfitBudgetLines(st)[2], "Period ending March 07, 2026");
}

TEST(NetWorth, AssetsLessLiabilitiesAsStored) {
  LedgerState st = ReportState();
  Put(st, kBankAccount, "Checking", "CH", 1200, 0, 0);
  Put(st, kAsset, "House", "HO", 1000, 0, 0);
  Put(st, kCreditCard, "Visa", "VI", 300, 0, 0);
  Put(st, kLiability, "Mortgage", "MO", 5000, 0, 0);
  Put(st, kIncome, "Salary", "SA", 700, 0, 0);  // not a balance-sheet account
  // Assets are 1200 + 1000 = 2200 and liabilities 300 + 5000 = 5300, so net worth is 2200 - 5300 =
  // -3100.
  std::vector<std::string> expected{
      "Pat Doe                 ",
      "Personal Net Worth",
      "As of March 07, 2026",
      "",
      "",
      " " + Rule(3) + " ASSETS " + Rule(3),
      "",
      N("Checking", "1200.00"),
      kOneRule,
      "",
      N("Total Bank Accounts", "1200.00"),
      kOneRule,
      "",
      N("House", "1000.00"),
      kOneRule,
      "",
      N("Total Other Assets", "1000.00"),
      kOneRule,
      "",
      N("Total Assets", "2200.00"),
      kOneRule,
      "",
      "",
      " " + Rule(3) + " LIABILITIES " + Rule(3),
      "",
      N("Visa", "300.00"),
      kOneRule,
      "",
      N("Total Credit Cards", "300.00"),
      kOneRule,
      "",
      N("Mortgage", "5000.00"),
      kOneRule,
      "",
      N("Total Other Liabilities", "5000.00"),
      kOneRule,
      "",
      N("Total Liabilities", "5300.00"),
      kOneRule,
      "",
      Sp(3) + Pad("NET WORTH", 31) + RA("-3100.00"),
      Sp(34) + Rule(11, '\xCD'),
  };
  EXPECT_EQ(NetWorthLines(st), expected);
}

TEST(NetWorth, ThirtyEightLinesPlusOnePerBalanceSheetAccount) {
  LedgerState st = ReportState();
  // The report has 38 fixed lines.
  EXPECT_EQ(NetWorthLines(st).size(), 38u);
  for (int t = 1; t <= kAccountTypes; ++t)
    for (int i = 0; i < kMaxAccountsPerType; ++i) Put(st, t, "A", "A" + std::to_string(i), 1, 0, 0);
  std::vector<std::string> lines = NetWorthLines(st);
  EXPECT_EQ(lines.size(), 198u);
  // Two asset types and two liability types, each with equal balances, cancel to 0.00.
  EXPECT_EQ(lines[lines.size() - 2], Sp(3) + Pad("NET WORTH", 31) + RA("0.00"));
}

TEST(ProfitBudget, LayoutAndTotals) {
  LedgerState st = ReportState();
  Put(st, kIncome, "Salary", "SA", 0, 2000, 1800);
  Put(st, kExpense, "Rent", "RE", 0, 1500, 1500);
  Put(st, kExpense, "Food", "FO", 0, 400, 450.25);
  // Net income is 1800 - 1950.25 = -150.25 actual against 2000 - 1900 = 100 budget, a 250.25
  // shortfall.
  std::vector<std::string> expected{
      "Pat Doe                 ",
      "Budgeted Income and Expenses",
      "Period ending March 07, 2026",
      "",
      L3("Salary", "1800.00", "2000.00", "200.00", " U"),
      kThreeRule,
      "",
      L3("Total Income", "1800.00", "2000.00", "200.00", " U"),
      kThreeRule,
      "",
      L3("Rent", "1500.00", "1500.00", "0.00", " F"),
      L3("Food", "450.25", "400.00", "50.25", " U"),
      kThreeRule,
      "",
      L3("Total Expense", "1950.25", "1900.00", "50.25", " U"),
      kThreeRule,
      "",
      L3("Net Income", "-150.25", "100.00", "250.25", " U"),
      kTwoRule.substr(0, 29) + Rule(11, '\xCD') + Sp(2) + Rule(11, '\xCD') + Sp(2) + Rule(11, '\xCD'),
  };
  EXPECT_EQ(ProfitBudgetLines(st), expected);
}

// Flags of single lines: income is unfavourable below its budget, expense above it.
TEST(ProfitBudget, FlagDirections) {
  struct Case {
    int type;
    double budget, actual;
    const char* flag;
  } cases[] = {
      {kIncome, 100, 100, " F"},  {kIncome, 100, 99.99, " U"},  {kIncome, 100, 120, " F"},
      {kExpense, 100, 100, " F"}, {kExpense, 100, 100.01, " U"}, {kExpense, 100, 80, " F"},
      // Sums that differ from the budget only below a cent show 0.00 and are on budget.
      {kExpense, 0.3, 0.1 + 0.2, " F"}, {kIncome, 0.1 + 0.2, 0.3, " F"},
  };
  for (const Case& c : cases) {
    LedgerState st = ReportState();
    Put(st, c.type, "X", "XX", 0, c.budget, c.actual);
    std::vector<std::string> lines = ProfitBudgetLines(st);
    // The first income line is index 4, and the first expense line is index 9 when there is no
    // income account. The type's total is 3 lines later, with its flag at column 66.
    int line = c.type == kIncome ? 4 : 9;
    EXPECT_EQ(lines[static_cast<size_t>(line)].substr(66), c.flag) << c.type << " " << c.budget << " " << c.actual;
    EXPECT_EQ(lines[static_cast<size_t>(line + 3)].substr(66), c.flag) << "total";
  }
}

TEST(Statements, ShownUnderTheirHeadingsWithTheOpenMonth) {
  HeadlessPlatform h;
  LedgerState st = ReportState(/*workingMonth=*/2);
  SetDefaultColours(st.settings);
  Ui ui(h.platform(), st);
  DrawMainScreen(ui);
  Put(st, kIncome, "Salary", "SA", 6000, 2100, 2000);
  ShowIncomeStatement(ui);
  EXPECT_EQ(st.ReportKind, kIncomeStatement);
  // 18 fixed lines plus the one income account.
  EXPECT_EQ(st.ReportLineCount, 19);
  // The on-screen heading names the working month, February, not today's month.
  EXPECT_EQ(h.Row(2), Pad(" Income and Expenses             February        Y-T-D", 80));
  EXPECT_EQ(h.RowBytes(9).substr(1, 53), L2("Salary", "2000.00", "6000.00"));
  ShowProfitBudget(ui);
  EXPECT_EQ(st.ReportKind, kProfitBudget);
  EXPECT_EQ(h.Row(2), Pad(" Budgeted Income and Expense     February       Budget     Variance", 80));
  EXPECT_EQ(h.RowBytes(8).substr(1, 68), L3("Salary", "2000.00", "2100.00", "100.00", " U"));
  ShowNetWorth(ui);
  EXPECT_EQ(st.ReportKind, kNetWorth);
  // Salary is not a balance-sheet account, so only the 38 fixed lines remain.
  EXPECT_EQ(st.ReportLineCount, 38);
  EXPECT_EQ(h.Row(2), Pad(" Personal Net Worth", 80));
}

}  // namespace
}  // namespace fin
