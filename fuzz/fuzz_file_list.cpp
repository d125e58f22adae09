// DFILE.DAT: the data directory and the backup target.
#include "base/error.h"
#include "base/text.h"
#include "fuzz_support.h"
#include "store/settings_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  std::string path, backup;
  FileProblems problems;
  DecodeFileList(fuzz::Bytes(data, size), path, backup, problems);
  // Only input that reads without problems is round tripped.
  if (problems.Any()) return 0;
  // The decoder trims both texts.
  fuzz::Check(path == Trim(path) && backup == Trim(backup), "texts are trimmed");
  std::string text;
  // Encoding may refuse a text with AppError; such input is skipped.
  try {
    text = EncodeFileList(path, backup);
  } catch (const AppError&) {
    return 0;
  }
  std::string p2, b2;
  FileProblems second;
  DecodeFileList(text, p2, b2, second);
  // Reading the encoded list must give back the same two texts with no problems.
  fuzz::Check(!second.Any() && p2 == path && b2 == backup, "file list round trip");
  return 0;
}
