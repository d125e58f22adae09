// A store that fails at any step, or is cut short, leaves the old file whole.

#include "store_fixture.h"

#include <sys/stat.h>

#include <cerrno>

#include "store/atomic_store.h"

namespace fin {
namespace {

using namespace bytes;

struct Fault {
  const char* what;
  int writeAt;
  bool sync;
  int errnoValue;
  int code;
};

class AtomicStoreFaults : public StoreTest, public ::testing::WithParamInterface<Fault> {};

// A save goes through the journal: its record is written and flushed, then
// the file is changed in place. A failure before the record is whole leaves
// the file as it was and the change unsaved in memory; the next save writes it.
TEST_P(AtomicStoreFaults, OldFileStaysWholeAndTheChangeStaysUnsaved) {
  const Fault& f = GetParam();
  // 100 transactions: 5050 bytes.
  std::string old = TrnCount(100);
  for (int i = 1; i <= 100; ++i) old += TrnRec(" ", " ", "01", "CH", "FD", "", "Old", "37", i);
  data.Write("JanDAY.DAT", old);
  std::string headings;
  for (int t = 1; t <= 6; ++t) headings += Rec(Int3(0), 50);
  data.Write("JanBUD.DAT", headings);  // stored unchanged, so it takes no write
  store.ReadDataSet(DataSet::Trn);
  st.Transactions[1][0] = 'C';
  st.LedgerChanged = true;
  fs.failWriteAt = f.writeAt;
  fs.failSync = f.sync;
  fs.errnoValue = f.errnoValue;
  ExpectError(f.code, [&] { store.SaveChangedData(); });
  EXPECT_EQ(data.Read("JanDAY.DAT"), old);
  EXPECT_EQ(data.Names(), (std::vector<std::string>{"JanBUD.DAT", "JanDAY.DAT"})) << "no journal or temporary is left";
  EXPECT_TRUE(store.HasUnsavedChanges()) << "the change waits in memory for the next save";

  fs.failWriteAt = 0;
  fs.failSync = false;
  store.SaveChangedData();
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(data.Read("JanDAY.DAT")[50], 'C');
  EXPECT_EQ(data.Names(), (std::vector<std::string>{"JanBUD.DAT", "JanDAY.DAT"}));
}

INSTANTIATE_TEST_SUITE_P(Faults, AtomicStoreFaults,
                         ::testing::Values(Fault{"journal write, disk full", 1, false, ENOSPC, err::kDiskFull},
                                           Fault{"journal write, I/O error", 1, false, EIO, err::kDeviceIo},
                                           Fault{"flush", 0, true, EIO, err::kDeviceIo}),
                         [](const auto& info) { return "Fault" + std::to_string(info.index); });

TEST_F(StoreTest, AKilledStoreLeavesTheOldFileAndAStrayTemporaryThatIsIgnored) {
  std::string old = Text("Old name", 24) + Text("", 24 * 3);
  data.Write("PERSON.DAT", old);
  st.NameAndAddress[1] = "New name";
  fs.killAtWrite = 1;
  EXPECT_THROW(store.StoreDataSet(DataSet::Person), SimulatedKill);
  EXPECT_EQ(data.Read("PERSON.DAT"), old);
  EXPECT_EQ(data.Names().size(), 2u);  // the half-written temporary is still there

  FaultyFileSystem healthy;
  DataStore restarted(st, program.Path(), healthy, feedback);
  restarted.ReadDataSet(DataSet::Person);
  EXPECT_EQ(st.NameAndAddress[1], Text("Old name", 24));
  st.NameAndAddress[1] = "New name";
  restarted.StoreDataSet(DataSet::Person);
  EXPECT_EQ(data.Read("PERSON.DAT").substr(0, 24), Text("New name", 24));
}

TEST_F(StoreTest, AStoreKeepsTheFilePermissions) {
  data.Write("LOANS.DAT", "");
  ASSERT_EQ(::chmod(data.File("LOANS.DAT").c_str(), 0640), 0);
  st.Loans[1].LoanAmount = 5;
  store.StoreDataSet(DataSet::Loans);
  struct stat sb {};
  ASSERT_EQ(::stat(data.File("LOANS.DAT").c_str(), &sb), 0);
  EXPECT_EQ(sb.st_mode & 0777, 0640u);
}

TEST_F(StoreTest, AStoreThatChangesNothingWritesNothing) {
  data.Write("PERSON.DAT", Text("A", 24) + Text("B", 24) + Text("C", 24) + Text("D", 24));
  store.ReadDataSet(DataSet::Person);
  store.StoreDataSet(DataSet::Person);
  EXPECT_EQ(fs.writes, 0);
  EXPECT_EQ(fs.renames, 0);
}

}  // namespace
}  // namespace fin
