// TAX.TBL: tax years with any number of brackets, or one four-bracket table.
#include "calc/tax_table.h"
#include "fuzz_support.h"

// Feeds any bytes to the tax table reader. A TaxTableError is an accepted refusal; any other
// result must hold at least one table, with tables in year order, a non-empty schedule with
// ascending thresholds for each filing status, and TableForYear finding a table for each table's
// own year.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  std::vector<TaxTable> tables;
  try {
    tables = ReadTaxTables(fuzz::Bytes(data, size));
  } catch (const TaxTableError&) {
    return 0;
  }
  fuzz::Check(!tables.empty(), "a table read");
  for (size_t i = 0; i < tables.size(); ++i) {
    if (i > 0) fuzz::Check(tables[i - 1].year <= tables[i].year, "ordered by year");
    for (int s = 1; s <= kFilingStatuses; ++s) {
      const TaxSchedule& schedule = ScheduleOf(tables[i], s);
      fuzz::Check(!schedule.empty(), "every schedule has brackets");
      for (size_t b = 1; b < schedule.size(); ++b)
        fuzz::Check(schedule[b - 1].threshold <= schedule[b].threshold, "brackets ascend");
    }
    fuzz::Check(TableForYear(tables, tables[i].year) != nullptr, "a table serves its own year");
  }
  return 0;
}
