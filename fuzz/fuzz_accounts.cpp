// A month account file: six headed blocks of accounts.
#include <cmath>

#include "fuzz_support.h"
#include "store/account_file.h"
#include "store/transaction_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  // The fuzz bytes become an image of kMonthRecord-sized records.
  RecordImage image(fuzz::Bytes(data, size), kMonthRecord);
  LedgerState st;
  FileProblems problems;
  // Problems are collected rather than thrown, so the checks below also run on malformed input.
  DecodeAccounts(image, "JanBUD.DAT", st, problems);
  // Whatever the bytes, each count stays within 0 to kMaxAccountsPerType, and each decoded
  // year-to-date amount is finite.
  for (int t = 1; t <= kAccountTypes; ++t) {
    fuzz::Check(st.AccountCount[t] >= 0 && st.AccountCount[t] <= kMaxAccountsPerType, "count within bounds");
    for (int j = 1; j <= st.AccountCount[t]; ++j) fuzz::Check(std::isfinite(st.Accounts[t][j].YearToDate), "finite");
  }
  // Encoding onto a copy of the input image keeps the bytes the encoder does not write.
  RecordImage after = image;
  EncodeAccounts(st, after);
  LedgerState st2;
  FileProblems second;
  DecodeAccounts(after, "JanBUD.DAT", st2, second);
  // This is checked even when the first read had problems: whatever was decoded must be stored as
  // a file that reads cleanly.
  fuzz::Check(!second.Any(), "stored accounts read back without problems");
  for (int t = 1; t <= kAccountTypes; ++t) {
    // Counts, codes and month balances must survive the round trip.
    fuzz::Check(st2.AccountCount[t] == st.AccountCount[t], "counts round trip");
    for (int j = 1; j <= st.AccountCount[t]; ++j)
      fuzz::Check(st2.Accounts[t][j].Code == st.Accounts[t][j].Code &&
                      st2.Accounts[t][j].MonthBalance == st.Accounts[t][j].MonthBalance,
                  "accounts round trip");
  }
  return 0;
}
