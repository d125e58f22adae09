// A month transaction file: a count and 50-byte transaction records.
#include "fuzz_support.h"
#include "store/transaction_file.h"

// Decodes any bytes as a month transaction file under a fixed file name; even when problems are
// reported, the count must stay within kMaxTransactions and every text must be 84 characters. Only
// a file read without problems is re-encoded over a copy of its image and decoded again, which
// must report nothing and give the same count and texts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  RecordImage image(fuzz::Bytes(data, size), kMonthRecord);
  LedgerState st;
  FileProblems problems;
  DecodeTransactions(image, "JanDAY.DAT", st, problems);
  fuzz::Check(st.TransactionCount >= 0 && st.TransactionCount <= kMaxTransactions, "count within bounds");
  for (int i = 1; i <= st.TransactionCount; ++i) fuzz::Check(st.Transactions[i].size() == 84, "84-character texts");
  if (problems.Any()) return 0;
  RecordImage after = image;
  EncodeTransactions(st, after);
  LedgerState st2;
  FileProblems second;
  DecodeTransactions(after, "JanDAY.DAT", st2, second);
  fuzz::Check(!second.Any() && st2.TransactionCount == st.TransactionCount, "stored transactions read back");
  for (int i = 1; i <= st.TransactionCount; ++i)
    fuzz::Check(st2.Transactions[i] == st.Transactions[i], "transaction texts round trip");
  return 0;
}
