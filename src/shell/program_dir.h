#pragma once
// Where the program's own files are: the settings, the data-file list, the
// help file and the tax table.

#include <string>

namespace fin {

// FINORAMA_HOME when it is set; else the current directory when it holds the
// settings file; else, for an installed program whose shipped files lie
// beside it (`shippedDir`), a directory of the user's own ($HOME/.finorama),
// filled from the shipped files. Otherwise the current directory (which then
// lacks the settings file, and the program says files are missing).
std::string ChooseProgramDirectory(const char* homeSetting, const std::string& currentDir,
                                   const std::string& shippedDir, const char* userHome);

// Copies the shipped files that `dir` does not have yet into it (creating
// it); files already there are the user's and are never overwritten.
void PrepareProgramDirectory(const std::string& dir, const std::string& shippedDir);

// The directory of shipped files of an installed program: ../share/finorama
// beside the directory of the running executable; empty when there is none.
std::string ShippedFilesDirectory();

}  // namespace fin
