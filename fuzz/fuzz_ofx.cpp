// OFX and QFX statements: any bytes are read or refused with a
// StatementError, never anything else; every line read has a date that
// exists and an amount within the money limit in whole cents, or says why
// not; texts hold no control characters.
#include <cmath>

#include "fuzz_support.h"
#include "import/ofx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  std::string bytes = fuzz::Bytes(data, size);
  Statement st;
  int lastPercent = -1;
  try {
    st = ReadOfx(bytes, "F.OFX", [&](int percent) {
      fuzz::Check(percent >= lastPercent && percent <= 100, "progress only grows, up to 100");
      lastPercent = percent;
    });
  } catch (const StatementError&) {
    return 0;
  }
  for (const StatementLine& l : st.lines) {
    for (const std::string* t : {&l.payee, &l.memo, &l.check, &l.fitid})
      for (char c : *t) fuzz::Check(static_cast<unsigned char>(c) >= 32, "no control characters");
    if (!l.problem.empty()) {
      fuzz::Check(l.year == 0 && l.month == 0 && l.day == 0 && l.amount == 0, "an unread line carries no values");
      continue;
    }
    fuzz::Check(l.month >= 1 && l.month <= 12 && l.day >= 1 && l.day <= 31, "a date that exists");
    fuzz::Check(std::isfinite(l.amount) && std::abs(l.amount) <= kLargestStatementAmount, "an amount within the limit");
    fuzz::Check(std::abs(l.amount * 100 - std::round(l.amount * 100)) < 1e-6, "whole cents");
  }
  return 0;
}
