#include "calc/tax_estimate.h"

#include <algorithm>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "model/accounts.h"

namespace fin {

namespace {

// Entry 0 is empty so that a tax line number indexes the array directly.
const std::array<std::string, kTaxIdCodes + 1> kLabels = {
    "",
    "Gross Income from your W2 :",
    "Gross Income from other W2 :",
    "Interest Income from all 1099's :",
    "Dividend Income :",
    "Taxable refunds of state/local income taxes :",
    "Alimony received :",
    "Net profit/loss from schedule C :",
    "Capital gain/loss from schedule D :",
    "Total taxable IRA distribution :",
    "Total Taxable pension/annuity distribution :",
    "Rents royalties from schedule E :",
    "Farm income from schedule F :",
    "Taxable social security benefits :",
    "Other income not listed above :",
    "Deductible IRA contribution :",
    "Spouse deductable IRA contribution :",
    "Self employed health ins. deduction :",
    "Keough or SEP deduction :",
    "Penalty from early withdrawl :",
    "Alimony paid to ex spouse :",
    "hospitals, medical ins., premiums paid, etc :",
    "State and local taxes you paid :",
    "Real estate taxes you paid :",
    "Other taxes you paid :",
    "Deductible home mortgage interest :",
    "Deductible points :",
    "Deductible investment interest :",
    "Total personal interest paid :",
    "Charitable contributions :",
    "Carryover from prior year :",
    "Casualty and moving expense :",
    "Job expenses :",
    "Other misc deductions :",
    "Federal Income Taxes :",
};

// The single-precision 0.075 of the medical floor, as the estimate has always used it.
constexpr double kMedicalRate = static_cast<double>(0.075f);
constexpr int kDaysInYear = 365;
constexpr int kIndent = 5;
constexpr int kSummaryLines = 28;
constexpr int kFirstDetailLine = 30;

double Sum(const TaxLineValues& v, int from, int to) {
  double total = 0;
  for (int i = from; i <= to; ++i) total += v[i];
  return total;
}

// The labels of lines from..to right-aligned to the longest, as the form returns them.
std::vector<std::string> AlignedLabels(int from, int to) {
  size_t width = 0;
  // The width is that of the longest label in the range. RightAlign gives the shorter labels
  // leading blanks, so every amount starts in the same column.
  for (int i = from; i <= to; ++i) width = std::max(width, TaxLineLabel(i).size());
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(RightAlign(TaxLineLabel(i), width));
  return out;
}

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
// 45 blanks put the 11 rule characters under the amount column of the detail lines.
std::string Rule(char c) { return Blanks(45) + std::string(11, c); }
const char kSingleRule = '\xC4';
const char kDoubleRule = '\xCD';

}  // namespace

const char kIncomeTitle[] = "                       INCOME";
const char kAdjustmentsTitle[] = "            ADJUSTMENTS TO INCOME";
const char kItemizedTitle[] = "             ITEMIZED DEDUCTIONS";
const char kMedicalHeading[] = "Prescriptions, medicines, Doctors, Dentists ";

// at() throws std::out_of_range for a line outside 0..kTaxIdCodes.
const std::string& TaxLineLabel(int line) { return kLabels.at(static_cast<size_t>(line)); }

std::string FilingStatusName(int filingStatus) {
  switch (filingStatus) {
    case 1: return "Single";
    case 2: return "Married filing jointly";
    case 3: return "Married filing seperatly";
    case 4: return "Head of household";
    case 5: return "Qualifying Widow(er)";
    default: return "";
  }
}

int DayNumber(int month, int day) {
  int n = day;
  // Adds the lengths of all months before `month` to the day. The clamp means month 0 or less adds
  // nothing and month 13 or more adds all twelve months.
  for (int m = 1; m < std::clamp(month, 1, 13); ++m) n += DaysInMonth[static_cast<size_t>(m)];
  return n;
}

double TaxLineStartAmount(const LedgerState& st, std::string_view code, TaxPeriod period, int dayNumber) {
  // A blank code means the line is not linked, so no account lookup is made.
  if (Trim(code).empty()) return 0;
  const Account* account = AccountByCode(st, code);
  if (!account) return 0;
  double balance = account->YearToDate;
  // Projects the year-to-date balance over the whole year: 1000 at day 73 becomes 1000 / 73 * 365
  // = 5000. A day number of 0 or less skips the projection.
  if (period == TaxPeriod::YearEnd && dayNumber > 0) balance = balance / dayNumber * kDaysInYear;
  return balance;
}

TaxEstimate ComputeTax(const TaxLineValues& lines, const TaxTable& table, int filingStatus, int exemptions,
                       TaxPeriod period, int dayNumber) {
  TaxEstimate e;
  e.allowed = lines;
  e.totalIncome = Sum(lines, 1, kFirstAdjustmentLine - 1);
  e.totalAdjustments = Sum(lines, kFirstAdjustmentLine, kFirstItemizedLine - 1);
  // The floor is adjusted gross income times the rate: an income of 40000 gives about 3000.
  // Medical costs of 3500 are then allowed as 500, and costs of 2000 as 0.
  e.medicalFloor = (e.totalIncome - e.totalAdjustments) * kMedicalRate;
  e.allowed[kMedicalLine] = std::max(0.0, lines[kMedicalLine] - e.medicalFloor);
  e.allowed[kPersonalInterestLine] = 0;
  e.itemizedTotal = Sum(e.allowed, kFirstItemizedLine, kTaxesPaidLine - 1);
  e.taxesPaid = lines[kTaxesPaidLine];

  // For a to-date estimate, day 73 gives a scale of 0.2 for the bracket thresholds and base taxes.
  // A year-end estimate leaves them unscaled.
  const double scale = period == TaxPeriod::ToDate ? static_cast<double>(dayNumber) / kDaysInYear : 1.0;
  // A status outside 1..kFilingStatuses falls back to 1, both for the deduction column and for the
  // schedule.
  const int status = filingStatus >= 1 && filingStatus <= kFilingStatuses ? filingStatus : 1;
  double standard = table.standardDeduction[static_cast<size_t>(status)];
  double exemption = table.exemptionAmount;
  if (period == TaxPeriod::ToDate) {
    standard = standard * dayNumber / kDaysInYear;
    exemption = exemption * dayNumber / kDaysInYear;
  }
  e.standardDeduction = standard;
  // On a tie the itemized total is taken, which is the same amount.
  e.deduction = standard > e.itemizedTotal ? standard : e.itemizedTotal;
  e.exemptionTotal = exemptions * exemption;
  // The result can be negative. The bracket test below then leaves the tax at 0.
  e.taxableIncome = e.totalIncome - e.totalAdjustments - e.deduction - e.exemptionTotal;

  // The bracket before the first whose threshold lies above the taxable
  // income; none when even the first lies above it (no tax is owed then).
  const TaxSchedule& schedule = ScheduleOf(table, status);
  const TaxBracket* used = nullptr;
  for (const TaxBracket& b : schedule) {
    if (b.threshold * scale > e.taxableIncome) break;
    used = &b;
  }
  if (e.taxableIncome > 0 && used) {
    const TaxBracket& b = *used;
    // With thresholds 0, 20000 and 50000 at scale 1, a taxable income of 30000 uses the 20000
    // bracket. The tax is then (30000 - 20000) * rate + that bracket's base tax.
    e.tax = (e.taxableIncome - b.threshold * scale) * b.rate + b.baseTax * scale;
  }
  return e;
}

std::vector<std::string> TaxReportLines(const TaxReportFacts& facts, const TaxLineValues& lines,
                                        const TaxEstimate& e) {
  // Starts with 29 empty lines. at() maps a 1-based report line to its vector index.
  std::vector<std::string> out(static_cast<size_t>(kFirstDetailLine - 1));
  auto at = [&](int line) -> std::string& { return out[static_cast<size_t>(line - 1)]; };

  // Summary.
  for (int i = 1; i <= 4; ++i) at(i) = facts.nameAndAddress[i];
  const std::string month =
      facts.workingMonth >= 1 && facts.workingMonth <= 12 ? MonthNames[static_cast<size_t>(facts.workingMonth)] : "";
  at(6) = "Income Taxes computed " + (facts.period == TaxPeriod::YearEnd
                                          ? std::string("to year end.")
                                          : "through " + month + NumberText(static_cast<long long>(facts.today)) + ".");
  at(7) = "Using " + facts.tableName + ".";
  at(8) = "Filing status : " + FilingStatusName(facts.filingStatus);
  at(9) = "Number of personal exemptions :" + NumberText(static_cast<long long>(facts.exemptions));
  at(12) = "Gross Income                      " + FormatMoney(e.totalIncome);
  at(13) = "Total Adjustments to Gross Income " + FormatMoney(e.totalAdjustments);
  at(14) = "Adjusted Gross Income             " + FormatMoney(e.totalIncome - e.totalAdjustments);
  at(16) = "Standard Deduction amount         " + FormatMoney(e.standardDeduction);
  at(17) = "Itemized Deduction amount         " + FormatMoney(e.itemizedTotal);
  at(18) = "Personal Exemption amount         " + FormatMoney(e.exemptionTotal);
  at(19) = "Total deductions                  " + FormatMoney(e.exemptionTotal + e.deduction);
  at(21) = "Taxable Income                    " + FormatMoney(e.taxableIncome);
  const std::string rule = Blanks(34) + std::string(11, kSingleRule);
  at(22) = rule;
  at(23) = "Estimated income tax              " + FormatMoney(e.tax);
  at(24) = rule;
  at(25) = "Estimated Federal taxes paid      " + FormatMoney(e.taxesPaid);
  at(26) = rule;
  // A refund is shown after a leading blank. An amount owed is shown positive in parentheses: paid
  // 3000 against a tax of 3500 gives "(500)".
  const double refund = e.taxesPaid - e.tax;
  at(27) = "Estimated tax refund/(payment)   " +
           (refund >= 0 ? " " + FormatMoney(refund) : "(" + FormatMoney(e.tax - e.taxesPaid) + ")");
  at(kSummaryLines) = Blanks(34) + std::string(11, kDoubleRule);

  // Income.
  out.push_back("INCOME ");
  out.push_back("");
  std::vector<std::string> labels = AlignedLabels(1, kFirstAdjustmentLine - 1);
  for (int i = 1; i < kFirstAdjustmentLine; ++i) out.push_back(labels[static_cast<size_t>(i - 1)] + FormatMoney(lines[i]));
  out.push_back(Rule(kSingleRule));
  out.push_back(Blanks(31) + "Total Income  " + FormatMoney(e.totalIncome));
  out.push_back(Rule(kDoubleRule));

  // Adjustments.
  out.push_back("");
  out.push_back("ADJUSTMENTS TO INCOME ");
  out.push_back("");
  labels = AlignedLabels(kFirstAdjustmentLine, kFirstItemizedLine - 1);
  for (int i = kFirstAdjustmentLine; i < kFirstItemizedLine; ++i)
    out.push_back(Blanks(8) + labels[static_cast<size_t>(i - kFirstAdjustmentLine)] + FormatMoney(lines[i]));
  out.push_back(Rule(kSingleRule));
  out.push_back(Blanks(16) + "Total Adjustments to Income  " + FormatMoney(e.totalAdjustments));
  out.push_back(Rule(kDoubleRule));

  // Itemized deductions.
  out.push_back("");
  out.push_back("ITEMIZED DEDUCTIONS");
  out.push_back("");
  out.push_back(kMedicalHeading);
  // The deductions only: the federal tax paid (the form's last row) is no
  // part of the itemized total and shows in the summary.
  labels = AlignedLabels(kFirstItemizedLine, kTaxesPaidLine);
  for (int i = kFirstItemizedLine; i < kTaxesPaidLine; ++i) {
    const std::string& label = labels[static_cast<size_t>(i - kFirstItemizedLine)];
    // The medical line shows the typed amount, the 7.5% floor and the amount allowed after it.
    if (i == kMedicalLine) {
      out.push_back(label + FormatMoney(lines[i]));
      out.push_back("         Less 7.5% of adjusted Gross Income :" + FormatMoney(e.medicalFloor));
      out.push_back("                 Total allowable deductions :" + FormatMoney(e.allowed[i]));
      out.push_back("");
    } else if (i == kPersonalInterestLine) {
      // Always printed as 0 whatever was typed, matching the zero in the allowed values.
      out.push_back("  Personal interest deduction (not allowed) :" + FormatMoney(0));
    } else {
      out.push_back(label + FormatMoney(lines[i]));
    }
    if (i == 24 || i == 28 || i == 30) out.push_back("");
  }
  out.push_back(Rule(kSingleRule));
  out.push_back(Blanks(18) + "Total Itemized Deductions  " + FormatMoney(e.itemizedTotal));
  out.push_back(Rule(kDoubleRule));

  for (size_t i = 0; i < out.size(); ++i) {
    if (i >= 4) out[i] = Blanks(kIndent) + out[i];
    out[i] = Pad(out[i], kReportWidth);
  }
  return out;
}

}  // namespace fin
