// UNDO.DAT: the entries that check are decoded and encode back to the same
// bytes; nothing read names a file outside the directory, a range beyond
// its image, or a created file that had bytes before.
#include "fuzz_support.h"
#include "store/undo_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  std::string bytes = fuzz::Bytes(data, size);
  std::vector<UndoEntry> entries = DecodeUndoHistory(bytes);
  for (const UndoEntry& e : entries) {
    for (const UndoFileChange& f : e.files) {
      fuzz::Check(f.name.find('/') == std::string::npos && f.name != "." && f.name != "..", "plain name");
      fuzz::Check(!f.createdByAction || f.beforeLength == 0, "created from nothing");
      for (const JournalRange& r : f.beforeRanges) fuzz::Check(r.offset + r.bytes.size() <= f.beforeLength, "range");
      for (const JournalRange& r : f.afterRanges) fuzz::Check(r.offset + r.bytes.size() <= f.afterLength, "range");
    }
  }
  std::string again = EncodeUndoHistory(entries);
  fuzz::Check(bytes.compare(0, again.size(), again) == 0, "history round trip");
  return 0;
}
