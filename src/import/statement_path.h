#pragma once
// Where a statement file typed in the import form is: "~" and "~/..." in the
// user's home directory, a relative path in the directory the program was
// started in (the program itself runs in its own directory), an absolute path
// as it stands. Blanks around the text are dropped.

#include <string>
#include <vector>

#include "store/file_system.h"

namespace fin {

std::string ResolveStatementPath(const std::string& typed, const std::string& startDir, const char* home);

// The folder of a file's path ("/a/b/c.ofx" gives "/a/b"), or empty.
std::string FolderOf(const std::string& path);

// Whether a file's name is a statement's by its extension: .ofx, .qfx, .qif
// or .csv, in any letter case.
bool IsStatementFileName(const std::string& name);

// The folder whose statement files are listed for the path typed so far: the
// typed path itself when it names a folder, else its folder; with nothing
// typed, the folder of the last statement, else the start directory.
std::string ListingFolder(FileSystem& fs, const std::string& typed, const std::string& lastFolder,
                          const std::string& startDir, const char* home);

// The statement files (ordinary files with a statement's extension) in
// `folder`, sorted by name with letter case set aside. Throws AppError when
// the folder cannot be read.
std::vector<std::string> StatementFilesIn(FileSystem& fs, const std::string& folder);

}  // namespace fin
