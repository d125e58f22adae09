#include "ledger/posting.h"

#include "ledger/account_types.h"
#include "ledger_fixture.h"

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

}  // namespace
}  // namespace fin
