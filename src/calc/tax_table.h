#pragma once
// The tax table TAX.TBL of the program directory: the table's name, the
// personal exemption amount, the standard deduction of each filing status and
// four tax brackets for each of four schedules. The file is a sequence of
// items separated by commas or line ends: the name first, then six numbers,
// then sixteen bracket lines of rate, threshold and tax up to the threshold.

#include <array>
#include <string>
#include <string_view>

#include "base/error.h"
#include "store/file_system.h"

namespace fin {

constexpr int kFilingStatuses = 5;
constexpr int kTaxSchedules = 4;
constexpr int kBracketsPerSchedule = 4;

struct TaxBracket {
  double rate = 0;       // a fraction: 0.28 for 28 %
  double threshold = 0;  // the taxable income where the bracket starts
  double baseTax = 0;    // the tax on income up to the threshold
};

using TaxSchedule = std::array<TaxBracket, kBracketsPerSchedule>;

struct TaxTable {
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

// Reads a table from the file's text; throws TaxTableError when items are
// missing, a number is not a number, or a schedule's thresholds descend.
TaxTable ReadTaxTable(std::string_view text);

// Reads the file at `path`; a missing file is a TaxTableError too. Disk
// failures arrive as the file system's own AppErrors.
TaxTable LoadTaxTable(FileSystem& fs, const std::string& path);

}  // namespace fin
