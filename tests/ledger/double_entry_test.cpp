// After a scripted month of mixed transactions, the journal export of the data
// directory, balanced by hledger, gives each account the year-to-date balance
// of the account balances list.

#include "hledger_check.h"
#include "ledger/record_transaction.h"
#include "ledger/transaction_entry.h"
#include "ledger_fixture.h"
#include "reports/account_balances.h"

namespace fin {
namespace {

class DoubleEntryTest : public LedgerTest {
 protected:
  DoubleEntryTest() : LedgerTest(3, 20) {}
  void Enter(const std::string& code, const std::string& script) {
    Type(script);
    AccountRef ref = FindAccount(st, code);
    EnterTransactions(ui, ds, ref.type, ref.slot);
    EXPECT_TRUE(h.ScriptDone());
  }
  void Record(const char* entry, const char* counterpart, int direction, double amount, const char* day) {
    TransactionInput t;
    t.amount = amount;
    t.memo = "Scripted";
    t.entry = entry;
    t.counterpart = counterpart;
    t.direction = direction;
    t.day = day;
    t.check = "    ";
    ASSERT_TRUE(RecordTransaction(st, ds, h.platform().speaker, t, false, t.memo));
  }
};

TEST_F(DoubleEntryTest, HledgerBalancesAgreeWithTheAccountBalancesList) {
  REQUIRE_OTHER_PROGRAM("hledger");
  // Opening balances in January, carried into February and March as the
  // calendar would have done.
  st.WorkingMonth = 1;
  Add(kIncome, "Salary", "SA");
  Add(kIncome, "Interest", "II");
  Add(kExpense, "Groceries", "GR", 0, 200);
  Add(kExpense, "Rent", "RE");
  Add(kCreditCard, "Visa Card", "VI", 150);
  Add(kLiability, "Car Loan", "CA", 5000);
  Add(kBankAccount, "Checking", "CH", 1200);
  Add(kBankAccount, "Savings", "SV", 3000);
  Add(kAsset, "Retirement", "RF", 9000);
  Record("CH", "SA", 0, 1800, "01");
  ds.SaveChangedData();
  ds.CarryBalances(1);
  ds.CarryBalances(2);

  // February, entered after the fact: posted into March's file too.
  st.WorkingMonth = 2;
  ds.LoadMonthData();
  Record("CH", "RE", 1, 950, "01");
  Record("VI", "GR", 1, 84.12, "14");
  ds.SaveChangedData();

  // March through the form: pay, spend, refund, pay the card and the loan,
  // save, borrow, interest, and an income account paying into savings.
  st.WorkingMonth = 3;
  ds.LoadMonthData();
  Enter("CH", "<F1>1800<Down>Paycheck<Down>SA<F9>"
              "950<Down>Rent<Down>RE<F9>"
              "300<Down>Card payment<Down>VI<F9>"
              "310<Down>Car loan<Down>CA<F9>"
              "250<Down>To savings<Down>SV<F9>"
              "150<Down>Retirement<Down>RF<F9>"
              "<F1>19.99<Down>Refund<Down>GR<F9>"
              "<F1>1000<Down>Loan top-up<Down>CA<F9><Esc>");
  Enter("VI", "62.40<Down>Market<Down>GR<F9><F1>12.00<Down>Card refund<Down>GR<F9>45<Down>Cash advance<Down>CH<F9><Esc>");
  Enter("II", "4.17<Down>Interest<Down>SV<F9><Esc>");
  EXPECT_EQ(st.TransactionCount, 12);
  ds.SaveChangedData();
  dir.Write("LAST.DAT", st.TodayDate);

  ShowAccountBalances(ui);
  std::vector<std::string> lines = AccountBalanceLines(st);
  ASSERT_EQ(lines.size(), 9u);
  // The report's own figures first: the checking account's year with the account list's signs.
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 1200 + 1800 - 950 + 1800 - 950 - 300 - 310 - 250 - 150 + 19.99 + 1000 + 45);
  EXPECT_DOUBLE_EQ(Acc("CA").YearToDate, 5000 - 310 + 1000);
  EXPECT_DOUBLE_EQ(Acc("VI").YearToDate, 150 + 84.12 - 300 + 62.40 - 12 + 45);
  ExpectListAgreesWithHledger(lines, dir.Path());
}

}  // namespace
}  // namespace fin
