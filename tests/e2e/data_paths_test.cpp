// Data directories named the old way, by a drive letter: the drive map of the
// environment (FINORAMA_DRIVE_x) says where a letter is on this machine.

#include <cstdlib>
#include <filesystem>

#include "e2e/session.h"

namespace fin {
namespace {

// A drive letter that stands for no directory here is a drive without a disk:
// told, with the setting that would map it, and nothing is made anywhere.
TEST(DriveLetters, AnUnmappedDriveIsADiskNotReadyAndNothingIsCreated) {
  struct Case {
    const char* what;
    std::string keys;
  } cases[] = {
      {"backup", "<F9><Alt-F>BA:<F9><Esc><Esc>"},
      {"select", "<F9><Alt-F>SA:\\DATA<F9><Esc>"},
      {"create", "<F9><Alt-F>CA:\\DATA<F9><Esc>"},
  };
  ::unsetenv("FINORAMA_DRIVE_A");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    std::string dir = s.MakeDataDirectory("y", "04-01-2026");
    const std::string list = s.home.Read("DFILE.DAT");
    s.Run(c.keys);
    EXPECT_TRUE(s.Saw("Bad disk, or disk not ready."));
    EXPECT_TRUE(s.Saw("FINORAMA_DRIVE_A"));
    EXPECT_FALSE(s.Saw("Do you wish to create the directory"));
    EXPECT_FALSE(s.Saw("A data file was not found at this location"));
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-drive-A:"));
    EXPECT_EQ(s.data.Names(), std::vector<std::string>{"y"});
    // The open data directory stays open and named.
    EXPECT_EQ(s.app().st.DataOpen, 1);
    EXPECT_EQ(s.app().st.DataPath, dir);
    EXPECT_EQ(s.home.Read("DFILE.DAT"), list);
  }
}

TEST(DriveLetters, AListNamingAnUnmappedDriveIsToldAtStart) {
  ::unsetenv("FINORAMA_DRIVE_B");
  Session s;
  s.NameDataDirectory("B:\\FINDATA");
  s.Run("<Esc><Esc>");
  EXPECT_TRUE(s.Saw("Bad disk, or disk not ready."));
  EXPECT_TRUE(s.Saw("FINORAMA_DRIVE_B"));
  EXPECT_TRUE(s.Saw("A data file was not found.  If you wish to create a data"));
  EXPECT_EQ(s.app().st.DataOpen, 0);
}

// The data-file list keeps the path as it was given, so that it follows the
// drive map as the map is when the program starts.
TEST(DriveLetters, TheDataFileListKeepsTheLetterAndFollowsAChangedMap) {
  Session s;
  ::setenv("FINORAMA_DRIVE_C", s.data.Path().c_str(), 1);
  std::string first = s.MakeDataDirectory("Data", "04-01-2026");
  s.MakeDataDirectory("other", "04-01-2026");
  s.Run("<F9><Alt-F>Sc:\\Data\\<F9><F9>");
  EXPECT_EQ(s.app().st.DataOpen, 1);
  EXPECT_EQ(s.app().st.DataPath, first);
  EXPECT_EQ(s.home.Read("DFILE.DAT"), "\"C:\\Data\"\r\n\"\"\r\n");

  // Other data, somewhere else, on the same letter.
  TempDir moved;
  std::filesystem::create_directory(moved.File("Data"));
  for (const auto& e : std::filesystem::directory_iterator(first))
    std::filesystem::copy_file(e.path(), moved.File("Data/" + e.path().filename().string()));
  ::setenv("FINORAMA_DRIVE_C", moved.Path().c_str(), 1);
  Session again;
  again.home.Write("DFILE.DAT", s.home.Read("DFILE.DAT"));
  std::string target = again.data.File("backup");
  again.Run("<F9><Alt-F>B" + target + "<F9><F9><F9>");
  EXPECT_EQ(again.app().st.DataOpen, 1);
  EXPECT_EQ(again.app().st.DataPath, moved.File("Data"));
  // A backup stores the list again: the data directory keeps the form it was given in.
  EXPECT_EQ(again.home.Read("DFILE.DAT"), "\"C:\\Data\"\r\n\"" + target + "\"\r\n");
  ::unsetenv("FINORAMA_DRIVE_C");
}

}  // namespace
}  // namespace fin
