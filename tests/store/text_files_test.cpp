// The settings file and the data-file list.

#include "store_fixture.h"

#include "store/file_problems.h"
#include "store/text_items.h"

namespace fin {
namespace {

// The settings file holds nine integers and three quoted texts, separated by commas and ended by
// CR LF. Storing writes the same layout back, so an unchanged field reappears byte for byte.
TEST_F(StoreTest, SettingsRoundTrip) {
  // Fields 1, 5, 9, 10 and 12 are checked. Field 5 shows that a negative number is read. Field 11
  // is then replaced.
  program.Write("FINORAMA.SET", "1,2,3,4,-5,6,7,8,9,\"CH\",\"SV\",\"Y\"\r\n");
  store.ReadDataSet(DataSet::Settings);
  EXPECT_EQ(st.settings.MenuBarBackground, 1);
  EXPECT_EQ(st.settings.ReservedSetting, -5);
  EXPECT_EQ(st.settings.EntryForeground, 9);
  EXPECT_EQ(st.settings.CheckAccountCode, "CH");
  EXPECT_EQ(st.settings.ReturnAddressFlag, "Y");
  st.settings.MainCheckingCode = "\x84X";  // code page 437 bytes are kept as bytes
  store.StoreDataSet(DataSet::Settings);
  EXPECT_EQ(program.Read("FINORAMA.SET"), "1,2,3,4,-5,6,7,8,9,\"CH\",\"\x84X\",\"Y\"\r\n");
}

TEST_F(StoreTest, SettingsReadAcrossLinesWithLineFeedsAndAnEndOfFileMark) {
  // The lower-case file name is found, blanks before numbers are skipped, a line feed separates
  // fields like a comma, the last text may be unquoted, and 0x1A ends the input.
  program.Write("finorama.set", " 1, 2,3,4,0,6,7,8,9\n\"CH\" , \"\",Y\n\x1A garbage");
  store.ReadDataSet(DataSet::Settings);
  EXPECT_EQ(st.settings.MainBackground, 2);
  EXPECT_EQ(st.settings.MainCheckingCode, "");
  EXPECT_EQ(st.settings.ReturnAddressFlag, "Y");
}

struct BadText {
  const char* text;
  int code;
};

class BadSettings : public StoreTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(BadSettings, AreReported) {
  program.Write("FINORAMA.SET", GetParam().text);
  ExpectError(GetParam().code, [&] { store.ReadDataSet(DataSet::Settings); });
}

// An empty file and a file with only eleven fields run past the end. A thirteenth field, a
// non-number, a 16 or a 99999 in a number field, text after a closing quote, and an unclosed quote
// are all type mismatches.
INSTANTIATE_TEST_SUITE_P(Damage, BadSettings,
                         ::testing::Values(BadText{"", err::kInputPastEnd},
                                           BadText{"1,2,3,4,5,6,7,8,9,\"CH\",\"SV\"\r\n", err::kInputPastEnd},
                                           BadText{"1,2,3,4,5,6,7,8,9,\"CH\",\"SV\",\"Y\",\"extra\"\r\n", kTypeMismatch},
                                           BadText{"1,2,3,4,5,6,7,8,x,\"CH\",\"SV\",\"Y\"\r\n", kTypeMismatch},
                                           BadText{"1,2,3,4,5,6,7,8,16,\"CH\",\"SV\",\"Y\"\r\n", kTypeMismatch},
                                           BadText{"1,2,3,4,99999,6,7,8,9,\"CH\",\"SV\",\"Y\"\r\n", kTypeMismatch},
                                           BadText{"1,2,3,4,5,6,7,8,9,\"CH\" x,\"SV\",\"Y\"\r\n", kTypeMismatch},
                                           BadText{"1,2,3,4,5,6,7,8,9,\"CH,\"SV\",\"Y\r\n", kTypeMismatch}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The fixture's program directory holds neither file, so reading either set fails.
TEST_F(StoreTest, MissingSettingsFileIsAFileError) {
  ExpectError(err::kFileNotFound, [&] { store.ReadDataSet(DataSet::Settings); });
  ExpectError(err::kFileNotFound, [&] { store.ReadDataSet(DataSet::Files); });
}

TEST_F(StoreTest, FileListTrimsAndRoundTrips) {
  // Blanks inside the quotes are trimmed, and the empty second item gives an empty BackupTarget.
  program.Write("DFILE.DAT", "\"  /home/me/1991  \"\r\n\"\"\r\n");
  store.ReadDataSet(DataSet::Files);
  EXPECT_EQ(st.DataPath, "/home/me/1991");
  EXPECT_EQ(st.BackupTarget, "");
  st.BackupTarget = "/mnt/backup";
  store.StoreDataSet(DataSet::Files);
  EXPECT_EQ(program.Read("DFILE.DAT"), "\"/home/me/1991\"\r\n\"/mnt/backup\"\r\n");
}

TEST_F(StoreTest, FileListWithMissingOrExtraItems) {
  program.Write("DFILE.DAT", "\"/data\"\r\n");
  // Reading fails at the missing second item, but DataPath already holds the first one: items read
  // before the failure stay assigned.
  ExpectError(err::kInputPastEnd, [&] { store.ReadDataSet(DataSet::Files); });
  EXPECT_EQ(st.DataPath, "/data");
  program.Write("DFILE.DAT", "\"/a\"\r\n\"/b\"\r\n\"/c\"\r\n");
  // A third item is refused as a type mismatch.
  ExpectError(kTypeMismatch, [&] { store.ReadDataSet(DataSet::Files); });
}

TEST_F(StoreTest, TextsThatTheFormatCannotCarryAreRefusedAndTheOldFileKept) {
  program.Write("DFILE.DAT", "\"/a\"\r\n\"\"\r\n");
  // A double quote cannot be carried inside a quoted item, so storing fails and DFILE.DAT keeps
  // its previous bytes.
  st.DataPath = "/a\"b";
  ExpectError(kTypeMismatch, [&] { store.StoreDataSet(DataSet::Files); });
  EXPECT_EQ(program.Read("DFILE.DAT"), "\"/a\"\r\n\"\"\r\n");
}

}  // namespace
}  // namespace fin
