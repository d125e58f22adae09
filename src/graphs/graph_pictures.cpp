/*
 * Chooses where graph pictures are saved and writes the screen as a numbered PNG and SVG pair.
 */
#include "graphs/graph_pictures.h"

#include <cstdio>

#include "base/error.h"
#include "platform/picture_files.h"
#include "platform/printer_queue.h"
#include "store/atomic_store.h"

namespace fin {

std::string PictureDirectory(const char* printerSetting, const std::string& reportDir) {
  std::string pdfDir = PdfDirectory(printerSetting);
  return pdfDir.empty() ? reportDir : pdfDir;
}

SavedPictures SaveGraphPictures(FileSystem& fs, const std::string& dir, const Framebuffer& fb) {
  for (int n = 1; n <= 999; ++n) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "GRAPH%03d", n);
    SavedPictures names{std::string(stem) + ".PNG", std::string(stem) + ".SVG"};
    // Both names must be free. If only GRAPH001.SVG exists, number 001 is still skipped and 002 is
    // tried.
    if (fs.Kind(dir + "/" + names.png) != PathKind::Missing || fs.Kind(dir + "/" + names.svg) != PathKind::Missing)
      continue;
    WriteFileAtomically(fs, dir + "/" + names.png, EncodePng(fb));
    WriteFileAtomically(fs, dir + "/" + names.svg, EncodeSvg(fb));
    return names;
  }
  throw AppError(err::kDiskFull, "GRAPH001 to GRAPH999 are all taken in " + dir);
}

}  // namespace fin
