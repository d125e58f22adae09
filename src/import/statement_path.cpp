#include "import/statement_path.h"

#include "base/text.h"

namespace fin {

std::string ResolveStatementPath(const std::string& typed, const std::string& startDir, const char* home) {
  std::string path = Trim(typed);
  if (path.empty()) return path;
  if ((path == "~" || path.rfind("~/", 0) == 0) && home && *home) return std::string(home) + path.substr(1);
  if (path[0] == '/' || startDir.empty()) return path;
  return startDir + (startDir.back() == '/' ? "" : "/") + path;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace fin
