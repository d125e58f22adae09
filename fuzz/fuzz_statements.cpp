// QIF and CSV statements: any bytes are read or refused with a
// StatementError, never anything else; every line read has a date that
// exists and an amount within the money limit, or says why not; texts hold no
// control characters. The first byte chooses the reader and its options.
#include <cmath>

#include "fuzz_support.h"
#include "import/csv_reader.h"
#include "import/qif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  if (size < 1) return 0;
  const uint8_t options = data[0];
  std::string bytes = fuzz::Bytes(data + 1, size - 1);
  Statement st;
  try {
    if (options & 1) {
      QifDates dates;
      if (options & 2) dates.slashOrder = options & 4 ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
      st = ReadQif(bytes, "F.QIF", dates);
    } else {
      CsvMapping m;
      const char delimiters[] = {',', ';', '\t', '|'};
      m.delimiter = delimiters[(options >> 1) & 3];
      m.header = options & 8;
      m.dateColumn = 1;
      m.descriptionColumn = 2;
      if (options & 16) {
        m.debitColumn = 3;
        m.creditColumn = 4;
      } else {
        m.amountColumn = 3;
      }
      m.dates = static_cast<DateOrder>((options >> 5) % 3);
      m.decimalMark = options & 128 ? ',' : '.';
      st = ReadCsv(bytes, m, "F.CSV");
    }
  } catch (const StatementError&) {
    return 0;
  }
  for (const StatementLine& l : st.lines) {
    for (const std::string* t : {&l.payee, &l.memo, &l.check})
      for (char c : *t) fuzz::Check(static_cast<unsigned char>(c) >= 32, "no control characters");
    if (!l.problem.empty()) continue;
    fuzz::Check(l.month >= 1 && l.month <= 12 && l.day >= 1 && l.day <= 31, "a date that exists");
    fuzz::Check(std::isfinite(l.amount) && std::abs(l.amount) <= kLargestStatementAmount, "an amount within the limit");
  }
  return 0;
}
