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

// A relative path in the data-file list was written by an older program
// directory to mean one of its own directories: it is read from there, not
// from the user's home, where a directory of the same name may hold other data.
TEST(StoredPaths, ARelativePathInTheListIsReadFromTheProgramDirectory) {
  TempDir user;
  std::string kept = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", user.Path().c_str(), 1);
  for (const char* listed : {"OLDDATA", "sub\\OLDDATA\\", "./sub/OLDDATA"}) {
    SCOPED_TRACE(listed);
    Session s;
    const std::string made = s.MakeDataDirectory("y", "04-01-2026");
    const std::string relative = std::string(listed).find("sub") == std::string::npos ? "OLDDATA" : "sub/OLDDATA";
    std::filesystem::create_directories(s.home.File(relative));
    for (const auto& e : std::filesystem::directory_iterator(made))
      std::filesystem::copy_file(e.path(), s.home.File(relative + "/" + e.path().filename().string()));
    std::filesystem::create_directories(user.File(relative));  // same name, no data, in the home directory
    s.NameDataDirectory(listed);
    s.Run("<F9><Alt-F>x");
    EXPECT_EQ(s.app().st.DataOpen, 1) << s.Screens();
    EXPECT_EQ(s.app().st.DataPath, s.home.File(relative));
    EXPECT_TRUE(user.Names().empty() || !std::filesystem::exists(user.File(relative + "/LAST.DAT")));
    std::filesystem::remove_all(user.File("OLDDATA"));
    std::filesystem::remove_all(user.File("sub"));
  }
  ::setenv("HOME", kept.c_str(), 1);
}

// A path typed now is taken from the home directory and stored in full, so the
// list means the same directory whichever program directory reads it.
TEST(StoredPaths, ATypedRelativePathIsStoredInFull) {
  TempDir user;
  std::string kept = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", user.Path().c_str(), 1);
  Session s;
  s.MakeDataDirectory("y", "04-01-2026");
  std::filesystem::create_directories(user.File("mine"));
  for (const auto& e : std::filesystem::directory_iterator(s.data.File("y")))
    std::filesystem::copy_file(e.path(), user.File("mine/" + e.path().filename().string()));
  s.Run("<F9><Alt-F>Smine<F9><F9><Alt-F>x");
  ::setenv("HOME", kept.c_str(), 1);
  EXPECT_EQ(s.app().st.DataPath, user.File("mine")) << s.Screens();
  EXPECT_EQ(s.home.Read("DFILE.DAT"), "\"" + user.File("mine") + "\"\r\n\"\"\r\n");
}

// Without a data file, New account shows the help topic for that case, as
// Setup Group and Setup Loan do, and makes nothing.
TEST(StoredPaths, NewAccountWithoutADataFileShowsItsHelpTopic) {
  for (const char* keys : {"<Alt-F>N", "<Alt-F>G", "<Alt-F>L"}) {
    SCOPED_TRACE(keys);
    Session s;
    s.Run(std::string("<Esc><Esc>") + keys);
    // The first-run dialog's Esc shows it once; the command again, after the menu.
    EXPECT_TRUE(s.SawInOrder({"Help:No data file", "Setup Loan...", "Help:No data file"})) << s.Screens();
    EXPECT_EQ(s.app().st.DataOpen, 0);
    EXPECT_EQ(s.home.Names(), (std::vector<std::string>{"DFILE.DAT", "FINORAMA.HLP", "FINORAMA.SET", "TAX.TBL"}));
  }
}

}  // namespace
}  // namespace fin
