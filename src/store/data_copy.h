#pragma once
// Copying a data directory's files into another directory: every file whose
// name ends in ".DAT" (in any letter case), each one written whole through a
// temporary file and a rename, so that a failing copy leaves the target's old
// file as it was. The program copies the bytes itself; no command interpreter
// is involved.

#include <functional>
#include <string>
#include <vector>

#include "base/feedback.h"
#include "store/file_system.h"

namespace fin {

// Runs one step of a copy; the shell's runner asks the user about a retry
// when the step fails on a disk or device error and runs it again.
using StepRunner = std::function<void(const std::function<void()>&)>;

// A runner that runs each step once and lets its failure go on up.
void RunOnce(const std::function<void()>& step);

// True when `name` ends in ".DAT", letter case ignored.
bool IsDataFileName(const std::string& name);

// The names of the regular ".DAT" files in `dir`, sorted.
std::vector<std::string> DataFileNames(FileSystem& fs, const std::string& dir);

// Copies `from`/`name` into `to`, replacing a file of the same name there
// whatever its letter case. The target directory must exist.
void CopyDataFile(FileSystem& fs, const std::string& from, const std::string& to, const std::string& name);

// Copies every ".DAT" file of `from` into `to`, each through `run`, with the
// file's name on the status line while it is copied.
void CopyDataFiles(FileSystem& fs, Feedback& feedback, const std::string& from, const std::string& to,
                   const StepRunner& run);

// True when the two paths name the same directory: the same file when both
// exist, otherwise the same path once "." and ".." are resolved. Letter case
// counts, as it does on this system.
bool SameDirectory(const std::string& a, const std::string& b);

}  // namespace fin
