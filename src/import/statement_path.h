#pragma once
// Where a statement file typed in the import form is: "~" and "~/..." in the
// user's home directory, a relative path in the directory the program was
// started in (the program itself runs in its own directory), an absolute path
// as it stands. Blanks around the text are dropped.

#include <string>

namespace fin {

std::string ResolveStatementPath(const std::string& typed, const std::string& startDir, const char* home);

// The folder of a file's path ("/a/b/c.ofx" gives "/a/b"), or empty.
std::string FolderOf(const std::string& path);

}  // namespace fin
