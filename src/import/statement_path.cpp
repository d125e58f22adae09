/*
 * Expands the path typed in the import form, chooses the folder whose statement files the form
 * lists, and lists those files. ListingFolder builds on ResolveStatementPath and FolderOf, and
 * StatementFilesIn filters names with IsStatementFileName. Every file system query goes through
 * the FileSystem passed in, so nothing here keeps state between calls.
 */
#include "import/statement_path.h"

#include <algorithm>

#include "base/text.h"

namespace fin {

std::string ResolveStatementPath(const std::string& typed, const std::string& startDir, const char* home) {
  std::string path = Trim(typed);
  if (path.empty()) return path;
  // "~~" alone gives home, and "~/x" gives home + "/x" because substr(1) keeps the slash. "~user"
  // is not expanded. A null or empty home leaves the tilde, and the path is then joined to
  // startDir like any relative one.
  if ((path == "~" || path.rfind("~/", 0) == 0) && home && *home) return std::string(home) + path.substr(1);
  if (path[0] == '/' || startDir.empty()) return path;
  // For example, startDir "/home/u" and "a.ofx" give "/home/u/a.ofx". A startDir that already ends
  // in a slash gets no second one.
  return startDir + (startDir.back() == '/' ? "" : "/") + path;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  // "/x.ofx" gives "/" rather than empty.
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsStatementFileName(const std::string& name) {
  const size_t dot = name.rfind('.');
  // A name that only starts with a dot, such as ".csv", has no base name and is rejected.
  if (dot == std::string::npos || dot == 0) return false;
  const std::string ext = Lower(name.substr(dot + 1));
  return ext == "ofx" || ext == "qfx" || ext == "qif" || ext == "csv";
}

std::string ListingFolder(FileSystem& fs, const std::string& typed, const std::string& lastFolder,
                          const std::string& startDir, const char* home) {
  const std::string path = ResolveStatementPath(typed, startDir, home);
  if (path.empty()) return lastFolder.empty() ? startDir : lastFolder;
  // A trailing slash counts as a folder without asking the file system. One slash is dropped
  // ("/a/b/" gives "/a/b"), and "/" stays as it is.
  if (path.back() == '/') return path.size() > 1 ? path.substr(0, path.size() - 1) : path;
  if (fs.Kind(path) == PathKind::Directory) return path;
  const std::string folder = FolderOf(path);
  // A path without a slash is possible only when startDir is empty.
  return folder.empty() ? startDir : folder;
}

std::vector<std::string> StatementFilesIn(FileSystem& fs, const std::string& folder) {
  std::vector<std::string> names;
  // The slash is not doubled for "/" or any folder already ending in one.
  const std::string prefix = folder + (!folder.empty() && folder.back() == '/' ? "" : "/");
  for (std::string& name : fs.List(folder))
    if (IsStatementFileName(name) && fs.Kind(prefix + name) == PathKind::File) names.push_back(std::move(name));
  // Ties between names equal in lower case fall back to byte order, so "A.csv" always comes before
  // "a.csv".
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

}  // namespace fin
