// What the user is told about the journal's states: changes kept in the
// journal when the data files cannot take them (and at Exit), a journal that
// cannot be replayed, and a data directory that can only be read.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "e2e/session.h"
#include "store/journal.h"
#include "support/faulty_file_system.h"

namespace fin {
namespace {

const DateTime kToday{2026, 4, 15, 10, 0, 0, 0};

int Transactions(const TempDir& data) {
  std::string day = data.Read("y/AprDAY.DAT");
  return day.size() >= 2 ? static_cast<unsigned char>(day[0]) : 0;
}

// The journal is flushed, the data files fail and the user declines the
// retry: the status line says where the change is, and Exit says that the
// files alone are not the year until the next start.
TEST(JournalStates, ExitAfterADeclinedFailureSaysTheJournalHoldsTheChanges) {
  FaultyFileSystem fs;
  fs.errnoValue = EIO;
  Session s(kToday, &fs);
  s.MakeDataDirectory("y", "04-15-2026");
  s.Run("<F9>");
  fs.dataFileWritesToFail = -1;
  s.Continue("<Alt-T>c12.34<Down>Lunch<Down>ME<F9><Esc><Esc><Alt-F>x<Esc><Esc>");
  EXPECT_TRUE(s.app().ExitRequested);
  EXPECT_TRUE(s.Saw("Kept in FINORAMA.JNL: the data files get it at the next save or start.")) << s.Screens();
  EXPECT_FALSE(s.Saw("Not saved: ."));
  EXPECT_FALSE(s.Saw("will be lost")) << "nothing is lost";
  EXPECT_TRUE(s.SawInOrder({"FINORAMA.JNL holds changes not yet written into the data files:", "AprDAY.DAT",
                            "The next start of FINORAMA finishes them.", "Goodbye"}))
      << s.Screens();
  EXPECT_EQ(Transactions(s.data), 0);
  ASSERT_TRUE(s.data.Exists("y/FINORAMA.JNL"));
  PosixFileSystem healthy;
  EXPECT_EQ(Journal::Recover(healthy, s.data.File("y")), 1);
  EXPECT_EQ(Transactions(s.data), 1) << "the next start finishes it";
}

// A retry that succeeds takes the retry hint off the status line.
TEST(JournalStates, ASuccessfulRetryClearsTheRetryHint) {
  FaultyFileSystem fs;
  fs.errnoValue = EIO;
  Session s(kToday, &fs);
  s.MakeDataDirectory("y", "04-15-2026");
  s.Run("<F9>");
  fs.dataFileWritesToFail = 1;
  s.Continue("<Alt-T>c12.34<Down>Lunch<Down>ME<F9><F9>");
  EXPECT_TRUE(s.Saw("Press F9 to RETRY")) << s.Screens();
  EXPECT_EQ(s.Row(25).find("RETRY"), std::string::npos) << s.Row(25);
  EXPECT_EQ(Transactions(s.data), 1);
}

// A journal naming a symbolic link to a file outside: refused with its name,
// the directory left closed, nothing written inside or outside.
TEST(JournalStates, AJournalThatCannotBeReplayedKeepsTheDirectoryClosed) {
  Session s(kToday);
  s.MakeDataDirectory("y", "04-15-2026");
  s.data.Write("outside.txt", "untouched");
  std::filesystem::create_symlink(s.data.File("outside.txt"), s.data.File("y/LINK.DAT"));
  const std::string journal = EncodeJournalRecord(1, {{"LINK.DAT", 5, {{0, "owned"}}}});
  s.data.Write("y/FINORAMA.JNL", journal);
  s.Run("<Esc>");
  EXPECT_TRUE(s.Saw("FINORAMA.JNL cannot be replayed")) << s.Screens();
  EXPECT_EQ(s.app().st.DataOpen, 0);
  EXPECT_EQ(s.data.Read("outside.txt"), "untouched");
  EXPECT_EQ(s.data.Read("y/FINORAMA.JNL"), journal);
}

// A read-only directory with a journal a stopped run left: opened to read,
// seen through the journal; a change is refused by a message and nothing is
// written.
TEST(JournalStates, AReadOnlyDirectoryOpensToReadThroughItsJournal) {
  Session setup(kToday);
  setup.MakeDataDirectory("y", "04-15-2026");
  {
    // A run stopped between the journal's flush and the files' writes.
    FaultyFileSystem dying;
    Session stopped(kToday, &dying);
    std::filesystem::copy(setup.data.File("y"), stopped.data.File("y"));
    stopped.NameDataDirectory(stopped.data.File("y"));
    stopped.Run("<F9>");
    dying.killAtWrite = dying.writes + 2;
    EXPECT_THROW(stopped.Continue("<Alt-T>c12.34<Down>Lunch<Down>ME<F9><Esc>"), SimulatedKill);
    ASSERT_TRUE(stopped.data.Exists("y/FINORAMA.JNL"));
    std::filesystem::remove_all(setup.data.File("y"));
    std::filesystem::copy(stopped.data.File("y"), setup.data.File("y"));
  }
  std::map<std::string, std::string> before;
  for (const auto& e : std::filesystem::directory_iterator(setup.data.File("y")))
    before[e.path().filename().string()] = setup.data.Read("y/" + e.path().filename().string());

  FaultyFileSystem fs;
  fs.readOnlyDirectories = true;
  fs.failAllWrites = true;
  fs.errnoValue = EROFS;
  Session s(kToday, &fs);
  std::filesystem::copy(setup.data.File("y"), s.data.File("y"));
  s.NameDataDirectory(s.data.File("y"));
  s.Run("<Esc><F9><Alt-R>t");
  EXPECT_TRUE(s.Saw("is read-only.")) << s.Screens();
  EXPECT_EQ(s.app().st.DataOpen, 1);
  EXPECT_TRUE(s.Saw("Lunch")) << "the journal's transaction is listed";
  s.Continue("<Esc><Alt-T>c5<Down>Bus<Down>ME<F9><Esc><Esc><Esc>");
  EXPECT_TRUE(s.SawInOrder({"is read-only: the change", "cannot be saved."})) << s.Screens();
  EXPECT_EQ(fs.writes, 0);
  for (const auto& [name, bytes] : before) EXPECT_EQ(s.data.Read("y/" + name), bytes) << name;
}

}  // namespace
}  // namespace fin
