#pragma once
// "finorama export --data DIR [--format csv|journal]": every transaction of
// months 1 to 12 of a data directory, written to standard output.

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "store/export_formats.h"
#include "store/file_system.h"

namespace fin {

// Reads the year (from "LAST.DAT") and the twelve months' account and
// transaction files. Throws AppError for a directory that holds no data or
// files that are damaged.
// `images`, when given, are files as a journal left them (Journal::ReadThrough):
// they are read in place of the bytes on disk.
ExportData ReadExportData(FileSystem& fs, const std::string& dataDir,
                          const std::map<std::string, std::string>* images = nullptr);

// The year is read as the program would see it: through a journal a stopped
// run left, without changing the directory. While another copy of the program
// has the directory open and a journal is there, the export is refused.
// `args` are the words after "export". Returns the exit code: 0 done, 1 the
// data could not be read, 2 the command line was wrong, 3 the journal would
// not give the account files' balances (each disagreement is named on `err`).
// Nothing is written to `out` unless the whole year was read and, for the
// journal, agrees with the files.
int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fin
