// MLIST.DAT: a count and four 30-byte lines per entry.
#include "fuzz_support.h"
#include "store/year_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  RecordImage image(fuzz::Bytes(data, size), kMailingRecord);
  LedgerState st;
  FileProblems problems;
  DecodeMailingList(image, st, problems);
  // Whatever the bytes, the decoded count stays within 0 to kMaxMailingEntries.
  fuzz::Check(st.MailingCount >= 0 && st.MailingCount <= kMaxMailingEntries, "count within bounds");
  RecordImage after = image;
  // Unlike the group check, this runs even when the first read had problems, so the writer must
  // store a readable list from whatever was decoded.
  EncodeMailingList(st, after);
  LedgerState st2;
  FileProblems second;
  DecodeMailingList(after, st2, second);
  fuzz::Check(!second.Any() && st2.MailingCount == st.MailingCount, "stored list reads back");
  // Only entries up to the count are compared, four lines each.
  for (int i = 1; i <= st.MailingCount; ++i)
    for (int line = 1; line <= 4; ++line)
      fuzz::Check(st2.MailingEntries[i][line] == st.MailingEntries[i][line], "mailing round trip");
  return 0;
}
