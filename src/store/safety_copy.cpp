#include "store/safety_copy.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/error.h"
#include "store/atomic_store.h"
#include "store/file_names.h"
#include "store/journal.h"

namespace fin {

namespace {

constexpr std::string_view kCopyInfix = ".backup-";

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// `name` beside `path`, in the same parent.
std::string Sibling(const std::string& path, const std::string& name) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

bool IsDigitChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool IsCopiedFile(FileSystem& fs, const std::string& dir, const std::string& name) {
  return !name.empty() && name[0] != '.' && !SameNameIgnoringCase(name, kJournalFile) &&
         fs.Kind(dir + "/" + name) == PathKind::File;
}

// A folder name that is a copy of the directory whose copies start with
// `prefix`: the prefix, a stamp without dots, and maybe ".N". A copy of a
// copy ("x.backup-1.backup-2") is not one.
bool IsCopyName(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  std::string rest = name.substr(prefix.size());
  size_t dot = rest.find('.');
  if (dot == std::string::npos) return true;
  if (dot == 0 || dot + 1 == rest.size()) return false;
  return std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(dot) + 1, rest.end(), IsDigitChar);
}

// A folder holding nothing but files, which a copy is; anything else in it
// (a folder the user put there) keeps it from being removed.
bool HoldsOnlyFiles(FileSystem& fs, const std::string& folder) {
  for (const std::string& name : fs.List(folder))
    if (fs.Kind(folder + "/" + name) != PathKind::File) return false;
  return true;
}

void RemoveFolder(FileSystem& fs, const std::string& folder) {
  for (const std::string& name : fs.List(folder)) fs.Remove(folder + "/" + name);
  fs.RemoveDirectory(folder);
}

// Removes the oldest copies beyond the `keep` newest, `made` counting as the newest.
void PruneCopies(FileSystem& fs, const std::string& dir, const std::string& made, int keep) {
  std::string parent = DirectoryOf(dir);
  std::string prefix = BaseOf(dir) + std::string(kCopyInfix);
  std::string madeName = BaseOf(made);
  std::vector<std::string> older;
  for (const std::string& name : fs.List(parent)) {
    if (name == madeName || !IsCopyName(name, prefix)) continue;
    std::string folder = Sibling(dir, name);
    if (fs.Kind(folder) == PathKind::Directory && HoldsOnlyFiles(fs, folder)) older.push_back(name);
  }
  std::sort(older.begin(), older.end(), [](const std::string& a, const std::string& b) { return SafetyCopyBefore(a, b); });
  size_t kept = static_cast<size_t>(std::max(keep, 1) - 1);
  for (size_t i = 0; i + kept < older.size(); ++i) RemoveFolder(fs, Sibling(dir, older[i]));
}

}  // namespace

std::string SafetyCopyStamp(int year, int month, int day) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", std::clamp(year, 0, 9999), std::clamp(month, 0, 99),
                std::clamp(day, 0, 99));
  return buf;
}

bool HoldsFilesToCopy(FileSystem& fs, const std::string& dir) {
  for (const std::string& name : fs.List(dir))
    if (IsCopiedFile(fs, dir, name)) return true;
  return false;
}

bool SafetyCopyBefore(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigitChar(a[i]) && IsDigitChar(b[j])) {
      size_t ei = i, ej = j;
      while (ei < a.size() && IsDigitChar(a[ei])) ++ei;
      while (ej < b.size() && IsDigitChar(b[ej])) ++ej;
      // Compared by value: leading zeros off, then the longer number is greater.
      size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      if (ei - si != ej - sj) return ei - si < ej - sj;
      int c = a.substr(si, ei - si).compare(b.substr(sj, ej - sj));
      if (c != 0) return c < 0;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  return a.size() - i < b.size() - j;
}

std::string MakeSafetyCopy(FileSystem& fs, const std::string& dataDir, const std::string& stamp, int keep) {
  std::string dir = WithoutTrailingSlashes(dataDir);
  CheckDirectory(fs, dir, "data directory");
  // "." or ".." names no folder to put a copy beside: the full path does.
  if (BaseOf(dir) == "." || BaseOf(dir) == "..") {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(dir, ec);
    if (!ec) dir = WithoutTrailingSlashes(full.lexically_normal().string());
  }
  std::string first = Sibling(dir, BaseOf(dir) + std::string(kCopyInfix) + stamp);
  std::string folder = first;
  for (int n = 2; fs.Kind(folder) != PathKind::Missing; ++n) folder = first + "." + std::to_string(n);

  std::vector<std::string> names;
  for (const std::string& name : fs.List(dir))
    if (IsCopiedFile(fs, dir, name)) names.push_back(name);
  std::sort(names.begin(), names.end());

  fs.MakeDirectory(folder);
  try {
    for (const std::string& name : names) {
      auto bytes = fs.Read(dir + "/" + name);
      if (!bytes) throw AppError(err::kFileNotFound, "The file " + dir + "/" + name + " was not found.");
      WriteFileAtomically(fs, folder + "/" + name, *bytes);
    }
  } catch (...) {
    // The first failure is the one reported; what is left of the folder goes.
    try {
      RemoveFolder(fs, folder);
    } catch (...) {
    }
    throw;
  }
  PruneCopies(fs, dir, folder, keep);
  return folder;
}

}  // namespace fin
