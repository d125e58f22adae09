#include "store/data_path.h"

#include <cctype>
#include <cstdlib>

#include "base/text.h"

namespace fin {

std::string DriveDirectory(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return {};
  std::string name = "FINORAMA_DRIVE_";
  name += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  const char* dir = std::getenv(name.c_str());
  return dir ? std::string(dir) : std::string();
}

std::string NormalizeDataPath(std::string_view typed) {
  std::string path = Trim(typed);
  for (char& c : path)
    if (c == '\\') c = '/';
  // "C" alone means the drive, as "C:".
  if (path.size() == 1 && std::isalpha(static_cast<unsigned char>(path[0]))) path += ':';
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    std::string dir = DriveDirectory(path[0]);
    std::string rest = path.substr(2);
    if (dir.empty()) {
      // No such drive here: a path that cannot exist.
      path = "/nonexistent-drive-" + std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])))) + ":" + rest;
    } else {
      while (!dir.empty() && dir.back() == '/' && dir.size() > 1) dir.pop_back();
      if (!rest.empty() && rest[0] != '/') rest = "/" + rest;
      path = dir == "/" && !rest.empty() ? rest : dir + rest;
    }
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return FromUserHome(path);
}

std::string FromUserHome(const std::string& path) {
  const char* home = std::getenv("HOME");
  if (path.empty() || path[0] == '/' || !home || !*home) return path;
  std::string dir = home;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (path == "~") return dir;
  std::string rest = path.compare(0, 2, "~/") == 0 ? path.substr(2) : path;
  return dir == "/" ? "/" + rest : dir + "/" + rest;
}

}  // namespace fin
