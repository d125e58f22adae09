#pragma once
// File names inside the program and data directories. Names are matched
// without regard to case, as on the system the data may come from: an
// existing "JANBUD.DAT" serves for "JanBUD.DAT". A file that does not exist
// yet gets the name as the program spells it.

#include <string>
#include <string_view>

#include "store/file_system.h"

namespace fin {

// Throws a clear AppError (path not found) unless `dir` is an existing directory.
void CheckDirectory(FileSystem& fs, const std::string& dir, std::string_view role);

// The full path of `name` in `dir`, using an existing file of the same name in
// another case when there is one. `dir` must be a directory (CheckDirectory).
std::string ResolveFile(FileSystem& fs, const std::string& dir, std::string_view name);

// "JanBUD.DAT" style names of month m (1-12): prefix + suffix.
std::string MonthFileName(int month, std::string_view suffix);
// The suffixes of a month's account file and transaction file.
inline constexpr char kAccountSuffix[] = "BUD.DAT";
inline constexpr char kTransactionSuffix[] = "DAY.DAT";

bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Whether `name` is one of the files the program keeps in a data directory
// (the year's files, the month files, the statement import's, the history of
// actions), in any case.
bool IsProgramDataFile(std::string_view name);

}  // namespace fin
