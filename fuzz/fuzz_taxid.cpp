// TAXID.DAT: filing status, exemptions and 34 codes of two bytes.
#include "fuzz_support.h"
#include "store/year_files.h"

// Decodes any bytes as the tax-id record and requires a filing status of 1 to 5 and no negative
// exemptions, even from bad bytes. It then re-encodes over a copy of the input image and decodes
// again; the status and every code must come back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  RecordImage image(fuzz::Bytes(data, size), kTaxIdRecord);
  LedgerState st;
  FileProblems problems;
  DecodeTaxId(image, st, problems);
  fuzz::Check(st.FilingStatus >= 1 && st.FilingStatus <= 5 && st.Exemptions >= 0, "tax settings within bounds");
  RecordImage after = image;
  EncodeTaxId(st, after);
  LedgerState st2;
  FileProblems second;
  DecodeTaxId(after, st2, second);
  fuzz::Check(st2.FilingStatus == st.FilingStatus, "status round trip");
  for (int i = 1; i <= kTaxIdCodes; ++i) fuzz::Check(st2.TaxIdCodes[i] == st.TaxIdCodes[i], "codes round trip");
  return 0;
}
