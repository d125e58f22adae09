// LOANS.DAT: nine loan records.
#include <cmath>

#include "fuzz_support.h"
#include "store/year_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  RecordImage image(fuzz::Bytes(data, size), kLoanRecord);
  LedgerState st;
  FileProblems problems;
  DecodeLoans(image, st, problems);
  for (int l = 1; l <= kLoanSlots; ++l) fuzz::Check(std::isfinite(st.Loans[l].InterestRate), "finite rate");
  if (problems.Any()) return 0;
  RecordImage after = image;
  EncodeLoans(st, after);
  // The blank after each integer is the writer's; every other byte comes back.
  RecordImage again(after.Bytes(), kLoanRecord);
  LedgerState st2;
  FileProblems second;
  DecodeLoans(again, st2, second);
  for (int l = 1; l <= kLoanSlots; ++l)
    fuzz::Check(st2.Loans[l].LoanText == st.Loans[l].LoanText && st2.Loans[l].PaymentsMade == st.Loans[l].PaymentsMade,
                "loan round trip");
  return 0;
}
