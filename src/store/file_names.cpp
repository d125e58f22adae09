/*
 * Finds files in a directory without regard to the case of their names, checks that a directory
 * exists, builds the month file names and recognises the program's own data files. Names are
 * compared by upper-casing both sides.
 */
#include "store/file_names.h"

#include <algorithm>

#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"

namespace fin {

void CheckDirectory(FileSystem& fs, const std::string& dir, std::string_view role) {
  std::string what(role);
  // An empty name, a missing path and a path of another kind each throw a path-not-found error
  // with its own message.
  if (dir.empty()) throw AppError(err::kPathNotFound, "No " + what + " is named.");
  switch (fs.Kind(dir)) {
    case PathKind::Directory:
      return;
    case PathKind::Missing:
      throw AppError(err::kPathNotFound, "The " + what + " \"" + dir + "\" does not exist.");
    default:
      throw AppError(err::kPathNotFound, "The " + what + " \"" + dir + "\" is not a directory.");
  }
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

std::string ResolveFile(FileSystem& fs, const std::string& dir, std::string_view name) {
  std::string exact = dir + "/" + std::string(name);
  // The exact spelling is tried first, so the listing is read only when that name is missing.
  if (fs.Kind(exact) != PathKind::Missing) return exact;
  std::vector<std::string> names = fs.List(dir);
  std::sort(names.begin(), names.end());  // the same choice every time when several differ only in case
  for (const std::string& n : names)
    if (SameNameIgnoringCase(n, name)) return dir + "/" + n;
  // When nothing matches, the exact path is returned, so a file created later gets the program's
  // spelling.
  return exact;
}

bool IsProgramDataFile(std::string_view name) {
  // Kept here by name, as the layers above this one (the import) may not be included.
  static const char* const kYearFiles[] = {"LAST.DAT",   "PERSON.DAT", "GROUP.DAT", "LOANS.DAT",
                                           "MLIST.DAT",  "REMIND.DAT", "TAXID.DAT", "IMPORT.DAT",
                                           "UNDO.DAT"};
  // Nine year files and 24 month files are matched in any case.
  for (const char* year : kYearFiles)
    if (SameNameIgnoringCase(name, year)) return true;
  for (int m = 1; m <= 12; ++m)
    for (const char* suffix : {kAccountSuffix, kTransactionSuffix})
      if (SameNameIgnoringCase(name, MonthFileName(m, suffix))) return true;
  return false;
}

std::string MonthFileName(int month, std::string_view suffix) {
  // A month outside 1 to 12 throws before MonthNames is indexed.
  if (month < 1 || month > 12) throw AppError(err::kBadFileName, "Month " + std::to_string(month) + " outside 1-12.");
  // The name is the first three characters of MonthNames[month] followed by the suffix.
  return MonthNames[static_cast<size_t>(month)].substr(0, 3) + std::string(suffix);
}

}  // namespace fin
