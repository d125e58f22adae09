/*
 * Builds a demonstration data directory with CreateDemoYear or the demo command and reads it back
 * month by month through Month. The tests check the stored date, which months hold transactions
 * and which are cleared, a budget, a reminder's pattern and the tax line ties. They also check the
 * command's exit codes. When hledger is installed, the account balances list is cross-checked
 * against it.
 */
#include "ledger/demo_year.h"

#include <ctime>
#include <sstream>

#include "hledger_check.h"
#include "ledger_fixture.h"
#include "reports/account_balances.h"

namespace fin {
namespace {

// Reads month m of a data directory into a fresh state.
LedgerState Month(const std::string& path, int month, int currentMonth) {
  LedgerState st;
  st.DataPath = path;
  st.DataOpen = 1;
  st.CurrentMonth = currentMonth;
  st.WorkingMonth = month;
  // A store over a fresh state, so each call sees only what the files hold. The person and
  // reminder data sets are read besides the month data.
  DataStore ds(st, path, RealFileSystem(), SilentFeedback());
  ds.LoadMonthData();
  ds.ReadDataSet(DataSet::Person);
  ds.ReadDataSet(DataSet::Remind);
  return st;
}

TEST(DemoYear, AYearUpToTheGivenDateThroughTheProgramsOwnOperations) {
  TempDir dir;
  // The year runs to September 17th, 2026, which LAST.DAT must hold in month-day-year form.
  CreateDemoYear(dir.Path(), 2026, 9, 17);
  EXPECT_EQ(dir.Read("LAST.DAT"), "09-17-2026");

  LedgerState sep = Month(dir.Path(), 9, 9);
  for (int t = 1; t <= 6; ++t) EXPECT_GT(sep.AccountCount[t], 0) << t;
  EXPECT_EQ(Trim(sep.NameAndAddress[1]), "Pat and Sam Example");
  ASSERT_GT(sep.TransactionCount, 10);
  for (int i = 1; i <= sep.TransactionCount; ++i) {
    // Columns 5 and 6 hold the day, which must not pass the 17th; column 1 is the clearing mark,
    // blank in September.
    EXPECT_LE(ParseNumber(Columns(sep.Transactions[i], 5, 2)), 17) << sep.Transactions[i];
    EXPECT_EQ(Columns(sep.Transactions[i], 1, 1), " ");  // this month's statement has not come
  }
  // October lies past the given date, so its file holds no transactions.
  EXPECT_EQ(Month(dir.Path(), 10, 9).TransactionCount, 0);
  // Earlier months are reconciled; budgets stand in every month.
  LedgerState jul = Month(dir.Path(), 7, 9);
  EXPECT_EQ(Columns(jul.Transactions[1], 1, 1), "C");
  AccountRef gr = FindAccount(jul, "GR");
  EXPECT_DOUBLE_EQ(jul.Accounts[gr.type][gr.slot].MonthlyBudget, 450);
  // July's year-to-date figure exceeds July's own balance, so earlier months fed it.
  EXPECT_GT(jul.Accounts[gr.type][gr.slot].YearToDate, jul.Accounts[gr.type][gr.slot].MonthBalance);
  // The rent reminder is paid for January to September and due from October.
  bool rent = false;
  for (int i = 1; i <= sep.ReminderCount; ++i)
    if (Trim(Columns(sep.Reminders[i], 1, 24)) == "Rent") {
      rent = true;
      // Twelve characters from column 31, one per month: nine P for January to September, then
      // three X.
      EXPECT_EQ(Columns(sep.Reminders[i], 31, 12), "PPPPPPPPPXXX");
    }
  EXPECT_TRUE(rent);

  if (HledgerInstalled()) ExpectListAgreesWithHledger(AccountBalanceLines(sep), dir.Path());
}

TEST(DemoYear, ACommandThatFollowsTheSystemDateAndNeverOverwritesData) {
  TempDir dir;
  std::string target = dir.File("demo");
  std::ostringstream out, err;
  // The command exits 0 on success. It exits 1 when the directory already holds data, leaving its
  // files unchanged, and 2 with the usage text when no directory is given.
  EXPECT_EQ(RunDemoCommand({target}, out, err), 0) << err.str();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char today[16];
  // The expected date is today's local date in the same month-day-year form.
  std::strftime(today, sizeof today, "%m-%d-%Y", &local);
  std::ifstream last(target + "/LAST.DAT", std::ios::binary);
  std::string date((std::istreambuf_iterator<char>(last)), std::istreambuf_iterator<char>());
  EXPECT_EQ(date, today);

  std::string before = dir.Read("demo/JanBUD.DAT");
  std::ostringstream out2, err2;
  EXPECT_EQ(RunDemoCommand({target}, out2, err2), 1);
  EXPECT_NE(err2.str().find("already holds data"), std::string::npos);
  EXPECT_EQ(dir.Read("demo/JanBUD.DAT"), before);

  std::ostringstream out3, err3;
  EXPECT_EQ(RunDemoCommand({}, out3, err3), 2);
  EXPECT_NE(err3.str().find("usage: finorama demo DIR"), std::string::npos);
}

// The tax lines hold the household's wages and interest as income and its
// medical costs and gifts as deductions.
TEST(DemoYear, TiesTheSalaryToTheWageLineAndTheDeductibleCostsToDeductions) {
  TempDir dir;
  CreateDemoYear(dir.Path(), 2026, 12, 31);
  LedgerState st = Month(dir.Path(), 12, 12);
  DataStore(st, dir.Path(), RealFileSystem(), SilentFeedback()).ReadDataSet(DataSet::Taxid);
  // Tax line numbers paired with the account codes tied to them.
  const std::pair<int, const char*> ties[] = {{1, "SA"}, {3, "II"}, {21, "MD"}, {29, "GC"}};
  for (const auto& [line, code] : ties) EXPECT_EQ(st.TaxIdCodes[line], code) << line;
  AccountRef salary = FindAccount(st, "SA");
  EXPECT_EQ(salary.type, kIncome);
  EXPECT_GT(st.Accounts[salary.type][salary.slot].YearToDate, 40000);
  // No expense is counted as income.
  for (int line = 1; line <= 14; ++line) {
    std::string code = st.TaxIdCodes[line];
    // Lines whose code is blank or begins with a NUL character are skipped.
    if (Trim(code).empty() || code[0] == '\0') continue;
    EXPECT_EQ(FindAccount(st, code).type, kIncome) << line;
  }
}

}  // namespace
}  // namespace fin
