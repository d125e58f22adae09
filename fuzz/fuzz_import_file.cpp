// IMPORT.DAT: any bytes are read or refused with an AppError naming the line;
// what is read is written back and read again unchanged.
#include "base/error.h"
#include "fuzz_support.h"
#include "import/import_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  std::string bytes = fuzz::Bytes(data, size);
  ImportSettings s;
  try {
    s = DecodeImportSettings(bytes, "IMPORT.DAT");
  } catch (const AppError&) {
    return 0;
  }
  std::string text = EncodeImportSettings(s);
  ImportSettings back;
  try {
    back = DecodeImportSettings(text, "IMPORT.DAT");
  } catch (const AppError&) {
    fuzz::Check(false, "what was written reads back");
  }
  fuzz::Check(EncodeImportSettings(back) == text, "import settings round trip");
  return 0;
}
