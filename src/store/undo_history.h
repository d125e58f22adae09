#pragma once
// The history of the user's actions, for undo and redo: "UNDO.DAT" in the
// data directory. Each action that changed data files is one entry: when it
// was made, what the user did, and for every file it changed the stretches
// of the file before and after it, with the length and a 64-bit hash of each
// whole image. Undo puts the before-stretches back into a file that still
// holds exactly the after-image; redo the other way round.
//
// The history changes in the same journal commit as the files it describes,
// so the two never disagree after a crash. Entries are kept oldest first; an
// entry undone stays until a new action replaces it (redo). The file is read
// as far as its entries check; a damaged tail is dropped, never trusted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/journal.h"
#include "store/transaction_file.h"

namespace fin {

inline constexpr char kUndoFile[] = "UNDO.DAT";
// At least this many actions are kept; beyond kUndoMaxEntries the oldest go,
// down to kUndoKeep, so that the file is rewritten whole only now and then.
inline constexpr size_t kUndoKeep = 100;
inline constexpr size_t kUndoMaxEntries = 150;
// Beyond this size the oldest entries go too (the newest always stays).
inline constexpr size_t kUndoMaxBytes = 8u << 20;

// One file's change: enough to turn the after-image back into the
// before-image and again, and to tell whether a file holds either.
struct UndoFileChange {
  std::string name;  // in the data directory
  bool createdByAction = false;  // the file did not exist before: undo removes it
  uint64_t beforeLength = 0, afterLength = 0;
  uint64_t beforeHash = 0, afterHash = 0;
  std::vector<JournalRange> beforeRanges;  // where `before` differs from `after`
  std::vector<JournalRange> afterRanges;   // where `after` differs from `before`
};

struct UndoEntry {
  bool undone = false;
  std::string when;  // "MM-DD-YYYY HH:MM"
  std::string what;  // "delete Restaurant 33.85, 12-13"
  std::vector<UndoFileChange> files;
};

uint64_t ImageHash(std::string_view bytes);

// The change of one file; a file that did not exist (`before` nothing)
// counts as empty, and is marked to be removed again by an undo.
UndoFileChange FileChangeOf(const std::string& name, const std::optional<std::string>& before, std::string_view after);

// The image `ranges` and `length` make of `current`.
std::string ApplyRanges(std::string current, const std::vector<JournalRange>& ranges, uint64_t length);

// True when `bytes` is exactly the image of that length and hash.
bool HoldsImage(std::string_view bytes, uint64_t length, uint64_t hash);

std::string EncodeUndoHistory(const std::vector<UndoEntry>& entries);
// The entries that check, in order; reading stops at the first that does not.
std::vector<UndoEntry> DecodeUndoHistory(std::string_view bytes);

// A new action: the undone entries go, the action is appended, and the
// oldest go while the history is over its bounds.
void AppendUndoEntry(std::vector<UndoEntry>& entries, UndoEntry entry);

// What the user did, told from the files' change when the command did not
// name it: a recorded, edited or deleted transaction ("record Rent 500.00,
// 04-01"), clearing marks, reminders, groups, loans, accounts.
// "Restaurant 33.85, 12-13": a transaction of month m as the user knows it.
std::string TransactionName(const TransactionRecord& t, int month);

struct FileImages {
  std::string name;
  std::string before, after;
};
std::string DescribeChange(const std::vector<FileImages>& files);

// The number of the newest entry done (0-based), or nothing; the oldest undone.
std::optional<size_t> LastDone(const std::vector<UndoEntry>& entries);
std::optional<size_t> FirstUndone(const std::vector<UndoEntry>& entries);

}  // namespace fin
