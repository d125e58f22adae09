#pragma once
// What a data directory holds for its user: every file with its bytes, but
// not the program's bookkeeping (the journal, the history of actions, the
// date of the last run).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fin {

inline std::map<std::string, std::string> UserFiles(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || name == "FINORAMA.JNL" || name == "UNDO.DAT" || name == "LAST.DAT") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out[name] = std::move(bytes);
  }
  return out;
}

// The names of the files that differ between two readings.
inline std::string DifferingFiles(const std::map<std::string, std::string>& a,
                                  const std::map<std::string, std::string>& b) {
  std::string names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names += name + " ";
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names += name + " ";
  return names;
}

}  // namespace fin
