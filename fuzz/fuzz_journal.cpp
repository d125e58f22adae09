// FINORAMA.JNL: the records that check are decoded and encode back to the
// same bytes; nothing read names a file outside the directory or a range
// beyond its file's length.
#include "fuzz_support.h"
#include "store/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  std::string bytes = fuzz::Bytes(data, size);
  auto records = DecodeJournal(bytes);
  std::string again;
  for (size_t i = 0; i < records.size(); ++i) {
    for (const JournalFileChange& f : records[i]) {
      fuzz::Check(f.name.find('/') == std::string::npos && f.name != "." && f.name != "..", "plain name");
      for (const JournalRange& r : f.ranges) fuzz::Check(r.offset + r.bytes.size() <= f.length, "range in file");
    }
    again += EncodeJournalRecord(static_cast<uint32_t>(i + 1), records[i]);
  }
  fuzz::Check(bytes.compare(0, again.size(), again) == 0, "journal round trip");
  return 0;
}
