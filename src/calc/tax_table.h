#pragma once
// The tax tables of TAX.TBL in the program directory: for each tax year, the
// table's name, the personal exemption amount, the standard deduction of each
// filing status and the brackets of four schedules.
//
// The file comes in one of two forms:
// - Tax years. Lines of comma-separated items, one block per year; blank
//   lines and lines starting with ';' or '#' are comments:
//       Year, 2026, 2026 Federal Tax Rate Schedules
//       Personal exemption, 0
//       Standard deduction, 16100, 32200, 16100, 24150, 32200
//       Single, 10% over 0, 12% over 12400, ..., 37% over 640600
//       Married filing jointly, ...
//       Married filing separately, ...
//       Head of household, ...
//   The standard deductions are those of filing statuses 1-5; a schedule has
//   any number of brackets, each a rate in percent and the taxable income it
//   starts above; the tax up to a bracket follows from the brackets below it.
// - One table of four brackets a schedule, as the program always read it: a
//   sequence of items separated by commas or line ends, the name first, then
//   six numbers (exemption, five standard deductions), then sixteen bracket
//   lines of rate (a fraction), threshold and tax up to the threshold. Its
//   year is the number the name starts with ("1990 Federal ..."), or none.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "store/file_system.h"

namespace fin {

constexpr int kFilingStatuses = 5;
constexpr int kTaxSchedules = 4;

struct TaxBracket {
  double rate = 0;       // a fraction: 0.28 for 28 %
  double threshold = 0;  // the taxable income where the bracket starts
  double baseTax = 0;    // the tax on income up to the threshold
};

// A schedule's brackets in ascending order of threshold.
using TaxSchedule = std::vector<TaxBracket>;

struct TaxTable {
  int year = 0;  // the tax year the table is for; 0 when it does not say
  std::string name;
  double exemptionAmount = 0;
  std::array<double, kFilingStatuses + 1> standardDeduction{};  // by filing status 1-5
  std::array<TaxSchedule, kTaxSchedules + 1> schedules{};        // 1 Single, 2 Joint, 3 Separate, 4 Head of household
};

// A tax table that is missing, short or holds something other than numbers
// where numbers belong. The message says what is wrong in words for the user.
class TaxTableError : public AppError {
 public:
  using AppError::AppError;
};

// The schedule a filing status uses: qualified widowers (5) use the married
// filing jointly schedule; a status outside 1-5 is taken as single.
const TaxSchedule& ScheduleOf(const TaxTable& table, int filingStatus);

// Reads every table of the file's text, in either form, ordered by year;
// throws TaxTableError naming what is wrong (items missing, a number that is
// not one, brackets out of order, a year given twice).
std::vector<TaxTable> ReadTaxTables(std::string_view text);

// Reads the file at `path`; a missing file is a TaxTableError too. Disk
// failures arrive as the file system's own AppErrors.
std::vector<TaxTable> LoadTaxTables(FileSystem& fs, const std::string& path);

// The table for tax year `year`: that year's, else the newest before it (a
// table without a year serves any year); nothing when there is none. A year
// of 0 or less takes the newest table.
const TaxTable* TableForYear(const std::vector<TaxTable>& tables, int year);

// The estimate's words for the table used for `year`: its name, with the
// table's year where the name does not carry it, and the year asked for
// when that year has no table of its own.
std::string TableUsedText(const TaxTable& table, int year);

}  // namespace fin
