/*
 * Checks how the store finds and names its data files. A file already on disk is found whatever
 * its letter case, and it keeps that spelling when rewritten. A file the store creates gets the
 * program's spelling. A data path that is missing, is a plain file, or is empty is refused for
 * both reading and storing. Month file names are built from a month number, and 13 is rejected.
 */
#include "store_fixture.h"

#include "store/file_names.h"

namespace fin {
namespace {

using namespace bytes;

TEST_F(StoreTest, FilesAreMatchedWithoutRegardToCase) {
  // A heading with count 0 for type 1, then a heading with count 1 for type 2, so Food is read as
  // Accounts[2][1].
  data.Write("JANBUD.DAT", Rec(Int3(0), 50) + Rec(Int3(1), 50) + AccountRec("Food", "FD", 1, 2, 3));
  data.Write("person.dat", Text("Upper and lower", 24));
  store.ReadDataSet(DataSet::Accounts);
  store.ReadDataSet(DataSet::Person);
  EXPECT_EQ(st.Accounts[2][1].Code, "FD");
  EXPECT_EQ(st.NameAndAddress[1], Text("Upper and lower", 24));
  st.Accounts[2][1].MonthBalance = 9;
  store.StoreDataSet(DataSet::Accounts);
  store.StoreDataSet(DataSet::Trn);  // a new file gets the program's spelling
  EXPECT_EQ(data.Names(), (std::vector<std::string>{"JANBUD.DAT", "JanDAY.DAT", "person.dat"}));
  // Food is the third 50-byte record, so it starts at byte 100, and its month balance lies 42
  // bytes in.
  EXPECT_DOUBLE_EQ(RealAt(data.Read("JANBUD.DAT"), 100 + 42), 9);
}

TEST_F(StoreTest, ADataDirectoryThatIsMissingOrAFileIsRefused) {
  std::string file = data.File("plain");
  data.Write("plain", "x");
  for (const std::string& path : {data.File("missing"), file, std::string()}) {
    st.DataPath = path;
    ExpectError(err::kPathNotFound, [&] { store.ReadDataSet(DataSet::Person); });
    ExpectError(err::kPathNotFound, [&] { store.StoreDataSet(DataSet::Person); });
  }
  EXPECT_EQ(data.Read("plain"), "x");
}

TEST(MonthFileName, UsesTheFirstThreeLettersOfTheMonth) {
  EXPECT_EQ(MonthFileName(1, "BUD.DAT"), "JanBUD.DAT");
  EXPECT_EQ(MonthFileName(9, "DAY.DAT"), "SepDAY.DAT");
  EXPECT_THROW(MonthFileName(13, "DAY.DAT"), AppError);
}

}  // namespace
}  // namespace fin
