#pragma once
// The tax computation and its report, as plain functions: the 34 lines of the
// simplified return, the amounts the forms start with, the estimate from the
// line values and the tax table, and the report's lines.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tax_table.h"
#include "model/indexed.h"
#include "model/ledger_state.h"

namespace fin {

using TaxLineValues = Indexed<double, kTaxIdCodes>;

// The sections of the return: lines 1-14 income, 15-20 adjustments, 21-34 the
// itemized form (line 34, the federal tax paid, is not a deduction).
constexpr int kFirstAdjustmentLine = 15;
constexpr int kFirstItemizedLine = 21;
constexpr int kMedicalLine = 21;
constexpr int kPersonalInterestLine = 28;
constexpr int kTaxesPaidLine = 34;

// The label of tax line 1-34, as the forms and the report show it.
const std::string& TaxLineLabel(int line);
// The title row of each section's form, and the itemized form's text row above line 21.
extern const char kIncomeTitle[];
extern const char kAdjustmentsTitle[];
extern const char kItemizedTitle[];
extern const char kMedicalHeading[];
// The report's names of the filing statuses 1-5; "" outside.
std::string FilingStatusName(int filingStatus);

// Day of the year of a month (1-12) and day, with February of 28 days.
int DayNumber(int month, int day);

enum class TaxPeriod { ToDate, YearEnd };

// The amount a tax line starts with: the year-to-date balance of the account
// linked by `code` in the working month's table, projected to the year's end
// (divided by the day number, times 365) for a year-end estimate. A line not
// linked, or linked to a code no account has, starts at 0.
double TaxLineStartAmount(const LedgerState& st, std::string_view code, TaxPeriod period, int dayNumber);

struct TaxEstimate {
  TaxLineValues allowed;  // the line values with medical cut by the floor and personal interest at 0
  double totalIncome = 0;
  double totalAdjustments = 0;
  double medicalFloor = 0;  // 7.5 % of adjusted gross income
  double itemizedTotal = 0;
  double standardDeduction = 0;
  double exemptionTotal = 0;  // exemptions x the exemption amount
  double deduction = 0;       // the larger of standard and itemized
  double taxableIncome = 0;
  double tax = 0;
  double taxesPaid = 0;
};

// The estimate. For the year to date the standard deduction, the exemption
// amount and the brackets' thresholds and base taxes are scaled by day number
// / 365. A taxable income of 0 or less, or below the first bracket, is taxed 0.
TaxEstimate ComputeTax(const TaxLineValues& lines, const TaxTable& table, int filingStatus, int exemptions,
                       TaxPeriod period, int dayNumber);

struct TaxReportFacts {
  Indexed<std::string, 4> nameAndAddress;
  TaxPeriod period = TaxPeriod::YearEnd;
  int workingMonth = 1;
  int today = 1;  // today's day of the month
  std::string tableName;  // the table used, as TableUsedText words it
  int filingStatus = 1;
  int exemptions = 1;
};

// The report: lines 1-28 the summary, line 29 blank, the detail of the three
// sections from line 30 on; every line from line 5 on indented by 5 blanks;
// each line 78 characters. `lines` are the values as typed in the forms.
std::vector<std::string> TaxReportLines(const TaxReportFacts& facts, const TaxLineValues& lines,
                                        const TaxEstimate& estimate);

}  // namespace fin
