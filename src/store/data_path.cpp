/*
 * Turns paths typed by the user or read from the data-file list into directory paths of this
 * system. Every public function first trims the text and treats a lone letter as a drive, so "d"
 * and "D:" are the same path. Drive letters are looked up in environment variables named by
 * DriveSetting at each call, so NormalizeDataPath and UnmappedDrive follow the environment as it
 * is then. NormalizeDataPath ends by handing any path still relative to FromUserHome.
 */
#include "store/data_path.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "base/text.h"

namespace fin {

namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
char UpperLetter(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The trimmed path, with a letter alone made a drive ("C" is "C:").
std::string TrimmedPath(std::string_view typed) {
  std::string path = Trim(typed);
  // A one-character text that is not a letter, such as "/", is kept as it is.
  if (path.size() == 1 && IsLetter(path[0])) path += ':';
  return path;
}

bool HasDrive(const std::string& path) { return path.size() >= 2 && path[1] == ':' && IsLetter(path[0]); }

}  // namespace

std::string DriveSetting(char letter) { return "FINORAMA_DRIVE_" + std::string(1, UpperLetter(letter)); }

std::string DriveDirectory(char letter) {
  if (!IsLetter(letter)) return {};
  const char* dir = std::getenv(DriveSetting(letter).c_str());
  return dir ? std::string(dir) : std::string();
}

char UnmappedDrive(std::string_view typed) {
  std::string path = TrimmedPath(typed);
  // "c:\DATA" with FINORAMA_DRIVE_C unset gives 'C'; with it set, or for "DATA", the result is
  // '\0'.
  return HasDrive(path) && DriveDirectory(path[0]).empty() ? UpperLetter(path[0]) : '\0';
}

bool NamesDrive(std::string_view typed) { return HasDrive(TrimmedPath(typed)); }

std::string ListedDataPath(std::string_view listed, const std::string& programDir) {
  std::string path = GivenDataPath(listed);
  // A drive path, an absolute path and a home path keep their form here, to be resolved when
  // opened; only a plain relative path goes on.
  if (path.empty() || HasDrive(path) || IsSeparator(path[0]) || path == "~" || path.compare(0, 2, "~/") == 0)
    return path;
  for (char& c : path)
    if (c == '\\') c = '/';
  // Program directory "/opt/fin" and "years\2026" give "/opt/fin/years/2026"; "DATA/." normalizes
  // to "/opt/fin/DATA/", whose trailing '/' the next line removes.
  std::string full = (std::filesystem::path(programDir) / path).lexically_normal().string();
  while (full.size() > 1 && full.back() == '/') full.pop_back();
  return full;
}

std::string GivenDataPath(std::string_view typed) {
  std::string path = TrimmedPath(typed);
  if (HasDrive(path)) path[0] = UpperLetter(path[0]);
  while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  return path;
}

std::string NormalizeDataPath(std::string_view typed) {
  std::string path = TrimmedPath(typed);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (HasDrive(path)) {
    std::string dir = DriveDirectory(path[0]);
    // No such drive here: nothing to name, so nothing can be made in its place.
    if (dir.empty()) return {};
    std::string rest = path.substr(2);
    while (!dir.empty() && dir.back() == '/' && dir.size() > 1) dir.pop_back();
    if (!rest.empty() && rest[0] != '/') rest = "/" + rest;
    // With C mapped to "/home/me/dos-c/", "C:FINDATA" gives "/home/me/dos-c/FINDATA"; a map of "/"
    // gives "/FINDATA" rather than "//FINDATA", and a bare "C:" gives the mapped directory itself.
    path = dir == "/" && !rest.empty() ? rest : dir + rest;
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return FromUserHome(path);
}

std::string FromUserHome(const std::string& path) {
  const char* home = std::getenv("HOME");
  // With HOME "/home/me/", "mydata" and "~/mydata" both give "/home/me/mydata".
  if (path.empty() || path[0] == '/' || !home || !*home) return path;
  std::string dir = home;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (path == "~") return dir;
  std::string rest = path.compare(0, 2, "~/") == 0 ? path.substr(2) : path;
  return dir == "/" ? "/" + rest : dir + "/" + rest;
}

}  // namespace fin
