#include "ledger/posting.h"

#include "base/error.h"
#include "ledger/account_types.h"
#include "ledger/record_transaction.h"
#include "ledger_fixture.h"
#include "store/atomic_store.h"
#include "store/file_names.h"

namespace fin {
namespace {

struct PostingCase {
  const char* counterpart;
  const char* entry;
  int direction;
  double counterpartChange;
  double entryChange;
};

class PostingTest : public LedgerTest {
 protected:
  PostingTest() : LedgerTest(4) {
    Put(kIncome, "IN");
    Put(kExpense, "EX");
    Put(kCreditCard, "CC");
    Put(kLiability, "LI");
    Put(kBankAccount, "BA");
    Put(kAsset, "AS");
  }
  // An account in memory only: the rule of the working month needs no files.
  void Put(int type, const std::string& code) {
    int slot = ++st.AccountCount[type];
    st.Accounts[type][slot].Code = code;
    st.Accounts[type][slot].Name = Pad(code, 24);
  }
};

TEST_F(PostingTest, TheWorkedCasesOfTheRule) {
  const PostingCase cases[] = {
      {"EX", "BA", 1, +100, -100},  // a payment from the bank to an expense
      {"IN", "BA", 0, +100, +100},  // a deposit of income into the bank
      {"EX", "CC", 1, +100, +100},  // a purchase on a card
      {"CC", "BA", 1, -100, -100},  // paying the card from the bank
      {"LI", "BA", 1, -100, -100},  // paying a liability from the bank
      {"AS", "BA", 1, +100, -100},  // buying an asset
      {"LI", "BA", 0, +100, +100},  // borrowing into the bank
      {"EX", "BA", 0, -100, +100},  // a refund from an expense
  };
  for (const PostingCase& c : cases) {
    for (int t = 1; t <= 6; ++t) st.Accounts[t][1].YearToDate = st.Accounts[t][1].MonthBalance = 0;
    PostToWorkingMonth(st, 100, c.counterpart, c.entry, c.direction);
    EXPECT_DOUBLE_EQ(Acc(c.counterpart).YearToDate, c.counterpartChange) << c.counterpart << c.entry;
    EXPECT_DOUBLE_EQ(Acc(c.counterpart).MonthBalance, c.counterpartChange) << c.counterpart << c.entry;
    EXPECT_DOUBLE_EQ(Acc(c.entry).YearToDate, c.entryChange) << c.counterpart << c.entry;
    // Reversing posts the same codes and direction with the amount negated.
    PostToWorkingMonth(st, -100, c.counterpart, c.entry, c.direction);
    EXPECT_DOUBLE_EQ(Acc(c.counterpart).YearToDate, 0);
    EXPECT_DOUBLE_EQ(Acc(c.entry).MonthBalance, 0);
  }
}

TEST_F(PostingTest, SignsOfTheTypeTable) {
  const int counterpart[] = {0, -1, +1, -1, -1, +1, +1};
  const int entry[] = {0, +1, -1, +1, -1, -1, -1};
  for (int t = 1; t <= 6; ++t) {
    EXPECT_EQ(CounterpartSign(t), counterpart[t]) << t;
    EXPECT_EQ(EntrySign(t), entry[t]) << t;
  }
  EXPECT_EQ(AccountListWord(kBankAccount), " Bank Account ");
}

TEST_F(PostingTest, ReservedCodesReceiveNothingAndAReversalAddsNoText) {
  st.TransactionCount = 1;
  st.Transactions[1] = "head";
  PostTransaction(st, ds, -50, "G3", "BA", 1, 0);
  EXPECT_EQ(st.Transactions[1], "head");
  EXPECT_DOUBLE_EQ(Acc("BA").YearToDate, 50);
  EXPECT_DOUBLE_EQ(Acc("IN").YearToDate, 0);
}

TEST_F(PostingTest, AWorkingMonthAfterTodaysChangesNoOtherFile) {
  st.WorkingMonth = 6;  // opened with "Open month...", after today's April
  PostTransaction(st, ds, 10, "EX", "BA", 1, 0);
  EXPECT_DOUBLE_EQ(Acc("EX").YearToDate, 10);
  EXPECT_TRUE(dir.Names().empty());
}

// A later month whose account file is damaged stops a posting before anything
// changes: neither the working month's table nor an earlier month's file takes
// half a transaction.
class DamagedLaterMonthTest : public LedgerTest {
 protected:
  DamagedLaterMonthTest() : LedgerTest(4) {
    Add(kExpense, "Food", "EX");
    Add(kBankAccount, "Bank", "BA");
    st.WorkingMonth = 2;
    ds.LoadMonthData();
  }
  // April's file announces five Income accounts and holds none.
  void DamageApril() {
    std::string heading = Pad(std::string("\x05\x00", 2), 50);
    WriteFileAtomically(fs, dir.Path() + "/" + MonthFileName(4, "BUD.DAT"), heading);
  }
  TransactionInput Payment() {
    TransactionInput t;
    t.amount = 25;
    t.memo = "Groceries";
    t.counterpart = "EX";
    t.entry = "BA";
    t.check = "    ";
    t.day = "03";
    return t;
  }
};

TEST_F(DamagedLaterMonthTest, RecordingChangesNothing) {
  DamageApril();
  EXPECT_THROW(RecordTransaction(st, ds, ui.platform.speaker, Payment(), false, "Groceries"), AppError);
  EXPECT_EQ(st.TransactionCount, 0);
  EXPECT_DOUBLE_EQ(Acc("BA").YearToDate, 0);
  EXPECT_DOUBLE_EQ(Acc("EX").MonthBalance, 0);
  EXPECT_DOUBLE_EQ(In(MonthFiles(3), "BA")->YearToDate, 0);
}

TEST_F(DamagedLaterMonthTest, RemovingChangesNothing) {
  ASSERT_TRUE(RecordTransaction(st, ds, ui.platform.speaker, Payment(), false, "Groceries"));
  ASSERT_DOUBLE_EQ(In(MonthFiles(3), "BA")->YearToDate, -25);
  DamageApril();
  EXPECT_THROW(RemoveTransaction(st, ds, 1, PostedOf(st.Transactions[1])), AppError);
  EXPECT_EQ(st.TransactionCount, 1);
  EXPECT_DOUBLE_EQ(Acc("BA").YearToDate, -25);
  EXPECT_DOUBLE_EQ(In(MonthFiles(3), "BA")->YearToDate, -25);
}

}  // namespace
}  // namespace fin
