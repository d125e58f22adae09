/*
 * Checks how a data directory given as text becomes a path. NormalizeDataPath trims the text,
 * turns backslashes into slashes, drops trailing separators, puts relative paths under $HOME and
 * maps drive letters through FINORAMA_DRIVE_ variables. GivenDataPath keeps the typed form,
 * tidied, and ListedDataPath resolves list entries against the program directory. A DirectoryLock
 * must refuse a second process until it is released.
 */
#include "store/data_path.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "store/directory_lock.h"

namespace fin {
namespace {

TEST(NormalizeDataPath, TrimsSeparatorsAndKeepsCase) {
  // HOME is saved and put back because NormalizeDataPath reads it and every test in the process
  // shares the environment.
  std::string kept = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/Me", 1);
  const std::pair<const char*, const char*> cases[] = {
      {"  /home/Me/Data2026/  ", "/home/Me/Data2026"},
      {"data\\2026\\", "/home/Me/data/2026"},
      {"/", "/"},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeDataPath(in), out) << in;
  ::setenv("HOME", kept.c_str(), 1);
}

TEST(NormalizeDataPath, DriveLettersGoThroughTheDriveMap) {
  ::setenv("FINORAMA_DRIVE_C", "/srv/dosc/", 1);
  ::unsetenv("FINORAMA_DRIVE_B");
  EXPECT_EQ(NormalizeDataPath("C:\\FINDATA\\"), "/srv/dosc/FINDATA");
  // A bare letter maps to the mapped root with its trailing slash dropped, and "c:findata" joins
  // the root and the rest with a slash.
  EXPECT_EQ(NormalizeDataPath("c"), "/srv/dosc");
  EXPECT_EQ(NormalizeDataPath("c:findata"), "/srv/dosc/findata");
  // A letter the map does not know names nothing.
  EXPECT_EQ(NormalizeDataPath("B:\\DATA"), "");
  // UnmappedDrive gives the upper-cased letter of a drive the map lacks. It gives '\0' for a
  // mapped drive or for a colon that does not follow a leading letter.
  EXPECT_EQ(UnmappedDrive(" b:\\DATA"), 'B');
  EXPECT_EQ(UnmappedDrive("c:\\DATA"), '\0');
  EXPECT_EQ(UnmappedDrive("/home/b:"), '\0');
  ::unsetenv("FINORAMA_DRIVE_C");
}

TEST(GivenDataPath, KeepsTheFormGivenTidied) {
  // Drive letters are upper-cased, a bare letter gets its colon, trailing separators go, and
  // backslashes are kept.
  const std::pair<const char*, const char*> cases[] = {
      {"  c:\\Data\\  ", "C:\\Data"}, {"a", "A:"}, {"C:\\", "C:"},
      {"/home/Me/y2026/", "/home/Me/y2026"}, {"/", "/"}, {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(GivenDataPath(in), out) << in;
}

TEST(NormalizeDataPath, ARelativePathIsUnderTheUsersHome) {
  // Only "~" and "~/" are expanded, "./" is kept, and with no HOME the path is returned as typed.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      // $HOME, typed, resolved
      {"/home/me", "mydata", "/home/me/mydata"},
      {"/home/me/", "years/2026", "/home/me/years/2026"},
      {"/home/me", "~/mydata", "/home/me/mydata"},
      {"/home/me", "~", "/home/me"},
      {"/home/me", "./mydata", "/home/me/./mydata"},
      {"/", "mydata", "/mydata"},
      {"/home/me", "/srv/mydata", "/srv/mydata"},
      {"", "mydata", "mydata"},  // no home: left as typed
  };
  std::string kept = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const auto& [home, typed, resolved] : cases) {
    ::setenv("HOME", home, 1);
    EXPECT_EQ(NormalizeDataPath(typed), resolved) << home << " " << typed;
  }
  ::setenv("HOME", kept.c_str(), 1);
}

TEST(ListedDataPath, ARelativePathIsOneOfTheProgramDirectory) {
  // Unlike NormalizeDataPath, relative entries are collapsed, so "./a/../DATA/" gives
  // /opt/fin/DATA. Absolute, home and drive entries are only tidied.
  const std::pair<const char*, const char*> cases[] = {
      {"DATA", "/opt/fin/DATA"},
      {" years\\2026\\ ", "/opt/fin/years/2026"},
      {"./a/../DATA/", "/opt/fin/DATA"},
      // Resolved as typed paths are, when the directory is opened.
      {"/srv/data", "/srv/data"},
      {"~/data", "~/data"},
      {"~", "~"},
      {"c:\\FINDATA\\", "C:\\FINDATA"},
      {"c", "C:"},
      {"", ""},
  };
  for (const auto& [listed, full] : cases) EXPECT_EQ(ListedDataPath(listed, "/opt/fin"), full) << listed;
  EXPECT_EQ(ListedDataPath("DATA", "/"), "/DATA");
  EXPECT_TRUE(NamesDrive(" c:\\DATA"));
  EXPECT_TRUE(NamesDrive("A"));
  EXPECT_FALSE(NamesDrive("/home/c:"));
  EXPECT_FALSE(NamesDrive("data"));
}

TEST(DirectoryLock, SecondHolderIsRefused) {
  std::string dir = (std::filesystem::temp_directory_path() / "finorama_lock_test").string();
  std::filesystem::create_directories(dir);
  DirectoryLock lock;
  ASSERT_TRUE(lock.Acquire(dir));
  // flock locks belong to the open file description, so another process is needed.
  pid_t pid = fork();
  if (pid == 0) {
    DirectoryLock other;
    // The child's exit code is 0 when it got the result the test expects.
    _exit(other.Acquire(dir) ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process got the lock";
  lock.Release();
  pid = fork();
  if (pid == 0) {
    DirectoryLock other;
    _exit(other.Acquire(dir) ? 0 : 1);
  }
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the lock was not released";
}

}  // namespace
}  // namespace fin
