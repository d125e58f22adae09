// The journal export against the account files: each account opens at its
// balance before the first month in which it holds a balance or moves, so the
// journal gives every account its year-to-date figure; an export whose
// journal would not names the file, the account and both figures, and fails.

#include <sstream>

#include "hledger_check.h"
#include "ledger/record_transaction.h"
#include "ledger_fixture.h"

namespace fin {
namespace {

class ExportBalancesTest : public LedgerTest {
 protected:
  explicit ExportBalancesTest(int month = 1) : LedgerTest(month, 1) {}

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
  // The calendar moves on to month m: the month saved, the balances carried.
  void MoveTo(int month) {
    ds.SaveChangedData();
    for (int m = st.WorkingMonth; m < month; ++m) ds.CarryBalances(m);
    st.WorkingMonth = st.CurrentMonth = month;
    st.TodayDate = Two(month) + "-01-2026";
    ds.LoadMonthData();
  }
  // The journal export of the data directory as the program left it.
  int Export(std::string& journal, std::string& errors) {
    ds.SaveChangedData();
    dir.Write("LAST.DAT", st.TodayDate);
    std::ostringstream out, err;
    int code = RunExport({"--data", dir.Path(), "--format", "journal"}, out, err);
    journal = out.str();
    errors = err.str();
    return code;
  }
  void ExpectBalances(const std::map<std::string, double>& expected) {
    std::string journal, errors;
    ASSERT_EQ(Export(journal, errors), 0) << errors;
    std::map<std::string, double> balances = JournalBalances(journal);
    for (const auto& [account, amount] : expected) EXPECT_NEAR(balances[account], amount, 0.005) << account << "\n" << journal;
    if (HledgerInstalled()) {
      std::map<std::string, double> checked = HledgerBalances(dir.Path());
      for (const auto& [account, amount] : expected) EXPECT_NEAR(checked[account], amount, 0.005) << account;
    }
  }
};

struct FirstRunInNovember : ExportBalancesTest {
  FirstRunInNovember() : ExportBalancesTest(11) {}
};

TEST_F(FirstRunInNovember, TheOpeningBalanceIsTheBalanceBeforeNovember) {
  // As the first-run dialog makes the data file on 11-01, then a payment.
  Add(kBankAccount, "Checking Account", "CH", 1500.50);
  Add(kIncome, "Misc Income", "MI");
  Add(kExpense, "Misc Expense", "ME");
  Record("CH", "ME", 1, 100, "01");
  ExpectBalances({{"Bank Account:Checking Account", 1400.50},
                  {"Expense:Misc Expense", 100},
                  {"Equity:Opening Balances", -1500.50}});
  std::string journal, errors;
  Export(journal, errors);
  EXPECT_NE(journal.find("2026-11-01 Opening balances\n    Bank Account:Checking Account  1500.50\n"), std::string::npos)
      << journal;
}

// A year from January: a payment a month, then in March a savings account
// opened with 2000.00 and a transfer into it.
struct MidYearAccount : ExportBalancesTest {
  using ExportBalancesTest::Export;
  MidYearAccount() {
    Add(kBankAccount, "Checking Account", "CH", 500);
    Add(kExpense, "Food", "FD");
    Add(kCreditCard, "Visa", "VI", 120);
    Record("CH", "FD", 1, 40, "05");
    MoveTo(2);
    Record("VI", "FD", 1, 60, "09");
    MoveTo(3);
    Add(kBankAccount, "Savings", "SV", 2000);
    Record("CH", "SV", 1, 100, "12");
  }
};

TEST_F(MidYearAccount, OpensInTheMonthItWasCreated) {
  ExpectBalances({{"Bank Account:Checking Account", 360},
                  {"Bank Account:Savings", 2100},
                  {"Credit Card:Visa", -180},
                  {"Expense:Food", 100},
                  {"Equity:Opening Balances", -2500 + 120}});
  std::string journal, errors;
  Export(journal, errors);
  EXPECT_NE(journal.find("2026-03-01 Opening balances\n    Bank Account:Savings  2000.00\n"), std::string::npos)
      << journal;
}

// The export of a year damaged after the fact fails, naming the first disagreement.
void ExpectRefused(MidYearAccount& t, const std::string& named) {
  std::string journal, errors;
  EXPECT_NE(t.Export(journal, errors), 0);
  EXPECT_EQ(journal, "") << "no partial output";
  EXPECT_NE(errors.find(named), std::string::npos) << errors;
}

TEST_F(MidYearAccount, AYearToDateChangedByHandIsNamed) {
  ChangeYtd("CH", 2, 999);
  ExpectRefused(*this, "FebBUD.DAT, account CH (Checking Account): year-to-date 999.00 in the file, "
                       "460.00 from the journal");
}

TEST_F(MidYearAccount, ATransactionLostFromItsFileIsNamed) {
  ds.SaveChangedData();
  dir.Write("FebDAY.DAT", TransactionCountRecord(0));  // the balances still hold it
  ExpectRefused(*this, "FebBUD.DAT, account FD (Food): year-to-date 100.00 in the file, 40.00 from the journal");
}

}  // namespace
}  // namespace fin
