// PERSON.DAT: four texts of 24 bytes; storing what was read changes no byte of them.
#include <algorithm>

#include "fuzz_support.h"
#include "store/year_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  RecordImage image(fuzz::Bytes(data, size), kPersonRecord);
  LedgerState st;
  DecodePerson(image, st);
  RecordImage after = image;
  EncodePerson(st, after);
  size_t n = std::min<size_t>(size, 4 * kPersonRecord);
  fuzz::Check(after.Bytes().compare(0, n, image.Bytes(), 0, n) == 0, "person round trip");
  return 0;
}
