/*
 * Tests splitting one payment from the checking account into several transactions on May 5th: a
 * free split (G0) entered share by share, stored groups whose remembered amounts must add up, and
 * loan payments (L1) split into principal, interest and escrow. Each dialog test queues keys with
 * Type, runs the entry form through Enter or EditTransaction, and checks recorded lines, balances,
 * alerts and form snapshots. SetGroup and the loan in the fixture supply the stored amounts the
 * splits read and write back. The last test calls the share rules (ShareRefusal, StoredShares,
 * SharesAddUpTo, KeepSplitAmounts) directly without any form.
 */
#include "ledger/split_transaction.h"

#include "base/money.h"
#include "ledger/group_setup.h"
#include "ledger/transaction_entry.h"
#include "ledger_fixture.h"

namespace fin {
namespace {

// Today is May 5th. The checking account pays; a car loan of 10000.00 at 12 %
// over 12 monthly payments has an escrow share of 11.51 remembered.
class SplitTest : public LedgerTest {
 protected:
  // The loan text is the name padded to 24 columns followed by the codes MO, MI and ES, the
  // accounts that get principal, interest and escrow.
  SplitTest() : LedgerTest(5, 5) {
    Add(kIncome, "Salary", "SA");
    Add(kExpense, "Groceries", "GR");
    Add(kExpense, "Household", "HH");
    Add(kExpense, "Loan interest", "MI");
    Add(kAsset, "Escrow", "ES");
    Add(kLiability, "Car loan", "MO");
    Add(kBankAccount, "Checking", "CH", 1000);
    Loan& loan = st.Loans[1];
    loan.LoanText = Pad("Car loan", 24) + "MOMIES    ";
    loan.LoanAmount = 10000;
    loan.InterestRate = 12;
    loan.Years = 1;
    loan.PaymentsPerYear = 12;
    loan.PaymentsMade = 0;
    loan.OtherAmounts[1] = 11.51;
  }
  // Every script starts in the checking account's entry form and must use up all its keys.
  void Enter(const std::string& script) {
    Type(script);
    AccountRef ref = FindAccount(st, "CH");
    EnterTransactions(ui, ds, ref.type, ref.slot);
    EXPECT_TRUE(h.ScriptDone()) << script;
  }
  // GroupAmounts is 1-based, so amounts[0] goes to slot 1.
  void SetGroup(int g, const std::string& name, const std::string& codes, std::vector<double> amounts) {
    st.Groups[g].GroupName = Pad(name, 24);
    st.Groups[g].GroupCodes = Pad(codes, 30);
    for (size_t i = 0; i < amounts.size(); ++i) st.Groups[g].GroupAmounts[static_cast<int>(i) + 1] = amounts[i];
  }
  // An amount typed over a whole 11-character field (the cursor then moves on).
  static std::string Money(const std::string& amount) { return Pad(amount, 11); }
  // Memo reads columns 19-42, To the code in columns 11-12, and Amount reformats the parsed amount
  // without leading blanks.
  std::string Memo(int i) { return Trim(Columns(st.Transactions[i], 19, 24)); }
  std::string Amount(int i) { return TrimLeft(FormatMoney(ReadTransactionFields(st.Transactions[i]).amount)); }
  std::string To(int i) { return Columns(st.Transactions[i], 11, 2); }
};

TEST_F(SplitTest, AFreeSplitOfSixtyAndFortyRecordsTwoTransactions) {
  // Total 100 with G0 opens the split; GR takes 60, and the second form offers the 40.00 left,
  // which HH accepts.
  Enter("100<Down>Supplies<Down>G0<F9>" "<Down>GR" + Money("60") + "<F9>" "<Down>HH<Ctrl-P><F9>" "<Esc>");
  ASSERT_EQ(st.TransactionCount, 2);
  EXPECT_EQ(To(1), "GR");
  EXPECT_EQ(Amount(1), "60.00");
  EXPECT_EQ(To(2), "HH");
  EXPECT_EQ(Amount(2), "40.00");
  EXPECT_EQ(Memo(1), "Supplies");
  // Checking pays the whole 100: 1000 - 100 = 900.
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 900);
  EXPECT_DOUBLE_EQ(Acc("HH").YearToDate, 40);
  // The second share's form: the first share as a summary row, the remaining 40.00 offered.
  const std::string& form = tools.snapshots.at(0);
  EXPECT_NE(form.find("#1 - GR   Supplies                :      60.00"), std::string::npos) << form;
  EXPECT_NE(form.find("Amount :      40.00"), std::string::npos) << form;
  EXPECT_NE(form.find("F9=RECORD Transaction. Press ESC to cancel."), std::string::npos);
}

TEST_F(SplitTest, AShareAboveTheTotalIsRefusedAndEscRecordsNothing) {
  // 120 exceeds the total 100; the Escs close the alert, the split and the entry form, recording
  // nothing.
  Enter("100<Down>Supplies<Down>G0<F9>" "<Down>GR" + Money("120") + "<F9><Esc>" "<Esc>" "<Esc>");
  EXPECT_EQ(ui.alerts, std::vector<std::string>{"The dollar amount for the group cannot exceed 100.00 Dollars."});
  EXPECT_EQ(st.TransactionCount, 0);
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 1000);
}

TEST_F(SplitTest, FreeSplitRefusals) {
  struct Case {
    std::string share;  // typed in the first share's form after the memo row
    std::string message;
  };
  // Each case puts one fault in the first share: a zero amount, no code, the paying account's own
  // code, and a group inside a group.
  const Case cases[] = {
      {"<Down>GR" + Money("0"), "That's not a valid dollar amount"},
      {"<Down><Down>" + Money("10"), "A two digit code would help here!"},
      {"<Down>CH" + Money("10"), "Can't do that.  You're using the same code twice."},
      {"<Down>G0" + Money("10"), "A group entry cannot hold another group or loan."},
  };
  for (const Case& c : cases) {
    ui.alerts.clear();
    Enter("100<Down>Supplies<Down>G0<F9>" + c.share + "<F9><Esc><Esc><Esc>");
    EXPECT_EQ(ui.alerts, std::vector<std::string>{c.message}) << c.share;
    EXPECT_EQ(st.TransactionCount, 0);
  }
}

TEST_F(SplitTest, TheLastCentIsLeftUnrecorded) {
  // Only 9.99 of 10 is given before Esc, so one transaction is recorded and checking ends at 1000
  // - 9.99 = 990.01.
  Enter("10<Down>Coffee<Down>G0<F9>" "<Down>GR" + Money("9.99") + "<F9>" "<Esc>");
  ASSERT_EQ(st.TransactionCount, 1);
  EXPECT_EQ(Amount(1), "9.99");
  EXPECT_NEAR(Acc("CH").YearToDate, 990.01, 1e-9);
}

TEST_F(SplitTest, AStoredGroupWithinTheToleranceIsAccepted) {
  // 33.335 + 33.33 + 33.33 = 99.995, which is accepted as 100.00; the form rounds the first share
  // to 33.34 and shows a difference of 0.00.
  SetGroup(1, "House bills", "GRHHMI", {33.335, 33.33, 33.33});  // 99.995 against 100.00
  Enter("100<Down>Bills<Down>G1<F9><Ctrl-P><F9><Esc>");
  ASSERT_EQ(st.TransactionCount, 3);
  EXPECT_EQ(Memo(1), "Groceries");
  EXPECT_EQ(Memo(2), "Household");
  EXPECT_NEAR(Acc("CH").YearToDate, 900, 1e-9);
  const std::string& form = tools.snapshots.at(0);
  EXPECT_NE(form.find("     House bills                  100.00"), std::string::npos) << form;
  EXPECT_NE(form.find("  GR Groceries                :33.34"), std::string::npos) << form;
  EXPECT_NE(form.find("F9=RECORD Group  F5:TOTAL $ 100.00  DIFFERENCE $ 0.00"), std::string::npos) << form;
}

TEST_F(SplitTest, AStoredGroupThatDoesNotAddUpIsRefused) {
  // 50 + 40 = 90 is not the total 100, so F9 is refused.
  SetGroup(1, "House bills", "GRHH", {50, 40});
  Enter("100<Down>Bills<Down>G1<F9><F9><Esc><Esc><Esc>");
  EXPECT_EQ(ui.alerts, std::vector<std::string>{"The dollar amount for the group must equal 100.00 Dollars."});
  EXPECT_EQ(st.TransactionCount, 0);
}

TEST_F(SplitTest, AZeroShareIsNotRecordedButRemembered) {
  SetGroup(2, "Shopping", "GRHH", {30, 70});
  st.TaxIdCodes[1] = "HH";
  // The stored 30/70 are typed over as 100 and 0; only the GR share is recorded, but both new
  // amounts are kept in the group.
  Enter("100<Down>Market<Down>G2<F9>" + Money("100") + Money("0") + "<F9><Esc>");
  ASSERT_EQ(st.TransactionCount, 1);
  EXPECT_EQ(To(1), "GR");
  EXPECT_DOUBLE_EQ(st.Groups[2].GroupAmounts[1], 100);
  EXPECT_DOUBLE_EQ(st.Groups[2].GroupAmounts[2], 0);
  EXPECT_TRUE(st.GroupsChanged);
}

TEST_F(SplitTest, ALoanPaymentRecordsPrincipalAndInterestAndCountsThePayment) {
  // 10000 at 12 % a year is 1 % a month, so the first payment's interest is 100.00; with escrow
  // 11.51 the principal is 900 - 100 - 11.51 = 788.49.
  Enter("900<Down>Car payment<Down>L1<F9><Ctrl-P><F9><Esc>");
  ASSERT_EQ(st.TransactionCount, 3);
  EXPECT_EQ(To(1), "MO");
  EXPECT_EQ(Amount(1), "788.49");
  EXPECT_EQ(Memo(1), "Car loan");
  EXPECT_EQ(To(2), "MI");
  EXPECT_EQ(Amount(2), "100.00");
  EXPECT_EQ(Memo(2), "Loan interest");
  EXPECT_EQ(To(3), "ES");
  EXPECT_EQ(Amount(3), "11.51");
  EXPECT_EQ(st.Loans[1].PaymentsMade, 1);
  EXPECT_DOUBLE_EQ(st.Loans[1].OtherAmounts[1], 11.51);
  EXPECT_TRUE(st.LoansChanged);
  const std::string& form = tools.snapshots.at(0);
  EXPECT_NE(form.find("Payment Number :1"), std::string::npos) << form;
  EXPECT_NE(form.find("F9=RECORD  F5=COMPUTE with new Payment Number. Press ESC to cancel."), std::string::npos);
}

TEST_F(SplitTest, EscLeavesThePaymentCountAsItWas) {
  st.Loans[1].PaymentsMade = 4;
  // Typing 12 and F5 recomputes the split, but Esc then records nothing and keeps the count of 4.
  Enter("900<Down>Car payment<Down>L1<F9>" "<Down><Down><Down>12 <F5><Esc><Esc>");
  EXPECT_EQ(st.Loans[1].PaymentsMade, 4);
  EXPECT_EQ(st.TransactionCount, 0);
}

TEST_F(SplitTest, F5ComputesTheSplitOfTheTypedPaymentNumber) {
  // For payment 12 the interest is 8.80, so principal is 900 - 8.80 - 11.51 = 879.69, and the
  // count becomes 12.
  Enter("900<Down>Car payment<Down>L1<F9>" "<Down><Down><Down>12 <F5><Ctrl-P><F9><Esc>");
  ASSERT_EQ(st.TransactionCount, 3);
  EXPECT_EQ(Amount(2), "8.80");
  EXPECT_EQ(Amount(1), "879.69");
  EXPECT_EQ(st.Loans[1].PaymentsMade, 12);
}

TEST_F(SplitTest, APaymentNumberBelowOneIsRefusedWithABeep) {
  Enter("900<Down>Car payment<Down>L1<F9>" "<Down><Down><Down>0  <F5><Esc><Esc>");
  bool beeped = false;
  // A tone of 349 Hz is the beep expected for payment number 0.
  for (auto [hz, ticks] : h.Tones()) beeped |= hz == 349;
  EXPECT_TRUE(beeped);
  EXPECT_EQ(st.Loans[1].PaymentsMade, 0);
  EXPECT_EQ(st.TransactionCount, 0);
}

TEST_F(SplitTest, ALoanThatCannotBeComputedIsRefusedWithAMessage) {
  st.Loans[1].LoanAmount = 0.5;  // a derived amount below 1
  Enter("900<Down>Car payment<Down>L1<F9><Esc><Esc>");
  EXPECT_EQ(ui.alerts,
            std::vector<std::string>{"This loan's amount, rate or length cannot be computed.  Correct it with Setup Loan."});
  EXPECT_EQ(st.TransactionCount, 0);
  EXPECT_EQ(st.Loans[1].PaymentsMade, 0);
}

TEST_F(SplitTest, AModificationCancelledInTheSplitLeavesTheLedgerAsBefore) {
  Enter("100<Down>Groceries<Down>GR<F9><Esc>");
  const std::string before = st.Transactions[1];
  // Changing the code to G0 opens a free split; the two Escs cancel it and the edit, leaving the
  // posting of 100 to GR.
  Type("<Down><Down>G0<F9><Esc><Esc>");
  EditTransaction(ui, ds, 1);
  ASSERT_EQ(st.TransactionCount, 1);
  EXPECT_EQ(st.Transactions[1], before);
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 900);
  EXPECT_DOUBLE_EQ(Acc("GR").YearToDate, 100);

  // Recorded, the split replaces the old transaction.
  SetGroup(1, "House bills", "GRHH", {60, 40});
  // Recorded with the 60/40 group, the edit yields two transactions, and checking still pays 100
  // in total.
  Type("<Down><Down>G1<F9><F9>");
  EditTransaction(ui, ds, 1);
  ASSERT_EQ(st.TransactionCount, 2);
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 900);
  EXPECT_DOUBLE_EQ(Acc("GR").YearToDate, 60);
  EXPECT_DOUBLE_EQ(Acc("HH").YearToDate, 40);
}

TEST_F(SplitTest, NonInteractiveUseRecordsTheRememberedAmountsWithoutAForm) {
  // With remembered amounts adding up to 100, no form is shown and no keys are needed.
  SetGroup(1, "House bills", "GRHH", {60, 40});
  TransactionInput t;
  t.amount = 100;
  t.memo = Pad("Bills", 24);
  t.counterpart = "G1";
  t.entry = "CH";
  t.check = "    ";
  t.day = "05";
  EXPECT_EQ(SplitTransaction(ui, ds, t, false), SplitOutcome::Recorded);
  EXPECT_EQ(st.TransactionCount, 2);
  // Amounts that do not add up show the form after all.
  st.Groups[1].GroupAmounts[2] = 30;
  Type("<Esc><Esc>");
  EXPECT_EQ(SplitTransaction(ui, ds, t, false), SplitOutcome::Cancelled);
  EXPECT_TRUE(h.ScriptDone());
  EXPECT_EQ(st.TransactionCount, 2);
}

TEST_F(SplitTest, GroupSetupNamesAGroupAndItsCodes) {
  // Group number 6 is refused with a beep before 3 is taken; among the codes GR, G1, XX and HH, G1
  // and XX are refused.
  Type("6<F9>3<F9>House bills<Down>GRG1XXHH<Ctrl-P><F9>");
  GroupSetup(ui, ds);
  EXPECT_TRUE(h.ScriptDone());
  EXPECT_EQ(st.Groups[3].GroupName, Pad("House bills", 24));
  // The group code and the unknown code were refused; blank codes close up.
  EXPECT_EQ(st.Groups[3].GroupCodes, Pad("GRHH", 30));
  EXPECT_TRUE(st.GroupsChanged);
  const std::string& form = tools.snapshots.at(0);
  EXPECT_NE(form.find("Transaction Group 3"), std::string::npos) << form;
  EXPECT_NE(form.find("Code 1 :GR Groceries"), std::string::npos) << form;
  int beeps = 0;
  for (auto [hz, ticks] : h.Tones()) beeps += hz == 349;
  EXPECT_GE(beeps, 3);  // number 6, G1, XX

  // A blank name leaves the group undefined.
  Type("3<F9>" + Rep(' ', 24) + "<F9>");
  GroupSetup(ui, ds);
  // A name of blanks leaves the stored name as 24 zero characters.
  EXPECT_EQ(st.Groups[3].GroupName, std::string(24, '\0'));
}

TEST_F(SplitTest, TheRulesOfAShareApartFromTheDialogs) {
  const struct {
    const char *entry, *code, *refusal;
  } cases[] = {
      {"CH", "GR", ""},
      {"CH", "G1", "A group entry cannot hold another group or loan."},
      {"CH", "L2", "A group entry cannot hold another group or loan."},
      {"CH", "ZZ", "The Account 'ZZ' does not exist."},
      {"CH", "CH", "Can't do that.  You're using the same code twice."},
      {"SA", "SA", "Can't do that.  You're using the same code twice."},
      {"SA", "GR", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShareRefusal(st, c.entry, c.code), c.refusal) << c.entry << " " << c.code;

  // A share of 0 is not recorded, so it need not add up; the rest must, to the cent.
  std::vector<Share> shares = StoredShares(st, "CH", {"GR", "HH", "ES"}, {"60.00", "0.00", "40.00"});
  ASSERT_EQ(shares.size(), 3u);
  EXPECT_EQ(shares[0].memo, Pad("Groceries", 24));
  EXPECT_TRUE(SharesAddUpTo(shares, 100.00));
  EXPECT_FALSE(SharesAddUpTo(shares, 100.01));
  EXPECT_FALSE(SharesAddUpTo(shares, 60.00));

  // A group remembers its amounts; a loan payment only those after principal and interest.
  KeepSplitAmounts(st, "G2", shares);
  EXPECT_EQ(st.Groups[2].GroupAmounts[1], 60.00);
  EXPECT_EQ(st.Groups[2].GroupAmounts[2], 0.00);
  EXPECT_EQ(st.Groups[2].GroupAmounts[3], 40.00);
  EXPECT_TRUE(st.GroupsChanged);
  // For a loan only the escrow share, 12.00 here, is kept in OtherAmounts[1]; principal and
  // interest are not stored.
  KeepSplitAmounts(st, "L1", StoredShares(st, "CH", {"MO", "MI", "ES"}, {"800.00", "88.49", "12.00"}));
  EXPECT_EQ(st.Loans[1].OtherAmounts[1], 12.00);
}

}  // namespace
}  // namespace fin
