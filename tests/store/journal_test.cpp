// The journal: a change of several files reaches the disk whole or not at all,
// whatever write it is stopped or fails at.

#include "store/journal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "base/error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

// ChangedRanges compares two images and keeps only the differing stretches. Differences fifteen
// unchanged bytes apart stay two ranges, while ones four bytes apart become one range that also
// carries the bytes between them. A shorter image gives no range because the recorded length
// carries the cut.
TEST(JournalRanges, OnlyTheChangedStretchesAreKept) {
  struct Case {
    std::string before, after;
    std::vector<std::pair<uint64_t, std::string>> ranges;
  };
  const Case cases[] = {
      {"abcdef", "abcdef", {}},
      {"abcdef", "abXdef", {{2, "X"}}},
      {"abcdef", "abcdefgh", {{6, "gh"}}},                         // growing
      {"", "xyz", {{0, "xyz"}}},                                   // a new file
      {"a123456789012345z", "b123456789012345y", {{0, "b"}, {16, "y"}}},  // far apart: two
      {"a1234z", "b1234y", {{0, "b1234y"}}},                       // close: merged
      {"abcdef", "abc", {}},                                       // shrinking: the length says it
  };
  for (const Case& c : cases) {
    std::vector<JournalRange> got = ChangedRanges(c.before, c.after);
    ASSERT_EQ(got.size(), c.ranges.size()) << c.before << " -> " << c.after;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].offset, c.ranges[i].first);
      EXPECT_EQ(got[i].bytes, c.ranges[i].second);
    }
  }
}

// Two records in sequence decode to two. Each damaged variant below is cut back to the whole
// records before the damage: one when the second record is torn or its checksum fails, none when
// the first record is out of sequence or is itself invalid.
TEST(JournalRecords, OnlyWholeRecordsInSequenceCount) {
  std::vector<JournalFileChange> one{{"A.DAT", 4, {{0, "abcd"}}}};
  std::vector<JournalFileChange> two{{"B.DAT", 10, {{8, "zz"}}}, {"A.DAT", 2, {}}};
  std::string r1 = EncodeJournalRecord(1, one), r2 = EncodeJournalRecord(2, two);

  auto all = DecodeJournal(r1 + r2);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1][0].name, "B.DAT");
  EXPECT_EQ(all[1][0].ranges[0].bytes, "zz");
  EXPECT_EQ(all[1][1].length, 2u);

  EXPECT_EQ(DecodeJournal(r1 + r2.substr(0, r2.size() - 1)).size(), 1u) << "a torn last record";
  std::string flipped = r1 + r2;
  // Flipping a bit in the last byte spoils the second record's checksum but not the first.
  flipped.back() ^= 1;
  EXPECT_EQ(DecodeJournal(flipped).size(), 1u) << "a checksum that does not match";
  EXPECT_EQ(DecodeJournal(r2 + r1).size(), 0u) << "out of sequence";
  EXPECT_EQ(DecodeJournal(EncodeJournalRecord(1, {{"../X", 1, {{0, "x"}}}})).size(), 0u)
      << "a name outside the directory";
  EXPECT_EQ(DecodeJournal(EncodeJournalRecord(1, {{"X", 1, {{0, "xy"}}}})).size(), 0u)
      << "a range past the file's length";
}

// A and B start with old contents and GROUP.DAT is absent. IsOld and IsNew check all three files,
// so a half-applied commit satisfies neither.
class JournalFiles : public ::testing::Test {
 protected:
  void Old() {
    dir.Write("A.DAT", "aaaaaaaaaa");
    dir.Write("B.DAT", "bbbbbbbbbbbbbbbbbbbb");
  }
  // One action: A changed in the middle, B grown, a data file created.
  void Change(Journal& j) {
    j.Stage(dir.File("A.DAT"), "aaaaXaaaaa");
    j.Stage(dir.File("B.DAT"), "bbbbbbbbbbbbbbbbbbbbBBBB");
    j.Stage(dir.File("GROUP.DAT"), "cc");
  }
  bool IsOld() { return dir.Read("A.DAT") == "aaaaaaaaaa" && dir.Read("B.DAT") == "bbbbbbbbbbbbbbbbbbbb" && !dir.Exists("GROUP.DAT"); }
  bool IsNew() { return dir.Read("A.DAT") == "aaaaXaaaaa" && dir.Read("B.DAT") == "bbbbbbbbbbbbbbbbbbbbBBBB" && dir.Read("GROUP.DAT") == "cc"; }

  TempDir dir;
};

TEST_F(JournalFiles, ReadsSeeStagedChangesAndACommitWritesThemAll) {
  Old();
  PosixFileSystem fs;
  Journal j(fs);
  Change(j);
  // Read returns the staged image while the disk still holds the old bytes.
  EXPECT_EQ(j.Read(dir.File("A.DAT")), "aaaaXaaaaa");
  EXPECT_TRUE(IsOld());
  j.Commit();
  EXPECT_TRUE(IsNew());
  EXPECT_TRUE(dir.Exists(kJournalFile)) << "kept until the checkpoint";
  j.Checkpoint();
  EXPECT_FALSE(dir.Exists(kJournalFile));
  EXPECT_TRUE(IsNew());
}

TEST_F(JournalFiles, AStopAtAnyWriteLeavesTheFilesBeforeOrAfterOnceRecovered) {
  // Count the writes of a whole commit, then stop the "process" at each.
  Old();
  FaultyFileSystem counting;
  {
    Journal j(counting);
    Change(j);
    j.Commit();
  }
  // The write count of an uninterrupted commit bounds the loop, and at == writes + 1 is a run the
  // kill never reaches.
  const int writes = counting.writes;
  ASSERT_GE(writes, 4);
  for (int at = 1; at <= writes + 1; ++at) {
    SCOPED_TRACE("stopped at write " + std::to_string(at));
    // Each round starts from the old files with no journal left over from the round before.
    for (const char* f : {"A.DAT", "B.DAT", "GROUP.DAT", kJournalFile}) std::filesystem::remove(dir.File(f));
    Old();
    FaultyFileSystem fs;
    fs.killAtWrite = at;
    Journal j(fs);
    Change(j);
    bool done = true;
    try {
      j.Commit();
    } catch (const SimulatedKill&) {
      done = false;
    }
    PosixFileSystem healthy;
    Journal::Recover(healthy, dir.Path());
    EXPECT_FALSE(dir.Exists(kJournalFile));
    EXPECT_TRUE(IsOld() || IsNew());
    // A stop at write 1 kills the journal write itself, so nothing is recorded and the old files
    // stay. From write 2 on the journal is on disk, and Recover replays it.
    if (done || at > 1) {
      EXPECT_TRUE(IsNew()) << "the journal was whole before the files were touched";
    }
  }
}

TEST_F(JournalFiles, AFailedJournalWriteKeepsTheChangeUnsavedUntilTheNextCommit) {
  Old();
  FaultyFileSystem fs;
  // Write 1 is the journal's, failing with no space, so the data files are never reached.
  fs.failWriteAt = 1;
  fs.errnoValue = ENOSPC;
  Journal j(fs);
  Change(j);
  EXPECT_THROW(j.Commit(), AppError);
  EXPECT_TRUE(IsOld());
  EXPECT_FALSE(dir.Exists(kJournalFile));
  // The change stays pending, so the next Commit with the fault cleared writes all of it.
  EXPECT_TRUE(j.HasUnsaved());
  EXPECT_EQ(j.Read(dir.File("GROUP.DAT")), "cc") << "still seen by the program";
  fs.failWriteAt = 0;
  j.Commit();
  EXPECT_TRUE(IsNew());
}

TEST_F(JournalFiles, AFailedFileWriteIsFinishedByTheNextCommitOrByRecovery) {
  Old();
  FaultyFileSystem fs;
  fs.failWriteAt = 2;  // the first write into a file, after the journal's
  fs.errnoValue = EIO;
  Journal j(fs);
  Change(j);
  EXPECT_THROW(j.Commit(), AppError);
  EXPECT_EQ(j.Read(dir.File("B.DAT")), "bbbbbbbbbbbbbbbbbbbbBBBB");
  PosixFileSystem healthy;
  // The journal was written before the failed file write, so recovery replays its one record.
  EXPECT_EQ(Journal::Recover(healthy, dir.Path()), 1);
  EXPECT_TRUE(IsNew());

  // The same, healed by the next commit of the same run.
  for (const char* f : {"A.DAT", "B.DAT", "GROUP.DAT"}) std::filesystem::remove(dir.File(f));
  Old();
  FaultyFileSystem again;
  again.failWriteAt = 2;
  again.errnoValue = EIO;
  Journal k(again);
  Change(k);
  EXPECT_THROW(k.Commit(), AppError);
  again.failWriteAt = 0;
  // A second Commit on the same Journal finishes the interrupted one without a recovery pass.
  k.Commit();
  EXPECT_TRUE(IsNew());
}

TEST_F(JournalFiles, RecoveryRemovesTemporariesAStoppedRunLeft) {
  Old();
  dir.Write(".A.DAT.tmp-123-0", "half");
  dir.Write("NOTES.TXT", "kept");
  PosixFileSystem fs;
  // With no journal nothing is replayed, hence 0. A leftover temporary in the .NAME.tmp- form is
  // still removed, while unrelated files are kept.
  EXPECT_EQ(Journal::Recover(fs, dir.Path()), 0);
  EXPECT_FALSE(dir.Exists(".A.DAT.tmp-123-0"));
  EXPECT_TRUE(dir.Exists("NOTES.TXT"));
  EXPECT_TRUE(IsOld());
}

}  // namespace
}  // namespace fin
