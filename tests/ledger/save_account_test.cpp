/*
 * Tests SaveAccount against twelve month files in an empty temporary directory with April as
 * today's and the working month. Adding an account writes it into every month, reports each month
 * on the status line, keeps accounts in name order and puts the opening balance only in April. A
 * damaged September file must make add, edit and delete throw AppError and leave every other
 * month's accounts as they were. Each month is checked by setting WorkingMonth and rereading the
 * account set through the same DataStore.
 */
#include "ledger/save_account.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "model/accounts.h"
#include "store/atomic_store.h"
#include "store/file_names.h"
#include "store/file_system.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

// Keeps every status line so the tests can check the per-month progress messages in order.
struct StatusLines : Feedback {
  std::vector<std::string> lines;
  void ShowStatusLine(std::string_view t) override { lines.emplace_back(t); }
};

// An empty data directory with April as today's and the working month.
struct SaveAccountTest : ::testing::Test {
  SaveAccountTest() {
    st.DataPath = dir.Path();
    st.WorkingMonth = st.CurrentMonth = 4;
  }
  TempDir dir;
  LedgerState st;
  PosixFileSystem fs;
  StatusLines fb;
  DataStore ds{st, dir.Path(), fs, fb};
};

TEST_F(SaveAccountTest, AddWritesEveryMonthWithTheBalanceOnlyInTheWorkingMonth) {
  int type = kBankAccount;
  SaveAccount(st, ds, fb, AccountChange::Add, type, "Checking Account", "CH", 1234.56, 0);
  type = kExpense;
  SaveAccount(st, ds, fb, AccountChange::Add, type, "Groceries", "GR", 0, 300);
  type = kExpense;
  SaveAccount(st, ds, fb, AccountChange::Add, type, "Auto", "AU", 0, 50);

  EXPECT_EQ(fb.lines.front(), "Creating account 'Checking Account' in January");
  EXPECT_EQ(fb.lines[11], "Creating account 'Checking Account' in December");
  EXPECT_EQ(st.WorkingMonth, 4);
  EXPECT_EQ(st.AccountCount[kExpense], 2);
  EXPECT_EQ(st.Accounts[kExpense][1].Code, "AU");  // kept in order of name
  for (int m = 1; m <= 12; ++m) {
    // The 1234.56 balance appears only in April; the budget of 300 is written into all twelve
    // months.
    EXPECT_DOUBLE_EQ(ds.ReadLaterBalance("CH", m), m == 4 ? 1234.56 : 0) << m;
    st.WorkingMonth = m;
    ds.ReadDataSet(DataSet::Accounts);
    EXPECT_EQ(FindAccount(st, "GR").slot, 2);
    EXPECT_DOUBLE_EQ(st.Accounts[kExpense][2].MonthlyBudget, 300);
  }
}

// The twelve files must keep the same accounts: a damaged month stops the
// change before any month takes it.
TEST_F(SaveAccountTest, ADamagedMonthFileStopsTheChangeInEveryMonth) {
  int type = kBankAccount;
  SaveAccount(st, ds, fb, AccountChange::Add, type, "Checking Account", "CH", 10, 0);
  // September's file announces five Income accounts and holds none.
  WriteFileAtomically(fs, dir.Path() + "/" + MonthFileName(9, "BUD.DAT"), std::string("\x05\x00", 2) + std::string(48, ' '));

  // Each change is tried in turn against the same damaged September, and April is reread
  // afterwards so the next mode starts from the saved state.
  for (AccountChange mode : {AccountChange::Add, AccountChange::Edit, AccountChange::Delete}) {
    SCOPED_TRACE(static_cast<int>(mode));
    type = kBankAccount;
    std::string code = mode == AccountChange::Add ? "SA" : "CHCX";
    EXPECT_THROW(SaveAccount(st, ds, fb, mode, type, "Savings", code, 0, 0), AppError);
    EXPECT_EQ(st.WorkingMonth, 4);
    for (int m = 1; m <= 12; ++m) {
      // September is skipped because its file cannot be read.
      if (m == 9) continue;
      st.WorkingMonth = m;
      ds.ReadDataSet(DataSet::Accounts);
      EXPECT_EQ(st.AccountCount[kBankAccount], 1) << m;
      EXPECT_EQ(st.Accounts[kBankAccount][1].Code, "CH") << m;
      EXPECT_EQ(st.Accounts[kBankAccount][1].Name, "Checking Account        ") << m;
    }
    st.WorkingMonth = 4;
    ds.ReadDataSet(DataSet::Accounts);
  }
}

}  // namespace
}  // namespace fin
