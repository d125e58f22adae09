#include "store/safety_copy.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/error.h"
#include "store/atomic_store.h"
#include "store/file_names.h"

namespace fin {

namespace {

namespace sfs = std::filesystem;

constexpr const char* kJournalFile = "FINORAMA.JNL";

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

void ThrowIf(const std::error_code& ec, const std::string& what) {
  if (ec) ThrowErrno(ec.value(), what);
}

}  // namespace

std::string MakeSafetyCopy(FileSystem& fs, const std::string& dataDir, const std::string& stamp, int keep) {
  std::string dir = WithoutTrailingSlash(dataDir);
  CheckDirectory(fs, dir, "data directory");
  std::string prefix = dir + ".backup-";

  std::string target = prefix + stamp;
  for (int n = 2; fs.Kind(target) != PathKind::Missing; ++n) target = prefix + stamp + "-" + std::to_string(n);
  std::error_code ec;
  sfs::create_directory(target, ec);
  ThrowIf(ec, "The backup folder " + target + " could not be created");

  for (const std::string& name : fs.List(dir)) {
    if (name.empty() || name[0] == '.' || SameNameIgnoringCase(name, kJournalFile)) continue;
    if (fs.Kind(dir + "/" + name) != PathKind::File) continue;
    auto bytes = fs.Read(dir + "/" + name);
    if (!bytes) throw AppError(err::kFileNotFound, "The file " + dir + "/" + name + " was not found.");
    WriteFileAtomically(fs, target + "/" + name, *bytes);
  }

  // The newest folders are kept; stamps sort by time.
  sfs::path parent = sfs::path(dir).parent_path();
  if (parent.empty()) parent = ".";
  std::string base = sfs::path(prefix).filename().string();
  std::vector<std::string> copies;
  for (const auto& e : sfs::directory_iterator(parent, ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind(base, 0) == 0 && e.is_directory()) copies.push_back(e.path().string());
  }
  ThrowIf(ec, "The folder " + parent.string() + " could not be read");
  std::sort(copies.begin(), copies.end());
  size_t kept = static_cast<size_t>(std::max(keep, 1));
  for (size_t i = 0; i + kept < copies.size(); ++i) {
    if (copies[i] == target) continue;
    sfs::remove_all(copies[i], ec);
    ThrowIf(ec, "The old backup folder " + copies[i] + " could not be removed");
  }
  return target;
}

}  // namespace fin
