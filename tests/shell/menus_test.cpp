/*
 * Checks the texts that menus, list hints and delete questions are built from a LedgerState, and
 * how the program directory and report file name are chosen. Each menu item is one hot-digit
 * character, a digit or a space, followed by its label. The tests fill the state's tables directly
 * and leave slot 0 unused.
 */
#include "shell/menus.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "shell/program_dir.h"
#include "shell/report_output.h"
#include "store/file_problems.h"
#include "store/transaction_file.h"
#include "support/temp_dir.h"
#include "ui/prompts.h"

namespace fin {
namespace {

// Pre-increments the type's count so the first account lands in slot 1, and pads the name to 24
// columns as the expected items are padded.
void Add(LedgerState& st, int type, const std::string& name) {
  int slot = ++st.AccountCount[type];
  st.Accounts[type][slot].Name = Pad(name, 24);
}

TEST(TransactionsMenu, HotDigitsByTheNamesFirstFourLetters) {
  LedgerState st;
  for (const char* n : {"Checking 2", "Savings", "My Bank", "Cash box", "Ira Fund", "Iran Trip"}) Add(st, kBankAccount, n);
  Add(st, kCreditCard, "Visa Gold");
  Add(st, kIncome, "Salary");
  // Bank accounts come first, then the card, then the income account with no digit, then a
  // separator and the reconcile item. The digit is a position within the first four letters of the
  // name, or a space: "Cash box" gets 4 and "My Bank" gets none.
  std::vector<std::string> items = TransactionsMenuItems(st);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items[0], "1" + Pad("Checking 2", 24));
  EXPECT_EQ(items[1], "1" + Pad("Savings", 24));
  EXPECT_EQ(items[2], " " + Pad("My Bank", 24));
  EXPECT_EQ(items[3], "4" + Pad("Cash box", 24));
  EXPECT_EQ(items[4], "1" + Pad("Ira Fund", 24)) << "\"IRA \" upper-cased";
  EXPECT_EQ(items[5], " " + Pad("Iran Trip", 24));
  EXPECT_EQ(items[6], "1" + Pad("Visa Gold", 24));
  EXPECT_EQ(items[7], " " + Pad("Salary", 24));
  EXPECT_TRUE(IsSeparatorItem(items[8]));
  EXPECT_EQ(items[9], "1Reconcile Account...");
}

TEST(TransactionsMenu, WithoutBankAccountsOrCardsTheIncomeAccountsAndReconcile) {
  LedgerState st;
  Add(st, kIncome, "Misc Income");
  Add(st, kExpense, "Misc Expense");
  // The income account is still listed and the expense account is not, and with no bank accounts
  // or cards AccountMenuItems offers nothing.
  std::vector<std::string> items = TransactionsMenuItems(st);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], " " + Pad("Misc Income", 24));
  EXPECT_TRUE(IsSeparatorItem(items[1]));
  EXPECT_TRUE(AccountMenuItems(st).empty());
}

TEST(Menus, MonthHotDigits) {
  std::vector<std::string> months = MonthMenuItems();
  ASSERT_EQ(months.size(), 12u);
  EXPECT_EQ(months[0], "1January");
  EXPECT_EQ(months[4], "3May");
  EXPECT_EQ(months[5], "2June");
  EXPECT_EQ(months[6], "3July");
  EXPECT_EQ(months[7], "3August");
  // "Print..." stays item 11, which the error handler knows it by.
  ASSERT_EQ(FileMenuItems().size(), 20u);
  EXPECT_EQ(FileMenuItems()[10], "1Print...");
  EXPECT_EQ(FileMenuItems()[kUndoItem - 1], "1Undo");
  EXPECT_EQ(FileMenuItems("delete Rent 500.00, 04-01", "")[kUndoItem - 1], "1Undo: delete Rent 500.00, 04-01");
  // An 80-character description is cut to 46 characters plus "...", which leaves a 55-character
  // label after the hot digit.
  EXPECT_EQ(FileMenuItems("", std::string(80, 'x'))[kRedoItem - 1], "1Redo: " + std::string(46, 'x') + "...");
  EXPECT_EQ(FileMenuItems().back(), "2Exit");
  EXPECT_EQ(ReportsMenuItems().size(), 11u);
}

TEST(Menus, HintsByKind) {
  LedgerState st;
  st.WorkingMonth = 4;
  st.ReportKind = kPaymentReminders;
  // The second argument is the list total, so with WorkingMonth 4 and 12.5 the reminders hint
  // names April and shows 12.50.
  EXPECT_EQ(HintForKind(st, 12.5).text, "Press F1 to edit or delete.  Total Bills due in April is 12.50");
  st.ReportKind = kClearingList;
  st.BankBalance = 100;
  // A clearing list whose total is 0 gets the all-cleared text with the bank balance, tone 1396
  // and no editing.
  ListHint empty = HintForKind(st, 0);
  EXPECT_EQ(empty.text, "All transactions have been cleared in April      Bank Balance :     100.00");
  EXPECT_EQ(empty.tone, 1396);
  EXPECT_EQ(empty.editable, 0);
  st.ReportKind = kLoanSchedule;
  EXPECT_EQ(HintForKind(st, 0).text, kMenuHint);
  st.ReportKind = kTransactionList;
  EXPECT_EQ(HintForKind(st, 0).editable, 1);
}

TEST(ReportFile, NamesOfTheCurrentDirectoryOnly) {
  // Blanks around the name are trimmed and .PRN is added. An empty or blank name, a separator of
  // either kind, a drive colon, a wildcard, a quote or a dot name gives "".
  EXPECT_EQ(ReportFileName("  budget  "), "budget.PRN");
  for (const char* bad : {"", "   ", "a/b", "..\\x", "c:x", "a?b", "a\"b", ".", ".."}) EXPECT_EQ(ReportFileName(bad), "") << bad;
}

TEST(ProgramDirectory, HomeSettingThenCurrentThenTheUsersOwn) {
  TempDir cwd, shipped, user;
  shipped.Write("FINORAMA.SET", "x");
  shipped.Write("FINORAMA.HLP", "help");
  // A given home setting wins. Otherwise the current directory is chosen if it holds FINORAMA.SET,
  // then the user's .finorama when a shipped directory is given, and the current directory when
  // none is given.
  EXPECT_EQ(ChooseProgramDirectory("/opt/fin", cwd.Path(), shipped.Path(), user.Path().c_str()), "/opt/fin");
  std::string own = ChooseProgramDirectory(nullptr, cwd.Path(), shipped.Path(), user.Path().c_str());
  EXPECT_EQ(own, user.Path() + "/.finorama");
  EXPECT_EQ(ChooseProgramDirectory(nullptr, cwd.Path(), "", user.Path().c_str()), cwd.Path());
  cwd.Write("FINORAMA.SET", "mine");
  EXPECT_EQ(ChooseProgramDirectory(nullptr, cwd.Path(), shipped.Path(), user.Path().c_str()), cwd.Path());

  user.Write("dummy", "");
  // The shipped FINORAMA.SET is copied into the user's directory only where none exists yet, so
  // the second call keeps the edited copy.
  PrepareProgramDirectory(own, shipped.Path());
  EXPECT_EQ(user.Read(".finorama/FINORAMA.SET"), "x");
  user.Write(".finorama/FINORAMA.SET", "changed");
  PrepareProgramDirectory(own, shipped.Path());
  EXPECT_EQ(user.Read(".finorama/FINORAMA.SET"), "changed") << "the user's settings are kept";
}

TEST(GraphsMenu, NamesTheNetWorthGraph) {
  std::vector<std::string> items = GraphsMenuItems();
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[2], "5Net Worth");
}

}  // namespace
}  // namespace fin

namespace fin {
namespace {

// F5's question names what it deletes: the transaction by memo, amount and
// date, the account by code and name, the reminder and the mailing entry by
// name; a line with nothing behind it keeps the plain question.
TEST(Menus, DeleteQuestionsNameWhatTheyDelete) {
  LedgerState st;
  st.WorkingMonth = 12;
  // Day "13" in working month 12 and the amount 33.85 become the "12-13" and "33.85" of the
  // question, and the memo's padding is dropped.
  TransactionRecord t{" ", " ", "13", "CH", "RE", "    ", Pad("Restaurant", 24), "37", " 1", " 0", 33.85};
  FileProblems problems;
  st.Transactions[1] = TransactionText(t, t.amount, problems);
  st.TransactionCount = 1;
  int slot = ++st.AccountCount[kBankAccount];
  st.Accounts[kBankAccount][slot].Name = Pad("Checking", 24);
  st.Accounts[kBankAccount][slot].Code = "CH";
  // The balances line carries only the code CH, at column 38, and the question takes the name
  // Checking from that code.
  st.ReportBuffer[1] = Pad(std::string(38, ' ') + "CH", kReportWidth);
  st.ReportLineCount = 1;
  st.Reminders[1] = Pad("Phone bill", 72);
  st.ReminderCount = 1;
  st.MailingEntries[1][1] = Pad("John Smith", 30);
  st.MailingCount = 1;
  const struct {
    ReportKindNumber kind;
    int line;
    std::string question;
  } cases[] = {
      {kTransactionList, 1, "Are you sure you want to DELETE the Transaction Restaurant 33.85, 12-13?"},
      {kTransactionList, 2, "Are you sure you want to DELETE this Transaction?"},
      {kAccountBalances, 1, "Are you sure you want to DELETE the Account CH Checking?"},
      {kPaymentReminders, 1, "Are you sure you want to DELETE the Payment Reminder Phone bill?"},
      {kMailingList, 1, "Are you sure you want to DELETE John Smith from the mailing list?"},
      {kNetWorth, 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DeleteQuestion(st, c.kind, c.line), c.question) << c.kind << " " << c.line;
}

}  // namespace
}  // namespace fin
