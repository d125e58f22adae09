/*
 * Lists and copies a directory's .DAT files. Each copy reads the whole source, then writes it to
 * the target directory through the atomic replace. CopyDataFiles runs the listing and each file's
 * copy as separate steps through the given runner, so a retry repeats only the step that failed.
 * RunOnce is a runner that calls its step once. SameDirectory decides whether two paths name one
 * directory.
 */
#include "store/data_copy.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/error.h"
#include "base/text.h"
#include "store/atomic_store.h"
#include "store/file_names.h"

namespace fin {

void RunOnce(const std::function<void()>& step) { step(); }

bool IsDataFileName(const std::string& name) {
  // Needs more than four characters, so a bare ".DAT" is excluded; the suffix is compared in upper
  // case, so "x.dat" matches.
  return name.size() > 4 && Upper(std::string_view(name).substr(name.size() - 4)) == ".DAT";
}

std::vector<std::string> DataFileNames(FileSystem& fs, const std::string& dir) {
  CheckDirectory(fs, dir, "directory");
  std::vector<std::string> names;
  for (const std::string& name : fs.List(dir))
    if (IsDataFileName(name) && fs.Kind(dir + "/" + name) == PathKind::File) names.push_back(name);
  // Sorted, so files are copied in the same order every time.
  std::sort(names.begin(), names.end());
  return names;
}

void CopyDataFile(FileSystem& fs, const std::string& from, const std::string& to, const std::string& name) {
  std::string source = from + "/" + name;
  auto bytes = fs.Read(source);
  // The source is read before the target is checked, so a missing source is reported first.
  if (!bytes) throw AppError(err::kFileNotFound, "The file " + source + " was not found.");
  CheckDirectory(fs, to, "target directory");
  WriteFileAtomically(fs, ResolveFile(fs, to, name), *bytes);
}

void CopyDataFiles(FileSystem& fs, Feedback& feedback, const std::string& from, const std::string& to,
                   const StepRunner& run) {
  std::vector<std::string> names;
  run([&] { names = DataFileNames(fs, from); });
  for (const std::string& name : names) {
    feedback.ShowStatusLine("Copying " + name + " . . .");
    run([&] { CopyDataFile(fs, from, to, name); });
  }
}

bool SameDirectory(const std::string& a, const std::string& b) {
  namespace sfs = std::filesystem;
  std::error_code ec;
  // equivalent sets ec when either path does not exist; in that case the comparison falls through
  // to text. For example, "a/./b/" and "a/b" compare equal.
  if (sfs::equivalent(a, b, ec) && !ec) return true;
  auto normal = [](const std::string& p) {
    std::error_code e;
    sfs::path absolute = sfs::absolute(p, e);
    std::string s = (e ? sfs::path(p) : absolute).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  return normal(a) == normal(b);
}

}  // namespace fin
