// Replaying a journal writes only into ordinary files of its own directory:
// a crafted journal is refused whole, with a message naming it, and leaves
// every byte inside and outside the directory as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>

#include "base/error.h"
#include "store/journal.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

namespace fs = std::filesystem;

// Every entry under `root`: a file's bytes, a link's target, or its kind.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(e.path(), root).string();
    if (e.is_symlink()) {
      all[name] = "link to " + fs::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      all[name] = "file " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
      all[name] = e.is_directory() ? "directory" : "other";
    }
  }
  return all;
}

struct Crafted {
  const char* what;
  // Sets up the directory `data` (beside "outside") and gives the bad change.
  JournalFileChange (*make)(const TempDir& root);
};

JournalFileChange LinkOutside(const TempDir& root) {
  fs::create_symlink("../outside/SECRET.TXT", root.File("data/LINK.DAT"));
  return {"LINK.DAT", 6, {{0, "PWNED!"}}};
}
JournalFileChange DanglingLink(const TempDir& root) {
  // Named as a data file, so that only the link makes it wrong.
  fs::create_symlink("../outside/NEW.TXT", root.File("data/FebBUD.DAT"));
  return {"FebBUD.DAT", 3, {{0, "new"}}};
}
JournalFileChange DirectoryName(const TempDir& root) {
  fs::create_directory(root.File("data/MarBUD.DAT"));
  return {"MarBUD.DAT", 3, {{0, "abc"}}};
}
JournalFileChange WrappedOffset(const TempDir&) {
  // offset + size wraps around to 0, which a plain sum would let through.
  return {"JanDAY.DAT", 4, {{UINT64_MAX - 1, "zz"}}};
}
JournalFileChange Oversize(const TempDir&) { return {"JanDAY.DAT", uint64_t{kLargestFile} + 1, {}}; }
JournalFileChange NoDataFile(const TempDir&) { return {"EVIL.SH", 2, {{0, "hi"}}}; }
JournalFileChange Fifo(const TempDir& root) {
  ::mkfifo(root.File("data/AprBUD.DAT").c_str(), 0600);
  return {"AprBUD.DAT", 2, {{0, "hi"}}};
}

TEST(JournalReplay, ACraftedRecordIsRefusedWholeAndChangesNothing) {
  const Crafted cases[] = {
      {"a symbolic link to a file outside", LinkOutside},
      {"a dangling symbolic link", DanglingLink},
      {"a name that is a directory", DirectoryName},
      {"an offset that wraps around", WrappedOffset},
      {"a length over the readers' limit", Oversize},
      {"a new file that is no data file", NoDataFile},
      {"a FIFO", Fifo},
  };
  for (const Crafted& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    fs::create_directory(root.File("data"));
    fs::create_directory(root.File("outside"));
    root.Write("outside/SECRET.TXT", "secret");
    root.Write("data/JanBUD.DAT", "aaaaaaaaaa");
    root.Write("data/JanDAY.DAT", "dddd");
    root.Write("data/.JanBUD.DAT.tmp-1-0", "half");
    JournalFileChange bad = c.make(root);
    // A good first record and a good first file: nothing of either may land.
    std::string journal = EncodeJournalRecord(1, {{"JanBUD.DAT", 10, {{0, "XX"}}}}) +
                          EncodeJournalRecord(2, {{"JanBUD.DAT", 10, {{4, "YY"}}}, bad});
    root.Write("data/FINORAMA.JNL", journal);
    const auto before = Snapshot(root.Path());

    PosixFileSystem pfs;
    try {
      Journal::Recover(pfs, root.File("data"));
      ADD_FAILURE() << "replayed";
    } catch (const AppError& e) {
      EXPECT_NE(std::string(e.what()).find(root.File("data/FINORAMA.JNL")), std::string::npos) << e.what();
      EXPECT_NE(e.Class(), ErrorClass::Disk) << "no retry can help";
    }
    EXPECT_EQ(Snapshot(root.Path()), before);
    EXPECT_THROW(Journal::ReadThrough(pfs, root.File("data")), AppError);
  }
}

TEST(JournalReplay, TheLengthLimitIsTheReadersLimit) {
  std::string atLimit = EncodeJournalRecord(1, {{"JanDAY.DAT", uint64_t{kLargestFile}, {}}});
  std::string over = EncodeJournalRecord(1, {{"JanDAY.DAT", uint64_t{kLargestFile} + 1, {}}});
  EXPECT_EQ(DecodeJournalChecked(atLimit).fault, "");
  EXPECT_EQ(DecodeJournalChecked(atLimit).records.size(), 1u);
  EXPECT_NE(DecodeJournalChecked(over).fault, "");
  // A torn record is the end of the journal, not a fault.
  EXPECT_EQ(DecodeJournalChecked(atLimit.substr(0, atLimit.size() - 1)).fault, "");
}

TEST(JournalReplay, ReadingThroughSeesTheReplayedFilesAndWritesNothing) {
  TempDir dir;
  dir.Write("JanBUD.DAT", "aaaaaaaaaa");
  dir.Write("FINORAMA.JNL", EncodeJournalRecord(1, {{"JanBUD.DAT", 12, {{2, "XY"}}}, {"LAST.DAT", 3, {{0, "new"}}}}) +
                                EncodeJournalRecord(2, {{"JanBUD.DAT", 4, {{0, "Z"}}}}));
  const auto before = Snapshot(dir.Path());
  PosixFileSystem pfs;
  auto images = Journal::ReadThrough(pfs, dir.Path());
  EXPECT_EQ(images[dir.File("JanBUD.DAT")], "ZaXY");
  EXPECT_EQ(images[dir.File("LAST.DAT")], "new");
  EXPECT_EQ(Snapshot(dir.Path()), before);
  EXPECT_TRUE(Journal::Present(pfs, dir.Path()));

  EXPECT_EQ(Journal::Recover(pfs, dir.Path()), 2);
  EXPECT_EQ(dir.Read("JanBUD.DAT"), "ZaXY");
  EXPECT_EQ(dir.Read("LAST.DAT"), "new");
  EXPECT_FALSE(Journal::Present(pfs, dir.Path()));
}

}  // namespace
}  // namespace fin
