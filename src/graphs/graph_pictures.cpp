#include "graphs/graph_pictures.h"

#include <cctype>
#include <cstdio>

#include "base/error.h"
#include "platform/picture_files.h"
#include "store/atomic_store.h"

namespace fin {

std::string PictureDirectory(const char* printerSetting, const std::string& reportDir) {
  const std::string setting = printerSetting ? printerSetting : "";
  if (setting.rfind("pdf:", 0) != 0 || setting.size() == 4) return reportDir;
  std::string path = setting.substr(4);
  std::string ending = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".pdf" ? DirectoryOf(path) : path;
}

SavedPictures SaveGraphPictures(FileSystem& fs, const std::string& dir, const Framebuffer& fb) {
  for (int n = 1; n <= 999; ++n) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "GRAPH%03d", n);
    SavedPictures names{std::string(stem) + ".PNG", std::string(stem) + ".SVG"};
    if (fs.Kind(dir + "/" + names.png) != PathKind::Missing || fs.Kind(dir + "/" + names.svg) != PathKind::Missing)
      continue;
    WriteFileAtomically(fs, dir + "/" + names.png, EncodePng(fb));
    WriteFileAtomically(fs, dir + "/" + names.svg, EncodeSvg(fb));
    return names;
  }
  throw AppError(err::kDiskFull, "GRAPH001 to GRAPH999 are all taken in " + dir);
}

}  // namespace fin
