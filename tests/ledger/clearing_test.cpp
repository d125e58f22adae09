/*
 * Drives the reconcile command headlessly over a May ledger of four accounts. Each test writes the
 * month's transactions and year-to-date figures through Month, then runs ReconcileAccount with a
 * key script through Reconcile. It then checks the clearing list, the bank balance on the status
 * line and the marks that ToggleCleared sets. After the next transaction list, it also checks the
 * month's transaction file.
 */
#include "ledger/clearing.h"

#include "ledger/transaction_entry.h"
#include "ledger_fixture.h"
#include "ui/report_heading.h"

namespace fin {
namespace {

// Today is May 5th, the working month.
class ClearingTest : public LedgerTest {
 protected:
  // Month writes into slot 1 of the bank and card types, so Checking and Visa are added as the
  // first accounts of those types.
  ClearingTest() : LedgerTest(5, 5) {
    Add(kIncome, "Salary", "SA");
    Add(kExpense, "Groceries", "GR");
    Add(kCreditCard, "Visa", "VI");
    Add(kBankAccount, "Checking", "CH");
  }
  // Puts transactions into the working month, with the year-to-date figures given, and saves them.
  void Month(std::vector<std::string> texts, double checking, double card) {
    // Resetting the count replaces the month's transactions rather than appending to them; entries
    // are numbered from 1.
    st.TransactionCount = 0;
    for (const std::string& t : texts) st.Transactions[++st.TransactionCount] = t;
    st.Accounts[kBankAccount][1].YearToDate = checking;
    st.Accounts[kCreditCard][1].YearToDate = card;
    st.LedgerChanged = true;
    ds.SaveChangedData();
  }
  void Reconcile(const std::string& keys) {
    Type(keys);
    ReconcileAccount(ui, ds);
    // Fails if keys are left over, that is, if the command stopped reading before the script
    // ended.
    EXPECT_TRUE(h.ScriptDone());
  }
};

TEST_F(ClearingTest, TheBankExampleThroughTheListAndItsFile) {
  // Checking starts at 1000. The uncleared 200 payment out and 50 deposit in give 1000 + 200 - 50
  // = 1150.
  Month({Text("03", "CH", "GR", "Payment", 200, 37, 1, 0), Text("04", "SA", "CH", "Deposit", 50, 49, 0, 0)}, 1000, 0);
  Reconcile("<Enter>");
  EXPECT_EQ(st.ClearingCode, "CH");
  EXPECT_EQ(st.ReportKind, kClearingList);
  ASSERT_EQ(st.ReportLineCount, 2);
  EXPECT_EQ(h.RowBytes(4).substr(1, 78), st.Transactions[1].substr(0, 78));
  EXPECT_DOUBLE_EQ(st.BankBalance, 1150);
  EXPECT_EQ(ui.statusLines.back(), "Press F1 to clear transaction. . .            Bank Balance :    1150.00");

  // Clearing the payment removes its 200 (950). Clearing the deposit adds back 50 (1000).
  // Un-clearing the payment adds the 200 again (1200).
  ToggleCleared(ui, 1);
  EXPECT_DOUBLE_EQ(st.BankBalance, 950);
  EXPECT_EQ(ui.statusLines.back(), " F1:CLEAR Transactions                        Bank Balance :     950.00");
  EXPECT_EQ(h.RowBytes(4).substr(1, 1), "C");
  ToggleCleared(ui, 2);
  EXPECT_DOUBLE_EQ(st.BankBalance, 1000);
  ToggleCleared(ui, 1);
  EXPECT_DOUBLE_EQ(st.BankBalance, 1200);
  EXPECT_TRUE(st.ClearingChanged);

  // The next transaction list stores the marks and shows them.
  ShowTransactionList(ui, ds);
  // Each mark is the first character of a record: offset 50 holds the payment's, offset 100 the
  // deposit's.
  const std::string file = dir.Read("MayDAY.DAT");
  EXPECT_EQ(file.substr(50, 1), " ");   // the payment, un-cleared again
  EXPECT_EQ(file.substr(100, 1), "C");  // the deposit
  EXPECT_EQ(st.Transactions[2].substr(0, 1), "C");
  EXPECT_EQ(st.Transactions[1].substr(0, 1), " ");
  EXPECT_FALSE(st.ClearingChanged);

  // Built again, the list holds only the payment; the deposit no longer counts.
  Reconcile("<Enter>");
  ASSERT_EQ(st.ClearingCount, 1);
  EXPECT_DOUBLE_EQ(st.BankBalance, 1200);
}

TEST_F(ClearingTest, TheCreditCardExample) {
  Month({Text("02", "VI", "GR", "Charge", 40, 37, 1, 1)}, 0, 300);
  // <Down> moves from Checking to Visa. For the card the uncleared 40 charge is taken off: 300 -
  // 40 = 260.
  Reconcile("<Down><Enter>");
  EXPECT_EQ(st.ClearingCode, "VI");
  EXPECT_DOUBLE_EQ(st.BankBalance, 260);
  ToggleCleared(ui, 1);
  EXPECT_DOUBLE_EQ(st.BankBalance, 300);
}

TEST_F(ClearingTest, EarlierMonthsCountButAreNotListed) {
  ds.SaveChangedData();
  ChangeMonthTransactions(st, ds, 4, [&](LedgerState& s) {
    s.Transactions[1] = Text("20", "CH", "GR", "April check", 30, 37, 1, 0);
    s.TransactionCount = 1;
    return true;
  });
  Month({}, 1000, 0);
  h.ClearTones();
  // Tones are cleared first, so only those sounded by this command are searched below.
  Reconcile("<Enter>");
  EXPECT_EQ(st.ClearingCount, 0);
  // The uncleared April check still counts (1000 + 30 = 1030), although May lists nothing.
  EXPECT_DOUBLE_EQ(st.BankBalance, 1030);
  EXPECT_EQ(ui.statusLines.back(), "All transactions have been cleared in May      Bank Balance :    1030.00");
  bool tone = false;
  for (auto [hz, ticks] : h.Tones()) tone |= hz == 1396 && ticks == 0.7;
  EXPECT_TRUE(tone);
}

TEST_F(ClearingTest, MoreThanAHundredAreCountedAndTheRestFollowLater) {
  std::vector<std::string> texts;
  // The list takes 100 of the 105 checks, but all 105 count: 1000 + 105 = 1105.
  for (int i = 1; i <= 105; ++i) texts.push_back(Text("01", "CH", "GR", "Check " + std::to_string(i), 1, 37, 1, 0));
  Month(texts, 1000, 0);
  Reconcile("<Enter>");
  EXPECT_EQ(st.ClearingCount, 100);
  EXPECT_EQ(st.ReportLineCount, 100);
  EXPECT_DOUBLE_EQ(st.BankBalance, 1105);
  bool told = false;
  for (const std::string& s : ui.statusLines) told |= s.find("5 more uncleared transactions follow") != std::string::npos;
  EXPECT_TRUE(told);

  for (int line = 1; line <= 10; ++line) ToggleCleared(ui, line);
  EXPECT_DOUBLE_EQ(st.BankBalance, 1095);
  ds.SaveChangedData();
  Reconcile("<Enter>");
  // The 90 still uncleared from the list plus the 5 that overflowed make 95, with Check 105 last.
  EXPECT_EQ(st.ClearingCount, 95);  // the five that did not fit are listed now
  EXPECT_EQ(st.ClearingOverflow, 0);
  EXPECT_EQ(Trim(Columns(st.ClearingLines[95], 19, 24)), "Check 105");
  EXPECT_DOUBLE_EQ(st.BankBalance, 1095);
}

TEST_F(ClearingTest, AccountMenuItemsBankAccountsFirstWithTheirHotLetters) {
  Add(kBankAccount, "Savings", "SV");
  Add(kBankAccount, "My Bank", "MB");
  Add(kBankAccount, "Cash box", "CB");
  Add(kCreditCard, "Amex", "AX");
  Add(kCreditCard, "American Express", "AE");
  // Bank accounts come first, then credit cards, each in name order; each item is a one-character
  // prefix and the name padded to 24.
  const std::vector<std::string> expected{"4" + Pad("Cash box", 24), "1" + Pad("Checking", 24), " " + Pad("My Bank", 24),
                                          "1" + Pad("Savings", 24),  "1" + Pad("American Express", 24), " " + Pad("Amex", 24), "1" + Pad("Visa", 24)};
  EXPECT_EQ(AccountMenuItems(st), expected);
}

}  // namespace
}  // namespace fin
