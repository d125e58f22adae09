#pragma once
// A safety copy of a data directory, made before an operation that rewrites
// many of its files at once (a month or year transfer, a carry of balances, a
// rebuild of balances), so that the user can go back to the files as they
// were. The copy is a sibling folder named after the directory and a stamp:
// "<dir>.backup-<stamp>", then "<dir>.backup-<stamp>.2", ".3"... when that
// name is taken. Only the newest copies of a directory are kept.

#include <string>
#include <string_view>

#include "store/file_system.h"

namespace fin {

// How many safety copies of a data directory are kept.
constexpr int kSafetyCopiesKept = 5;

// The stamp of a copy made on a date: "YYYY-MM-DD".
std::string SafetyCopyStamp(int year, int month, int day);

// Copies every regular file of `dataDir` (not the change journal
// "FINORAMA.JNL" and not the temporary files whose names start with ".")
// into a new sibling folder named by `stamp`, then removes the oldest of the
// directory's safety copies beyond the `keep` newest (the new one counts).
// Returns the folder made. A failure is thrown as an AppError after the
// partly written folder is removed, so nothing half copied is left looking
// like a copy.
std::string MakeSafetyCopy(FileSystem& fs, const std::string& dataDir, const std::string& stamp, int keep);

// True when `dir` holds any file a safety copy would keep.
bool HoldsFilesToCopy(FileSystem& fs, const std::string& dir);

// Orders copy names as a person would: runs of digits by their value, so that
// "x.2" comes before "x.10". True when `a` comes first.
bool SafetyCopyBefore(std::string_view a, std::string_view b);

}  // namespace fin
