#pragma once
// The two text files of the program directory: the settings file
// "FINORAMA.SET" (one line of nine integers and three texts) and the data-file
// list "DFILE.DAT" (the data directory and the backup target, one quoted text
// a line).

#include <string>
#include <string_view>

#include "model/ledger_state.h"
#include "store/file_problems.h"

namespace fin {

constexpr const char* kSettingsFile = "FINORAMA.SET";
constexpr const char* kFileListFile = "DFILE.DAT";

// Fill what the file holds and note the rest: missing items (62), malformed,
// out-of-range or extra items (13). A colour outside 0-15 reads as 0.
void DecodeSettings(std::string_view file, Settings& settings, FileProblems& problems);
std::string EncodeSettings(const Settings& settings);

// Both texts are trimmed of blanks at both ends.
void DecodeFileList(std::string_view file, std::string& dataPath, std::string& backupTarget, FileProblems& problems);
std::string EncodeFileList(std::string_view dataPath, std::string_view backupTarget);

}  // namespace fin
