/*
 * Tests the account dialog and the form check it relies on, against a ledger fixture whose twelve
 * month files live on disk. Keystrokes queued with Type drive the dialog, Ctrl-P stores a snapshot
 * of the screen, and the fixture records the status lines, alerts and tones that show what the
 * user saw. After each run the month files are read back with MonthFiles to check that a create,
 * rename, type change or delete reached all twelve months. Transactions are rewritten or searched
 * only up to today's month, March. The budget file is also read byte by byte to check its record
 * layout.
 */
#include "ledger/account_dialog.h"

#include "base/dates.h"
#include "ledger_fixture.h"
#include "reports/account_balances.h"
#include "ui/report_heading.h"

namespace fin {
namespace {

TEST(CheckAccountForm, TheChartsRulesOnTypeAndCode) {
  LedgerState st;
  st.AccountCount[kExpense] = 1;
  st.Accounts[kExpense][1].Code = "GR";
  st.AccountCount[kAsset] = kMaxAccountsPerType;
  // Every asset slot is filled, so type 6 is refused as full, both for a new account and for GR
  // moved there from type 2.
  for (int j = 1; j <= kMaxAccountsPerType; ++j) st.Accounts[kAsset][j].Code = "Z" + std::string(1, char('A' + j % 26));
  struct Case {
    const char* typeText;
    const char* code;
    int oldType;
    const char* oldCode;
    AccountFormVerdict verdict;
  } cases[] = {
      {"2", "  ", 0, "", AccountFormVerdict::Incomplete},  {"7", "AU", 0, "", AccountFormVerdict::Incomplete},
      {" ", "AU", 0, "", AccountFormVerdict::Incomplete},  {"6", "AU", 0, "", AccountFormVerdict::TypeFull},
      {"6", "GR", 2, "GR", AccountFormVerdict::TypeFull},  {"2", "GR", 0, "", AccountFormVerdict::CodeTaken},
      {"2", "G1", 0, "", AccountFormVerdict::CodeTaken},   {"2", "GR", 2, "GR", AccountFormVerdict::Accepted},
      {"2", "AU", 0, "", AccountFormVerdict::Accepted},    {"1", "GR", 2, "GR", AccountFormVerdict::Accepted},
  };
  for (const Case& c : cases) {
    // oldType 0 with an empty old code is a new account. A modified account keeps its own code
    // without it counting as taken, and moving GR to type 1 is accepted.
    AccountFormCheck check = CheckAccountForm(st, c.typeText, c.code, c.oldType, c.oldCode);
    EXPECT_EQ(check.verdict, c.verdict) << c.typeText << " " << c.code << " from " << c.oldType;
  }
  // The type text is read into the number returned with the verdict.
  EXPECT_EQ(CheckAccountForm(st, "5", "CH", 0, "").type, 5);
}

class AccountDialogTest : public LedgerTest {
 protected:
  // The fixture is set up with 3, and the tests below rely on March as today's month.
  AccountDialogTest() : LedgerTest(3) {}
  // The line of the account balances list that holds `code`.
  int LineOf(const std::string& code) {
    ShowAccountBalances(ui);
    for (int i = 1; i <= st.ReportLineCount; ++i)
      if (Columns(st.ReportBuffer[i], 39, 2) == code) return i;
    ADD_FAILURE() << code;
    return 0;
  }
  // Fills month files 1-12 with `n` income accounts without going through the dialog.
  void FillIncome(int n) {
    for (int m = 1; m <= 12; ++m) {
      // Each month file is read, changed and stored in turn through the working month. Month 3 is
      // then read back, so the tests see March.
      st.WorkingMonth = m;
      ds.ReadDataSet(DataSet::Accounts);
      st.AccountCount[kIncome] = n;
      for (int j = 1; j <= n; ++j) {
        st.Accounts[kIncome][j].Name = Pad("Income " + Two(j), 24);
        // Worked: j = 1 gives 'A' + 1, code IB, and j = 26 gives IA. From 27 on the first letter
        // is J, so 27 gives JB.
        st.Accounts[kIncome][j].Code = "I" + std::string(1, static_cast<char>('A' + j % 26));
        if (j > 26) st.Accounts[kIncome][j].Code = "J" + std::string(1, static_cast<char>('A' + j % 26));
      }
      ds.StoreDataSet(DataSet::Accounts);
    }
    st.WorkingMonth = 3;
    ds.ReadDataSet(DataSet::Accounts);
  }
};

TEST_F(AccountDialogTest, CreatingGroceriesWithCodeGrStoresGrInEveryMonth) {
  // Type 2, name, code in lower case, a year-to-date balance and a budget; the
  // screen is taken with <Ctrl-P> while the form is up.
  Type("2Groceries<Down>gr<Ctrl-P>100.00<Down>300<F9>");
  EXPECT_EQ(AccountDialog(ui, ds, AccountDialogMode::Create), AccountDialogResult::Changed);

  // Ctrl-P was pressed once, so there is exactly one snapshot of the form.
  ASSERT_EQ(tools.snapshots.size(), 1u);
  EXPECT_NE(tools.snapshots[0].find("(1) Income   (3) Credit Card (5) Bank Account"), std::string::npos);
  EXPECT_NE(tools.snapshots[0].find("<F9=CREATE>  <Esc=Cancel>  <Help>"), std::string::npos);
  EXPECT_NE(tools.snapshots[0].find("Monthly Budget :"), std::string::npos);

  // There is one "Creating account" status line per month, January to December in order.
  std::vector<std::string> creating;
  for (const std::string& s : ui.statusLines)
    if (s.rfind("Creating account", 0) == 0) creating.push_back(s);
  ASSERT_EQ(creating.size(), 12u);
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(creating[static_cast<size_t>(m - 1)], "Creating account 'Groceries' in " + MonthNames[static_cast<size_t>(m)]);

  for (int m = 1; m <= 12; ++m) {
    LedgerState month = MonthFiles(m);
    const Account* a = In(month, "GR");
    ASSERT_NE(a, nullptr) << m;
    EXPECT_EQ(a->Name, Pad("Groceries", 24));
    // Only the working month, March, takes the typed year-to-date balance. The budget goes into
    // every month.
    EXPECT_DOUBLE_EQ(a->YearToDate, m == 3 ? 100 : 0) << m;
    EXPECT_DOUBLE_EQ(a->MonthlyBudget, 300) << m;
  }
  EXPECT_EQ(Acc("GR").YearToDate, 100);
  EXPECT_EQ(st.WorkingMonth, 3);
}

TEST_F(AccountDialogTest, BlankCodeOrBadTypeBeepsAndStartsOver) {
  // A blank code, then type 7: each beeps and shows the empty form again; Esc ends.
  Type("2Rent<F9>7Rent<Down>RE<F9><Esc>");
  EXPECT_EQ(AccountDialog(ui, ds, AccountDialogMode::Create), AccountDialogResult::Cancelled);
  int beeps = 0;
  // The refusals are counted by their 349 Hz tones.
  for (auto [hz, ticks] : h.Tones()) beeps += hz == 349;
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(st.AccountCount[kExpense], 0);
  // Nothing was created, so no January budget file was written.
  EXPECT_FALSE(dir.Exists("JanBUD.DAT"));
}

TEST_F(AccountDialogTest, TheFortyFirstAccountOfATypeIsRefusedButModifyingOneOfFortyIsNot) {
  FillIncome(40);
  Type("1Bonus<Down>BO<F9><Ctrl-P><Esc>");
  // F9 is refused, then Ctrl-P catches the alert on screen and Esc leaves.
  EXPECT_EQ(AccountDialog(ui, ds, AccountDialogMode::Create), AccountDialogResult::Refused);
  EXPECT_EQ(ui.alerts, std::vector<std::string>{"Sorry, the maximum number of accounts is 40."});
  EXPECT_NE(tools.snapshots.at(0).find("Sorry, the maximum number of accounts is 40."), std::string::npos);
  EXPECT_EQ(MonthFiles(12).AccountCount[kIncome], 40);

  // Another type still takes accounts; a modification inside the full type is accepted.
  Add(kExpense, "Rent", "RE");
  EXPECT_EQ(st.AccountCount[kExpense], 1);
  int line = LineOf("IB");
  // Worked: "Paycheck" is 8 characters and 16 blanks follow, 24 in all, so the old name is fully
  // overwritten.
  Type("<Down>Paycheck" + Rep(' ', 16) + "<F9>");
  EXPECT_EQ(AccountDialog(ui, ds, AccountDialogMode::Modify, line), AccountDialogResult::Changed);
  EXPECT_EQ(Acc("IB").Name, Pad("Paycheck", 24));
  // The count of a full type stays 40 when one of its accounts is modified.
  EXPECT_EQ(st.AccountCount[kIncome], 40);
}

TEST_F(AccountDialogTest, GroupAndLoanCodesAreAlreadyAssigned) {
  Add(kExpense, "Rent", "RE");
  // There are three attempts, each ended by Esc after its alert. G3 and l1, typed in lower case,
  // are refused like the duplicate "re", and the last Esc closes the empty form.
  Type("2Gifts<Down>G3<F9><Esc>2Loan<Down>l1<F9><Esc>2Rent again<Down>re<F9><Esc><Esc>");
  EXPECT_EQ(AccountDialog(ui, ds, AccountDialogMode::Create), AccountDialogResult::Cancelled);
  EXPECT_EQ(ui.alerts, std::vector<std::string>(3, "You have already assigned that account code."));
  EXPECT_EQ(st.AccountCount[kExpense], 1);
}

TEST_F(AccountDialogTest, RenamingGrToFdRewritesTransactionsUpToTodaysMonthOnly) {
  Add(kBankAccount, "Checking", "CH", 1000);
  Add(kExpense, "Groceries", "GR");
  // GR in both code places, in months 1-3 and in April (after today's month).
  for (int m = 1; m <= 4; ++m) {
    st.WorkingMonth = m;
    st.TransactionCount = 2;
    // GR is the second code in one transaction and the first in the other, which Columns reads at
    // 11 and 8.
    st.Transactions[1] = Text("02", "CH", "GR", "Food", 10, 37, 1, 0);
    st.Transactions[2] = Text("03", "GR", "CH", "Refund", 1, 61, 0, 0);
    ds.StoreDataSet(DataSet::Trn);
  }
  st.WorkingMonth = 3;
  ds.ReadDataSet(DataSet::Trn);
  int line = LineOf("GR");
  // Two Downs reach the code field, FD replaces GR, and Ctrl-P snaps the modify form.
  Type("<Down><Down>FD<Ctrl-P><F9>");
  EXPECT_EQ(AccountDialog(ui, ds, AccountDialogMode::Modify, line), AccountDialogResult::Changed);
  // The modify form: its bar, its hint and the month's balance row.
  EXPECT_NE(tools.snapshots.at(0).find("<F9=MODIFY>  <Esc=Cancel>  <Help>"), std::string::npos);
  EXPECT_NE(tools.snapshots.at(0).find("March Balance :"), std::string::npos);
  EXPECT_NE(std::find(ui.statusLines.begin(), ui.statusLines.end(), "Editing account 'Groceries' . . ."),
            ui.statusLines.end());

  for (int m = 1; m <= 12; ++m) {
    LedgerState month = MonthFiles(m);
    EXPECT_NE(In(month, "FD"), nullptr) << m;
    EXPECT_EQ(In(month, "GR"), nullptr) << m;
  }
  // Months 1 to 3 are rewritten, while April, after today's month, keeps GR although its account
  // list was renamed.
  for (int m = 1; m <= 4; ++m) {
    LedgerState month = MonthFiles(m);
    std::string code = m <= 3 ? "FD" : "GR";
    EXPECT_EQ(Columns(month.Transactions[1], 11, 2), code) << m;
    EXPECT_EQ(Columns(month.Transactions[2], 8, 2), code) << m;
    EXPECT_EQ(Columns(month.Transactions[1], 8, 2), "CH") << m;
  }
  EXPECT_EQ(Columns(st.Transactions[1], 11, 2), "FD");  // the working month is reloaded
}

TEST_F(AccountDialogTest, DeleteRefusedForAUsedAccountAllowedForOneUsedOnlyLater) {
  Add(kBankAccount, "Checking", "CH");
  Add(kExpense, "Groceries", "GR");
  Add(kExpense, "Vacation", "VA");
  st.WorkingMonth = 2;
  st.TransactionCount = 1;
  st.Transactions[1] = Text("02", "CH", "GR", "Food", 10, 37, 1, 0);
  ds.StoreDataSet(DataSet::Trn);
  st.WorkingMonth = 5;  // a month after today's (March): not searched
  st.Transactions[1] = Text("02", "CH", "VA", "Trip", 10, 37, 1, 0);
  ds.StoreDataSet(DataSet::Trn);
  st.WorkingMonth = 3;
  ds.LoadMonthData();

  Type("<Esc>");
  // GR is used in February, which is searched, so the delete is refused and GR stays in every
  // month.
  EXPECT_EQ(RunAccountDialog(ui, ds, AccountDialogMode::Delete, LineOf("GR")), AccountDialogResult::Refused);
  EXPECT_EQ(ui.alerts, std::vector<std::string>{"This Account has been used.  Delete not allowed."});
  EXPECT_NE(In(MonthFiles(12), "GR"), nullptr);

  // VA's only use is in May, which is not searched, so VA is deleted from all twelve months.
  EXPECT_EQ(RunAccountDialog(ui, ds, AccountDialogMode::Delete, LineOf("VA")), AccountDialogResult::Changed);
  EXPECT_NE(std::find(ui.statusLines.begin(), ui.statusLines.end(), "Deleting account Vacation . . ."),
            ui.statusLines.end());
  for (int m = 1; m <= 12; ++m) {
    LedgerState month = MonthFiles(m);
    EXPECT_EQ(In(month, "VA"), nullptr) << m;
    EXPECT_EQ(month.AccountCount[kExpense], 1) << m;
  }
  // The list is rebuilt: two accounts left, Groceries then Checking.
  EXPECT_EQ(st.ReportKind, kAccountBalances);
  EXPECT_EQ(st.ReportLineCount, 2);
  // Worked: columns 1 to 40 of the row hold the 24-column name, a blank, "Expense" and six blanks,
  // then GR.
  EXPECT_EQ(h.RowBytes(4).substr(1, 40), Pad("Groceries", 24) + " Expense      GR");
}

TEST_F(AccountDialogTest, DeletingTheOnlyAccountOfATypeLeavesTheNextHeadingRightAfter) {
  Add(kIncome, "Salary", "SA");
  Add(kExpense, "Rent", "RE");
  Add(kCreditCard, "Visa", "VI");
  EXPECT_EQ(RunAccountDialog(ui, ds, AccountDialogMode::Delete, LineOf("RE")), AccountDialogResult::Changed);
  // DecBUD.DAT holds 50-byte records. A heading record's first byte is its account count, and an
  // account record's code starts at offset 24.
  std::string bytes = dir.Read("DecBUD.DAT");
  // Records: Income heading, Salary, Expense heading (0), Credit Card heading (1), Visa.
  auto count = [&](int record) { return static_cast<int>(static_cast<unsigned char>(bytes[static_cast<size_t>((record - 1) * 50)])); };
  EXPECT_EQ(count(1), 1);
  EXPECT_EQ(bytes.substr(50 + 24, 2), "SA");
  // The emptied Expense heading stays with count 0, and the Credit Card heading follows right
  // after it.
  EXPECT_EQ(count(3), 0);
  EXPECT_EQ(count(4), 1);
  EXPECT_EQ(bytes.substr(4 * 50 + 24, 2), "VI");
}

TEST_F(AccountDialogTest, ChangingTheTypeKeepsTheFiguresOfEveryMonth) {
  // SB starts as an asset with 500 year-to-date and a budget of 25, then January's figure is set
  // to 400.
  Add(kAsset, "Savings bonds", "SB", 500, 25);
  ChangeYtd("SB", 1, 400);
  // Type 5 makes it a bank account, and two Downs reach the balance field, which is overwritten
  // with 750.00.
  Type("5<Down><Down>     750.00<F9>");
  EXPECT_EQ(AccountDialog(ui, ds, AccountDialogMode::Modify, LineOf("SB")), AccountDialogResult::Changed);
  AccountRef ref = FindAccount(st, "SB");
  EXPECT_EQ(ref.type, kBankAccount);
  EXPECT_DOUBLE_EQ(Acc("SB").YearToDate, 750);
  EXPECT_DOUBLE_EQ(Acc("SB").MonthlyBudget, 25);
  // Only March takes the typed 750. January keeps its 400, and the budget of 25 survives in
  // December.
  EXPECT_DOUBLE_EQ(In(MonthFiles(1), "SB")->YearToDate, 400);
  EXPECT_DOUBLE_EQ(In(MonthFiles(12), "SB")->MonthlyBudget, 25);
  // July's file has no asset left, since the account changed type there too.
  EXPECT_EQ(MonthFiles(7).AccountCount[kAsset], 0);
}

TEST_F(AccountDialogTest, CreateFromTheTransactionFormProposesMemoAndCode) {
  std::string code = "gr";
  Type("<F9>");
  // The code and the memo are passed in as proposals, so F9 alone creates the account. The code
  // comes back upper-cased through the pointer.
  EXPECT_EQ(AccountDialog(ui, ds, AccountDialogMode::CreateFromTransaction, 0, &code, "Groceries"),
            AccountDialogResult::Changed);
  EXPECT_EQ(code, "GR");
  EXPECT_EQ(Acc("GR").Name, Pad("Groceries", 24));
  // With no type typed, the new account is an expense.
  EXPECT_EQ(FindAccount(st, "GR").type, kExpense);
}

TEST_F(AccountDialogTest, WithoutADataDirectoryHelpTwentyIsShownInstead) {
  st.DataOpen = 0;
  // DataOpen of 0 means no data directory, so the form never opens and only help 20 is recorded.
  EXPECT_EQ(AccountDialog(ui, ds, AccountDialogMode::Create), AccountDialogResult::NotShown);
  EXPECT_EQ(tools.helpShown, std::vector<int>{20});
}

}  // namespace
}  // namespace fin
