// GROUP.DAT: five groups of a name, fifteen codes and fifteen amounts.
#include <cmath>

#include "fuzz_support.h"
#include "store/year_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  RecordImage image(fuzz::Bytes(data, size), kGroupRecord);
  LedgerState st;
  FileProblems problems;
  DecodeGroups(image, st, problems);
  // Amounts are checked before the problem test, so they must be finite even for malformed input.
  for (int g = 1; g <= kStoredGroups; ++g)
    for (int i = 1; i <= kGroupItems; ++i) fuzz::Check(std::isfinite(st.Groups[g].GroupAmounts[i]), "finite amounts");
  if (problems.Any()) return 0;
  RecordImage after = image;
  EncodeGroups(st, after);
  // The encoded image may be longer than the input; its leading bytes must equal the input's
  // bytes.
  fuzz::Check(after.Bytes().compare(0, image.Bytes().size(), image.Bytes()) == 0, "group round trip keeps every byte");
  return 0;
}
