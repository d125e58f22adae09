#pragma once
// Makes each user action's changes to the data files all or nothing, and
// durable once committed: a write-ahead journal beside the files.
//
// An action's new file images are staged in memory, and reads see them.
// Commit appends one record, holding every changed byte range of every staged
// file, to "FINORAMA.JNL" in the files' directory and flushes it: from then on
// the action survives a crash. The ranges are then written into the files in
// place without flushes of their own; should the process or the machine stop
// before they reach the disk, the next open replays the journal. A checkpoint
// (when the directory is closed, or the journal grows large) flushes the files
// and removes the journal.
//
// A record counts only when it is whole: it carries a sequence number, its
// length and a checksum, and replay stops at the first record that does not
// check. Replaying a record again gives the same files, so a stop during
// replay is harmless. Nothing but this program reads the journal; the data
// files keep their own formats.
//
// Replay writes only into the journal's own directory, and only into
// ordinary files there or into the program's data files it creates: a whole
// record that names anything else (a symbolic link, a directory, another
// name), or whose ranges do not lie within its file's length, refuses the
// whole journal before a byte is written, with a message naming it.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "store/file_system.h"

namespace fin {

inline constexpr const char* kJournalFile = "FINORAMA.JNL";
// A journal longer than this is checkpointed after the commit that grew it.
inline constexpr uint64_t kJournalCheckpointBytes = 1 << 20;

// One changed stretch of a file.
struct JournalRange {
  uint64_t offset = 0;
  std::string bytes;
};

// One file of a record: its name in the directory, its new length, the ranges.
struct JournalFileChange {
  std::string name;
  uint64_t length = 0;
  std::vector<JournalRange> ranges;
};

// The ranges in which `after` differs from `before` (bytes past the end of
// `before` always differ); stretches closer than a few bytes are merged.
std::vector<JournalRange> ChangedRanges(std::string_view before, std::string_view after);

// A record's bytes, and the records of a journal image that check, in order
// (reading stops at the first that does not).
std::string EncodeJournalRecord(uint32_t sequence, const std::vector<JournalFileChange>& files);
std::vector<std::vector<JournalFileChange>> DecodeJournal(std::string_view bytes);

// The records of a journal image, and what is wrong with the first record
// that is whole (its checksum matches) but that no run of the program can
// have written: empty when there is none. A torn last record is no fault.
struct JournalDecoding {
  std::vector<std::vector<JournalFileChange>> records;
  std::string fault;
};
JournalDecoding DecodeJournalChecked(std::string_view bytes);

class Journal {
 public:
  explicit Journal(FileSystem& fs) : fs_(fs) {}

  // The file as the program sees it: staged, committed but not yet written,
  // or as on disk. While caching is on, a file is read from disk once until
  // Forget.
  std::optional<std::string> Read(const std::string& path);
  // `before`, when given, is what the caller read of the file just now: the
  // base the change is measured against, so the file need not be read again.
  void Stage(const std::string& path, std::string bytes, const std::string* before = nullptr);
  void SetCaching(bool on) { caching_ = on; }
  void Forget() {
    disk_.clear();
    if (staged_.empty() && unsaved_.empty()) bases_.clear();
  }

  // Changes of the action under way.
  bool HasStaged() const { return !staged_.empty(); }
  // The files the action under way changes, and what each held before it
  // (committed or not), for the history of actions.
  std::vector<std::string> StagedPaths() const;
  std::optional<std::string> ReadCommitted(const std::string& path) { return Committed(path); }
  // Changes of finished actions that could not be committed yet.
  bool HasUnsaved() const { return !unsaved_.empty(); }
  // The names of the files whose changes are not on disk yet.
  std::vector<std::string> PendingFiles() const;

  // Joins the staged changes to the finished ones and commits them all as one
  // record, then writes them into the files. When the journal cannot be
  // written, the changes stay in memory, unsaved, and the error is thrown;
  // when the files cannot be written afterwards, the journal holds them, reads
  // still see them, and the next commit or checkpoint writes them.
  void Commit();
  // The action failed: its staged changes go; unsaved ones of earlier actions stay.
  void DiscardStaged() {
    staged_.clear();
    bases_.clear();
  }
  // Drops every change not yet committed (the user chose to lose them).
  void DiscardAll();
  // Flushes the files written since the last checkpoint in every directory
  // and removes the journals.
  void Checkpoint();

  // Finishes what a journal left in `dir`: replays its whole records, flushes
  // the files they wrote, removes the journal, and removes the temporary files
  // ("." + name + ".tmp-...") that a stopped process left. Returns the number
  // of records replayed.
  // A journal that cannot be replayed safely is left as it is, nothing is
  // written, and an AppError naming it is thrown.
  static int Recover(FileSystem& fs, const std::string& dir);
  // The files of `dir` as its journal would leave them, without writing
  // anything (readers of a directory they may not change): the new bytes of
  // every file the journal changes, by path. Checked as Recover checks.
  static std::map<std::string, std::string> ReadThrough(FileSystem& fs, const std::string& dir);
  // Whether `dir` holds a journal.
  static bool Present(FileSystem& fs, const std::string& dir);

  // Reads see `images` in place of the files' bytes on disk (a directory
  // opened to read, whose journal cannot be replayed).
  void ReadThroughImages(std::map<std::string, std::string> images) { overlay_ = std::move(images); }
  // Changes committed to the journal whose files could not be written yet:
  // the journal holds them, and the next commit, checkpoint or start writes them.
  bool HasUnwritten() const { return !unwritten_.empty(); }
  std::vector<std::string> UnwrittenFiles() const;

  // Bytes appended to journals since this object was made (benchmarks).
  uint64_t BytesJournaled() const { return journaled_; }

 private:
  struct DirectoryJournal {
    uint64_t size = 0;       // bytes of whole records in the journal file
    uint32_t sequence = 0;   // the last record's number
    std::set<std::string> written;  // files written since the last checkpoint
  };
  // A committed image not yet (fully) written into its file.
  struct Unwritten {
    std::string bytes;
    std::vector<JournalRange> ranges;  // what differs from the file on disk
    bool whole = false;                // the file's state is unknown: write it all
  };

  // What the program sees without the staged changes, and what the files
  // hold (or will, once the journal's changes are written).
  std::optional<std::string> Committed(const std::string& path);
  std::optional<std::string> OnDisk(const std::string& path);
  void Append(const std::string& dir, const std::vector<JournalFileChange>& files);
  void WriteFiles();
  void CheckpointDirectory(const std::string& dir, DirectoryJournal& journal);

  FileSystem& fs_;
  bool caching_ = false;
  std::map<std::string, std::string> staged_;
  std::map<std::string, std::string> unsaved_;
  std::map<std::string, Unwritten> unwritten_;
  std::map<std::string, std::optional<std::string>> disk_;
  std::map<std::string, std::string> bases_;  // files as their stagers read them
  std::map<std::string, DirectoryJournal> journals_;
  std::map<std::string, std::string> overlay_;
  uint64_t journaled_ = 0;
};

}  // namespace fin
