// Loading the working month, saving what changed, and the seams they speak through.

#include "store_fixture.h"

#include "base/text.h"

namespace fin {
namespace {

using namespace bytes;

TEST_F(StoreTest, LoadMonthDataReadsTheWorkingMonth) {
  st.WorkingMonth = 2;
  data.Write("FebBUD.DAT", Rec(Int3(1), 50) + AccountRec("Salary", "SA", 1, 2, 3));
  data.Write("FebDAY.DAT", TrnCount(1) + TrnRec(" ", " ", "07", "SA", "CH", "", "Pay", "49", 10));
  data.Write("GROUP.DAT", Text("Group one", 24));
  data.Write("LOANS.DAT", Text("Loan one", 34));
  store.LoadMonthData();
  // WorkingMonth 2 selects the Feb files and gives one status line naming February.
  EXPECT_EQ(feedback.status, std::vector<std::string>{"Reading February data . . ."});
  EXPECT_EQ(st.AccountCount[1], 1);
  EXPECT_EQ(st.TransactionCount, 1);
  EXPECT_EQ(st.Groups[1].GroupName, Text("Group one", 24));
  EXPECT_EQ(st.Loans[1].LoanText, Text("Loan one", 34));
  // Every data set shows the busy label and takes it away again.
  EXPECT_EQ(feedback.busy, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
}

TEST_F(StoreTest, NothingMovesWithoutAnOpenDataDirectory) {
  st.DataOpen = 0;
  st.LedgerChanged = true;
  // With DataOpen 0 neither call touches the files or the status, and the change flag stays set.
  store.LoadMonthData();
  store.SaveChangedData();
  EXPECT_TRUE(feedback.status.empty());
  EXPECT_TRUE(data.Names().empty());
  EXPECT_TRUE(st.LedgerChanged);
}

TEST_F(StoreTest, SaveChangedDataStoresFlaggedSetsAndClearsTheirFlags) {
  st.MailingChanged = true;
  st.MailingCount = 1;
  st.MailingEntries[1][1] = "Ann";
  st.RemindersChanged = true;
  st.GroupsChanged = false;
  // Only the flagged sets are written: REMIND.DAT appears although no reminder was set, GROUP.DAT
  // does not, and each stored set's flag is cleared.
  store.SaveChangedData();
  EXPECT_EQ(feedback.status, std::vector<std::string>{"Saving January data . . ."});
  EXPECT_EQ(data.Names(), (std::vector<std::string>{"MLIST.DAT", "REMIND.DAT"}));
  EXPECT_FALSE(st.MailingChanged);
  EXPECT_FALSE(st.RemindersChanged);
}

TEST_F(StoreTest, SavingTheClearingListReadsTheTransactionsAgain) {
  // Checking sits in the type-5 block, after four empty blocks, so the code CH is found there.
  data.Write("JanBUD.DAT", Rec(Int3(0), 50) + Rec(Int3(0), 50) + Rec(Int3(0), 50) + Rec(Int3(0), 50) +
                               Rec(Int3(1), 50) + AccountRec("Checking", "CH", 0, 0, 0));
  data.Write("JanDAY.DAT", TrnCount(1) + TrnRec(" ", " ", "07", "CH", "FD", "", "Check", "37", 10));
  store.LoadMonthData();
  store.ReadDataSet(DataSet::Recon, "CH");
  ASSERT_EQ(st.ClearingCount, 1);
  // Column 0 holds the cleared mark. Saving copies the edited clearing line back into the
  // transaction table, as the check on Transactions[1] shows.
  st.ClearingLines[1][0] = 'C';
  st.ClearingChanged = true;
  st.ClearingCode = "CH";
  store.SaveChangedData();
  EXPECT_FALSE(st.ClearingChanged);
  EXPECT_EQ(st.Transactions[1][0], 'C');
}

TEST_F(StoreTest, LastDate) {
  // Without last.dat the date reads as ten zeros.
  EXPECT_EQ(store.ReadLastDate(), Zeros(10));
  data.Write("last.dat", "03-15-1991");
  EXPECT_EQ(store.ReadLastDate(), "03-15-1991");
  store.StoreLastDate("04-01-1991");
  EXPECT_EQ(data.Read("last.dat"), "04-01-1991");
}

}  // namespace
}  // namespace fin
