/*
 * Decides which directory holds the program's own files and fills a new one from the installed
 * copies. ChooseProgramDirectory prefers an explicit setting, then a current directory holding
 * FINORAMA.SET, then a per-user directory when shipped files exist. PrepareProgramDirectory copies
 * only the files that are missing. Every filesystem call takes an error_code, so failures are
 * treated as absent files instead of throwing.
 */
#include "shell/program_dir.h"

#include <filesystem>
#include <system_error>

namespace fin {

namespace fs = std::filesystem;

namespace {

bool HasSettings(const std::string& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(fs::path(dir) / "FINORAMA.SET", ec);
}

}  // namespace

std::string ChooseProgramDirectory(const char* homeSetting, const std::string& currentDir,
                                   const std::string& shippedDir, const char* userHome) {
  if (homeSetting && *homeSetting) return homeSetting;
  if (HasSettings(currentDir)) return currentDir;
  // Falls back to the current directory when no home is known, even if shipped files exist.
  if (HasSettings(shippedDir) && userHome && *userHome) return (fs::path(userHome) / ".finorama").string();
  return currentDir;
}

void PrepareProgramDirectory(const std::string& dir, const std::string& shippedDir) {
  std::error_code ec;
  if (shippedDir.empty() || !fs::is_directory(shippedDir, ec)) return;
  fs::create_directories(dir, ec);
  for (const auto& entry : fs::directory_iterator(shippedDir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    fs::path target = fs::path(dir) / entry.path().filename();
    // Skipping files that already exist keeps the user's edited copies. A copy that fails is
    // simply left out.
    if (fs::exists(target, ec)) continue;
    fs::copy_file(entry.path(), target, ec);
  }
}

std::string ShippedFilesDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // An executable at /usr/bin/finorama gives /usr/share/finorama. This is accepted only when it
  // holds the settings file.
  fs::path shipped = exe.parent_path().parent_path() / "share" / "finorama";
  return HasSettings(shipped.string()) ? shipped.string() : std::string();
}

}  // namespace fin
