// Safety copies of a data directory: what is copied, how the folders are
// named, which old copies go, and that a failing copy leaves no folder.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "base/error.h"
#include "store/safety_copy.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

struct SafetyCopyTest : ::testing::Test {
  TempDir place;
  std::string dir = place.File("2026");
  PosixFileSystem fs;
  SafetyCopyTest() {
    std::filesystem::create_directory(dir);
    place.Write("2026/LAST.DAT", "12-12-2026");
    place.Write("2026/JanBUD.DAT", "january");
    place.Write("2026/notes.txt", "any regular file");
    place.Write("2026/FINORAMA.JNL", "an unfinished change");
    place.Write("2026/.JanBUD.DAT.tmp-7-0", "a killed write");
    std::filesystem::create_directory(dir + "/sub");
  }
  std::vector<std::string> Names(const std::string& name) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(place.File(name)))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SafetyCopyTest, CopiesTheRegularFilesIntoADatedSibling) {
  // A trailing slash names the same directory.
  std::string made = MakeSafetyCopy(fs, dir + "/", "2026-12-12", 5);
  EXPECT_EQ(made, place.File("2026.backup-2026-12-12"));
  EXPECT_EQ(Names("2026.backup-2026-12-12"), (std::vector<std::string>{"JanBUD.DAT", "LAST.DAT", "notes.txt"}));
  EXPECT_EQ(place.Read("2026.backup-2026-12-12/JanBUD.DAT"), "january");
  // A second copy the same day gets a number; the directory itself is untouched.
  EXPECT_EQ(MakeSafetyCopy(fs, dir, "2026-12-12", 5), place.File("2026.backup-2026-12-12.2"));
  EXPECT_EQ(MakeSafetyCopy(fs, dir, "2026-12-12", 5), place.File("2026.backup-2026-12-12.3"));
  EXPECT_EQ(Names("2026").size(), 6u);
  // A directory named as "." is copied beside it all the same.
  std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  std::string fromDot = MakeSafetyCopy(fs, ".", "2026-12-13", 5);
  std::filesystem::current_path(was);
  EXPECT_EQ(fromDot, std::filesystem::path(place.File("2026.backup-2026-12-13")).lexically_normal().string());
}

TEST_F(SafetyCopyTest, KeepsOnlyTheNewestCopiesOfThisDirectory) {
  for (const char* old : {"2026.backup-2026-11-30", "2026.backup-2026-12-01", "2026.backup-2026-12-01.2",
                          "2026.backup-2026-12-01.9", "2026.backup-2026-12-01.10"}) {
    std::filesystem::create_directory(place.File(old));
    place.Write(std::string(old) + "/LAST.DAT", "old");
  }
  // Not copies of this directory, or not only files: never removed.
  std::filesystem::create_directory(place.File("2025.backup-2025-01-01"));
  std::filesystem::create_directory(place.File("2026.backup-2026-01-01.backup-2026-02-01"));
  std::filesystem::create_directory(place.File("2026.backup-2026-01-02"));
  std::filesystem::create_directory(place.File("2026.backup-2026-01-02/kept"));

  MakeSafetyCopy(fs, dir, "2026-12-12", 3);
  EXPECT_EQ(place.Names(), (std::vector<std::string>{"2025.backup-2025-01-01", "2026",
                                                     "2026.backup-2026-01-01.backup-2026-02-01",
                                                     "2026.backup-2026-01-02", "2026.backup-2026-12-01.10",
                                                     "2026.backup-2026-12-01.9", "2026.backup-2026-12-12"}));
}

TEST(SafetyCopyOrder, NumbersCountByValue) {
  EXPECT_TRUE(SafetyCopyBefore("x.backup-2026-12-01.9", "x.backup-2026-12-01.10"));
  EXPECT_TRUE(SafetyCopyBefore("x.backup-2026-12-01", "x.backup-2026-12-01.2"));
  EXPECT_TRUE(SafetyCopyBefore("x.backup-2026-09-30", "x.backup-2026-10-01"));
  EXPECT_FALSE(SafetyCopyBefore("x.backup-2026-10-01", "x.backup-2026-10-01"));
  EXPECT_EQ(SafetyCopyStamp(2026, 5, 7), "2026-05-07");
}

TEST_F(SafetyCopyTest, AFailingWriteLeavesNoFolderAndReportsTheDiskError) {
  FaultyFileSystem faulty;
  faulty.errnoValue = ENOSPC;
  faulty.failWriteAt = 2;
  try {
    MakeSafetyCopy(faulty, dir, "2026-12-12", 5);
    ADD_FAILURE() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Class(), ErrorClass::Disk) << e.what();
  }
  EXPECT_FALSE(place.Exists("2026.backup-2026-12-12"));
  // A missing directory is named.
  try {
    MakeSafetyCopy(fs, place.File("none"), "2026-12-12", 5);
    ADD_FAILURE() << "no error";
  } catch (const AppError& e) {
    EXPECT_NE(std::string(e.what()).find(place.File("none")), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace fin
