// The backup copy made before the balances of a year are rebuilt.

#include "store/safety_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_dir.h"

namespace fin {
namespace {

namespace sfs = std::filesystem;

TEST(SafetyCopy, CopiesTheDataFilesBesideTheDirectoryAndKeepsTheNewest) {
  TempDir place;
  std::string dir = place.File("2026");
  sfs::create_directory(dir);
  place.Write("2026/JanBUD.DAT", "accounts");
  place.Write("2026/LAST.DAT", "04-15-2026");
  place.Write("2026/.FINORAMA.LCK", "lock");
  place.Write("2026/FINORAMA.JNL", "journal");

  std::string first = MakeSafetyCopy(RealFileSystem(), dir, "20260415-100000", 2);
  EXPECT_EQ(first, dir + ".backup-20260415-100000");
  std::vector<std::string> names;
  for (const auto& e : sfs::directory_iterator(first)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"JanBUD.DAT", "LAST.DAT"}));
  EXPECT_EQ(RealFileSystem().Read(first + "/JanBUD.DAT"), "accounts");

  // The same stamp again gets a folder of its own; beyond two, the oldest goes.
  std::string second = MakeSafetyCopy(RealFileSystem(), dir, "20260415-100000", 2);
  EXPECT_NE(second, first);
  EXPECT_EQ(second.rfind(dir + ".backup-20260415-100000", 0), 0u);
  std::string third = MakeSafetyCopy(RealFileSystem(), dir, "20260416-090000", 2);
  EXPECT_FALSE(sfs::exists(first));
  EXPECT_TRUE(sfs::exists(second));
  EXPECT_TRUE(sfs::exists(third));
  EXPECT_TRUE(sfs::exists(dir + "/JanBUD.DAT"));
}

}  // namespace
}  // namespace fin
