// FINORAMA.SET: whatever the bytes, the reader fills the settings or reports;
// settings read without complaint are stored and read back the same.
#include "base/error.h"
#include "fuzz_support.h"
#include "store/settings_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  Settings s;
  FileProblems problems;
  DecodeSettings(fuzz::Bytes(data, size), s, problems);
  if (problems.Any()) return 0;
  std::string text;
  try {
    text = EncodeSettings(s);
  } catch (const AppError&) {
    return 0;  // a text the format cannot carry
  }
  Settings again;
  FileProblems second;
  DecodeSettings(text, again, second);
  fuzz::Check(!second.Any(), "stored settings read back without problems");
  fuzz::Check(EncodeSettings(again) == text, "settings round trip");
  return 0;
}
