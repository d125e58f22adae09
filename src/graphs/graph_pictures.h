#pragma once
// Saving the graph on screen as picture files (PNG and SVG) beside the
// reports, for a user whose printer takes no bit images or who wants the
// graph in a document.

#include <string>

#include "platform/framebuffer.h"
#include "store/file_system.h"

namespace fin {

// Where pictures go: the directory a FINORAMA_PRINTER setting of the form
// "pdf:DIR" or "pdf:DIR/FILE.pdf" names, else the report directory.
std::string PictureDirectory(const char* printerSetting, const std::string& reportDir);

struct SavedPictures {
  std::string png, svg;  // file names in the directory
};

// Writes GRAPHnnn.PNG and GRAPHnnn.SVG in `dir`, nnn the first number from
// 001 that neither file has yet. Throws the file system's error when a file
// cannot be written, or a disk error when all numbers are taken.
SavedPictures SaveGraphPictures(FileSystem& fs, const std::string& dir, const Framebuffer& fb);

}  // namespace fin
