/*
 * Tests the account balances report. AccountBalanceLines turns the ledger state into one
 * fixed-width line per account: the padded name, the type name, the code, the year-to-date figure
 * and the month balance. The types appear in a fixed list order. ShowAccountBalances puts those
 * lines under a heading that names the working month, and records the report kind and line count
 * in the state.
 */
#include "reports/account_balances.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "ui/colours.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {
namespace {

// Pre-increments the type's count, so slots are filled from 1. The name is padded to the 24
// columns the report prints.
void Put(LedgerState& st, int type, const char* name, const char* code, double ytd, double month) {
  int slot = ++st.AccountCount[type];
  st.Accounts[type][slot].Name = std::string(name) + std::string(24 - std::string(name).size(), ' ');
  st.Accounts[type][slot].Code = code;
  st.Accounts[type][slot].YearToDate = ytd;
  st.Accounts[type][slot].MonthBalance = month;
}

TEST(AccountBalances, TypesInListOrderWithTheirColumns) {
  LedgerState st;
  // Each figure identifies its type, so the expected lines show the order. Type t gets ytd t ×
  // 100.5 and month -t; for example, type 5 gets 502.50 and -5.00.
  for (int t = 1; t <= 6; ++t) Put(st, t, AccountTypeName(t), std::string(AccountTypeCode(t)).substr(0, 2).c_str(), t * 100.5, -t);
  std::vector<std::string> lines = AccountBalanceLines(st);
  ASSERT_EQ(lines.size(), 6u);
  // The expected order is types 1, 2, 5, 6, 3, 4: bank accounts and assets come before credit
  // cards and liabilities.
  EXPECT_EQ(lines[0], "Income                   Income       IN     100.50      -1.00");
  EXPECT_EQ(lines[1], "Expense                  Expense      EX     201.00      -2.00");
  EXPECT_EQ(lines[2], "Bank Account             Bank Account BA     502.50      -5.00");
  EXPECT_EQ(lines[3], "Asset                    Asset        AS     603.00      -6.00");
  EXPECT_EQ(lines[4], "Credit Card              Credit Card  CR     301.50      -3.00");
  EXPECT_EQ(lines[5], "Liability                Liability    LI     402.00      -4.00");
}

TEST(AccountBalances, ShownUnderItsHeadingAndEmptyWithoutAccounts) {
  HeadlessPlatform h;
  LedgerState st;
  SetDefaultColours(st.settings);
  st.WorkingMonth = 3;
  Ui ui(h.platform(), st);
  DrawMainScreen(ui);
  ShowAccountBalances(ui);
  EXPECT_EQ(st.ReportKind, kAccountBalances);
  // With no accounts, the kind is still set and the count stays 0.
  EXPECT_EQ(st.ReportLineCount, 0);
  Put(st, kBankAccount, "Checking", "CH", 12.5, 2);
  ShowAccountBalances(ui);
  EXPECT_EQ(st.ReportLineCount, 1);
  // WorkingMonth 3 puts "March" over the month column, and the heading row fills 80 columns.
  EXPECT_EQ(h.Row(2), " Account Name             Type       Code      Y-T-D      March" + std::string(17, ' '));
  // The first report line appears on screen row 4, read from column 1.
  EXPECT_EQ(h.RowBytes(4).substr(1, 62), "Checking                 Bank Account CH      12.50       2.00");
}

// Two payments of 9999999.99 from one account: its balance cannot be shown in
// 11 characters; the columns keep their places and the figure is kept as it is.
TEST(AccountBalances, AFigureBeyondTheColumnShowsTheMarkerInItsPlace) {
  LedgerState st;
  // -19999999.98 needs 12 characters, which is one more than the 11-character field.
  Put(st, kBankAccount, "Checking Account", "CH", -19999999.98, -19999999.98);
  std::vector<std::string> lines = AccountBalanceLines(st);
  ASSERT_EQ(lines.size(), 1u);
  // Each field becomes a space and ten asterisks, still 11 wide, so the following column does not
  // shift.
  EXPECT_EQ(lines[0], "Checking Account         Bank Account CH ********** **********");
  EXPECT_EQ(st.Accounts[kBankAccount][1].YearToDate, -19999999.98);
}

}  // namespace
}  // namespace fin
