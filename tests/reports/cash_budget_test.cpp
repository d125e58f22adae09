/*
 * Tests two reports. The cash budget projects from the open month through December. The budgeted
 * cash flow compares one month's actuals with its budget. CashBudgetLines writes the whole layout
 * for the first month, then appends one amount column per later month. Each month's ending cash
 * becomes the next month's beginning cash. BudgetedCashFlowLines adds budget, variance and an F/U
 * flag beside each actual. The fixture drives ShowCashBudget over stored month files. It checks
 * which files are read, that a pending change is stored first, and that the open month's accounts
 * come back unchanged.
 */
#include "reports/cash_budget.h"

#include <gtest/gtest.h>

#include <map>

#include "ledger/month_accounts.h"
#include "ledger/save_account.h"
#include "model/accounts.h"
#include "platform/headless.h"
#include "reports/report_fixture.h"
#include "store/file_system.h"
#include "support/temp_dir.h"
#include "ui/colours.h"
#include "ui/report_heading.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {
namespace {

// An amount line: the 30-character label, then the amount text right-aligned in 11.
std::string A(const std::string& label, const std::string& amount) { return Pad(label, 30) + RightAlign(amount, 11); }
// A budgeted cash flow line: label, actual, budget, variance, flag.
std::string F(const std::string& label, const std::string& actual, const std::string& budget,
              const std::string& variance, const char* flag) {
  // Layout: a 30-column label, three 11-column amounts separated by single spaces, then the
  // two-character flag.
  return Pad(label, 30) + RightAlign(actual, 11) + " " + RightAlign(budget, 11) + " " + RightAlign(variance, 11) + flag;
}
const std::string kRule1 = Sp(30) + Rule(11);
const std::string kRule3 = Sp(30) + Rule(11) + " " + Rule(11) + " " + Rule(11);

// Accounts go into byType under their type number, in the order given, as the report reads them.
MonthAccounts Month(int month, std::initializer_list<std::pair<int, Account>> accounts) {
  MonthAccounts m;
  m.month = month;
  for (const auto& [type, a] : accounts) m.byType[static_cast<size_t>(type)].push_back(a);
  return m;
}
// An account with its budget and the month's actual.
Account Acc(const std::string& name, double budget, double actual = 0) {
  Account a;
  a.Name = Pad(name, 24);
  a.MonthlyBudget = budget;
  a.MonthBalance = actual;
  return a;
}

TEST(CashBudget, MonthsShownFromTheOpenMonthNeverPastDecember) {
  // The last month is the open month plus 3, capped at 12. So 1 gives 4, while 9 and 10 both give
  // 12.
  EXPECT_EQ(CashBudgetLastMonth(1), 4);
  EXPECT_EQ(CashBudgetLastMonth(9), 12);
  EXPECT_EQ(CashBudgetLastMonth(10), 12);
  EXPECT_EQ(CashBudgetLastMonth(12), 12);
}

TEST(CashBudget, OneMonthWithEveryGroup) {
  LedgerState st = ReportState(12);
  // The negative credit card and loan budgets are planned reductions, and the report shows them as
  // positive payments: 150.00 and 200.00.
  MonthAccounts dec = Month(12, {{kIncome, Acc("Salary", 2000)},
                                 {kExpense, Acc("Rent", 1500)},
                                 {kCreditCard, Acc("Visa", -150)},  // a planned reduction of the card's balance
                                 {kLiability, Acc("Car loan", -200)},
                                 {kBankAccount, Acc("Savings", 100)}});
  // Outflows are 1500 + 150 + 200 + 100 = 1950. Ending cash is 500 + 2000 - 1950 = 550.
  std::vector<std::string> expected{
      "Pat Doe                 ",
      "Cash Budget",
      "Period ending December 07, 2026",
      "",
      A("Beginning Cash Available", "500.00"),
      "",
      "Sources of Cash Inflows",
      "",
      A("Salary", "2000.00"),
      kRule1,
      A("Total Cash Inflows", "2000.00"),
      kRule1,
      "",
      "Sources of cash outflows",
      "",
      A("Rent", "1500.00"),
      kRule1,
      A("Total cash expenses", "1500.00"),
      kRule1,
      A("Visa", "150.00"),
      kRule1,
      A("Total payments to credit cards", "150.00"),
      kRule1,
      A("Car loan", "200.00"),
      kRule1,
      A("Total payments to other debt", "200.00"),
      kRule1,
      A("Savings", "100.00"),
      kRule1,
      A("Ttl payments to bank accounts", "100.00"),
      kRule1,
      kRule1,  // no other assets: the block still has its rules and a zero total
      A("Total payments to other assets", "0.00"),
      kRule1,
      A("Total Cash Outflows", "1950.00"),
      kRule1,
      "",
      A("Ending cash balance", "550.00"),
      Sp(30) + Rule(11, '\xCD'),
  };
  EXPECT_EQ(CashBudgetLines(st, 500, {dec}), expected);
}

TEST(CashBudget, LaterMonthsAddAColumnAndStartFromTheEndingCash) {
  // With October open, the report runs October to December, giving three columns.
  LedgerState st = ReportState(10);
  std::vector<MonthAccounts> months{
      Month(10, {{kIncome, Acc("Salary", 2000)}, {kExpense, Acc("Rent", 1500)}}),
      Month(11, {{kIncome, Acc("Salary", 2000)}, {kExpense, Acc("Rent", 1800)}}),
      Month(12, {{kIncome, Acc("Salary", 2500)}, {kExpense, Acc("Rent", 1500)}}),
  };
  // Ending cash by month: October 100 + 2000 - 1500 = 600, November 600 + 2000 - 1800 = 800,
  // December 800 + 2500 - 1500 = 1800.
  std::vector<std::string> lines = CashBudgetLines(st, 100, months);
  // The layout has 34 fixed lines plus one per account. Here that is 34 + 2, the same as for a
  // single month.
  ASSERT_EQ(lines.size(), 36u);
  // The period names the last month shown, while the day and year come from today's date,
  // 03-07-2026.
  EXPECT_EQ(lines[2], "Period ending December 07, 2026");
  // Month k's amount ends in column 41 + 12 (k - 1); the beginning cash of a
  // month is the ending cash of the one before.
  EXPECT_EQ(lines[4], A("Beginning Cash Available", "100.00") + "      600.00      800.00");
  EXPECT_EQ(lines[8], A("Salary", "2000.00") + "     2000.00     2500.00");
  EXPECT_EQ(lines[15], A("Rent", "1500.00") + "     1800.00     1500.00");
  EXPECT_EQ(lines[34], A("Ending cash balance", "600.00") + "      800.00     1800.00");
  // Rules also gain one 11-dash segment per added month.
  EXPECT_EQ(lines[9], kRule1 + " " + Rule(11) + " " + Rule(11));
  EXPECT_EQ(lines[35], Sp(30) + Rule(11, '\xCD') + " " + Rule(11, '\xCD') + " " + Rule(11, '\xCD'));
  // Lines without amounts stay as the first month wrote them.
  EXPECT_EQ(lines[6], "Sources of Cash Inflows");
  EXPECT_EQ(lines[5], "");
}

TEST(CashBudget, ALaterMonthLackingAnAccountKeepsTheColumnsInLine) {
  LedgerState st = ReportState(11);
  Account rent = Acc("Rent", 1500);
  rent.Code = "RE";
  Account food = Acc("Food", 300);
  food.Code = "FO";
  // December holds only Rent, so Food's line needs a December column of its own.
  std::vector<MonthAccounts> months{Month(11, {{kExpense, food}, {kExpense, rent}}), Month(12, {{kExpense, rent}})};
  std::vector<std::string> lines = CashBudgetLines(st, 0, months);
  ASSERT_EQ(lines.size(), 36u);
  // The missing account still gets a 0.00 in December, so every amount line has the same number of
  // columns.
  EXPECT_EQ(lines[14], A("Food", "300.00") + "        0.00");
  EXPECT_EQ(lines[15], A("Rent", "1500.00") + "     1500.00");
  // November's expense total is 300 + 1500, and December's is Rent's 1500 alone.
  EXPECT_EQ(lines[17], A("Total cash expenses", "1800.00") + "     1500.00");
}

TEST(CashBudget, BeginningCashIsTheMainCheckingBalance) {
  LedgerState st = ReportState();
  // This Put is the fixture's, with budget and month arguments.
  Put(st, kBankAccount, "Checking", "CH", 812.5, 0, 0);
  struct Case {
    const char* code;
    double cash;
  } cases[] = {{"CH", 812.5}, {"ZZ", 0}, {"G1", 0}, {"", 0}};
  for (const Case& c : cases) {
    st.settings.MainCheckingCode = c.code;
    // A match returns that account's YearToDate, here 812.5.
    EXPECT_EQ(BeginningCash(st), c.cash) << c.code;
  }
}

TEST(BudgetedCashFlows, ActualBudgetVarianceAndFlags) {
  LedgerState st = ReportState();
  // Salary at 1800 falls 200 short of its 2000 budget, which is unfavourable for an inflow. Visa's
  // -100 against -150 shows as 100 paid against 150 planned.
  MonthAccounts mar = Month(3, {{kIncome, Acc("Salary", 2000, 1800)},
                                {kExpense, Acc("Rent", 1500, 1500)},   // on budget
                                {kCreditCard, Acc("Visa", -150, -100)},  // paid off less than planned
                                {kBankAccount, Acc("Savings", 100, 50)},  // received less than budgeted
                                {kAsset, Acc("House", 0, 0)}});
  // Outflows are 1500 + 100 + 0 + 50 + 0 = 1650 actual against 1750 budget. Ending cash is 1800 -
  // 1650 = 150 against 2000 - 1750 = 250. The line where the cash budget shows beginning cash is
  // blank here.
  std::vector<std::string> expected{
      "Pat Doe                 ",
      "Cash Flows",
      "Period ending March 07, 2026",
      "",
      "",
      "Sources of Cash Inflows",
      "",
      F("Salary", "1800.00", "2000.00", "200.00", " U"),
      kRule3,
      F("Total Cash Inflows", "1800.00", "2000.00", "200.00", " U"),
      kRule3,
      "",
      "Sources of cash outflows",
      "",
      F("Rent", "1500.00", "1500.00", "0.00", " F"),
      kRule3,
      F("Total Expenditures", "1500.00", "1500.00", "0.00", " F"),
      kRule3,
      F("Visa", "100.00", "150.00", "50.00", " U"),
      kRule3,
      F("Total payments to credit cards", "100.00", "150.00", "50.00", " U"),
      kRule3,
      kRule3,
      F("Total payments to other debt", "0.00", "0.00", "0.00", " F"),
      kRule3,
      F("Savings", "50.00", "100.00", "50.00", " U"),
      kRule3,
      F("Ttl payments to bank accounts", "50.00", "100.00", "50.00", " U"),
      kRule3,
      F("House", "0.00", "0.00", "0.00", " F"),
      kRule3,
      F("Total payments to other assets", "0.00", "0.00", "0.00", " F"),
      kRule3,
      F("Total Cash Outflows", "1650.00", "1750.00", "100.00", " F"),
      kRule3,
      "",
      F("Ending cash balance", "150.00", "250.00", "100.00", " U"),
      Sp(30) + Rule(11, '\xCD') + " " + Rule(11, '\xCD') + " " + Rule(11, '\xCD'),
  };
  EXPECT_EQ(BudgetedCashFlowLines(st, mar), expected);
}

TEST(BudgetedCashFlows, DebtThatGrowsMoreThanPlannedIsUnfavourable) {
  LedgerState st = ReportState();
  // The loan was to fall by 200 and rose by 50: line and total unfavourable;
  // outflows below budget leave the ending cash short as well.
  MonthAccounts m = Month(3, {{kLiability, Acc("Loan", -200, 50)}, {kExpense, Acc("Food", 300, 250)}});
  std::vector<std::string> lines = BudgetedCashFlowLines(st, m);
  EXPECT_EQ(lines[13], F("Food", "250.00", "300.00", "50.00", " F"));
  EXPECT_EQ(lines[20], F("Loan", "-50.00", "200.00", "250.00", " U"));
  EXPECT_EQ(lines[22], F("Total payments to other debt", "-50.00", "200.00", "250.00", " U"));
  EXPECT_EQ(lines[30], F("Total Cash Outflows", "200.00", "500.00", "300.00", " F"));
  // With no inflows, ending cash is -200 actual against -500 budget, a variance of 300.
  EXPECT_EQ(lines[33], F("Ending cash balance", "-200.00", "-500.00", "300.00", " F"));
}

// A file system that counts the reads of each file.
struct CountingFileSystem : PosixFileSystem {
  std::map<std::string, int> reads;
  std::optional<std::string> Read(const std::string& path) override {
    // Only the part after the last '/' is counted. A path with no '/' gives npos + 1 = 0 and is
    // counted whole.
    ++reads[path.substr(path.find_last_of('/') + 1)];
    return PosixFileSystem::Read(path);
  }
};

struct CashBudgetFiles : ::testing::Test {
  // The members are built in declaration order. dir, fs and ui must therefore precede ds, which is
  // constructed from them.
  CashBudgetFiles() : h(DateTime{2026, 10, 7, 9, 0, 0, 0}), ui(h.platform(), st), ds(st, dir.Path(), fs, ui) {
    SetDefaultColours(st.settings);
    st.DataPath = dir.Path();
    st.DataOpen = 1;
    // With October open, the cash budget covers October, November and December.
    st.CurrentMonth = st.WorkingMonth = 10;
    st.TodayDate = "10-07-2026";
    st.settings.MainCheckingCode = "CH";
    DrawMainScreen(ui);
    // Checking's 500 year-to-date becomes the beginning cash, because MainCheckingCode names "CH".
    Add(kBankAccount, "Checking", "CH", 500, 0);
    Add(kIncome, "Salary", "SA", 0, 2000);
    Add(kExpense, "Rent", "RE", 0, 1500);
  }
  void Add(int type, const std::string& name, const std::string& code, double ytd, double budget) {
    SaveAccount(st, ds, SilentFeedback(), AccountChange::Add, type, name, code, ytd, budget);
  }
  Account& In(const std::string& code) {
    // FindAccount returns the type and slot that index st.Accounts.
    AccountRef ref = FindAccount(st, code);
    return st.Accounts[ref.type][ref.slot];
  }
  TempDir dir;
  CountingFileSystem fs;
  HeadlessPlatform h;
  LedgerState st;
  Ui ui;
  DataStore ds;
};

TEST_F(CashBudgetFiles, ReadsEachLaterMonthOnceAndKeepsTheOpenMonth) {
  // Rent's budget is raised to 1800 in November's stored accounts only.
  ChangeMonthAccounts(st, ds, 11, [](LedgerState& s) {
    AccountRef ref = FindAccount(s, "RE");
    s.Accounts[ref.type][ref.slot].MonthlyBudget = 1800;
    return true;
  });
  // A change not stored yet is stored before the report reads any file.
  In("SA").MonthlyBudget = 2100;
  st.LedgerChanged = true;
  // Clearing the counts leaves only the report's own reads.
  fs.reads.clear();

  ShowCashBudget(ui, ds);

  // Each later month's file is read once. Files outside October to December are never opened.
  EXPECT_EQ(fs.reads["NovBUD.DAT"], 1);
  EXPECT_EQ(fs.reads["DecBUD.DAT"], 1);
  EXPECT_LE(fs.reads["OctBUD.DAT"], 1);
  for (const char* other : {"JanBUD.DAT", "SepBUD.DAT"}) EXPECT_EQ(fs.reads.count(other), 0u) << other;
  // The pending change is stored, and October stays open with its own figures. November's 1800
  // does not leak into Rent.
  EXPECT_FALSE(st.LedgerChanged);
  EXPECT_EQ(st.WorkingMonth, 10);
  EXPECT_EQ(In("SA").MonthlyBudget, 2100);
  EXPECT_EQ(In("RE").MonthlyBudget, 1500);

  EXPECT_EQ(st.ReportKind, kCashBudget);
  EXPECT_EQ(st.ReportLineCount, 37);
  EXPECT_EQ(h.Row(2), Pad(" Cash Budget                       October    November    December", 80));
  // November begins at 500 + 2100 - 1500 = 1100, and December at 1100 + 2000 - 1800 = 1300. Buffer
  // lines are padded to 78.
  EXPECT_EQ(st.ReportBuffer[5], Pad(A("Beginning Cash Available", "500.00") + "     1100.00     1300.00", 78));
  EXPECT_EQ(st.ReportBuffer[9], Pad(A("Salary", "2100.00") + "     2000.00     2000.00", 78));
  EXPECT_EQ(st.ReportBuffer[16], Pad(A("Rent", "1500.00") + "     1800.00     1500.00", 78));
  EXPECT_EQ(h.RowBytes(12).substr(1, 65), A("Salary", "2100.00") + "     2000.00     2000.00");
}

TEST_F(CashBudgetFiles, BudgetedCashFlowsOfTheOpenMonthOnly) {
  In("SA").MonthBalance = 1900;
  fs.reads.clear();
  ShowBudgetedCashFlows(ui, ds);
  // This report uses only the open month already in memory and reads no file.
  EXPECT_TRUE(fs.reads.empty());
  EXPECT_EQ(st.ReportKind, kBudgetedCashFlow);
  EXPECT_EQ(h.Row(2), Pad(" Budgeted Cash Flow                October      Budget    Variance", 80));
  // The actual of 1900 against the 2000 budget gives a variance of 100, unfavourable for income.
  EXPECT_EQ(st.ReportBuffer[8], Pad(F("Salary", "1900.00", "2000.00", "100.00", " U"), 78));
}

}  // namespace
}  // namespace fin
