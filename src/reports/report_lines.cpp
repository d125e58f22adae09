/*
 * Provides the small text pieces the reports share: the owner's name, a dating line, rules sized
 * to money columns, the variance and the U/F flag.
 */
#include "reports/report_lines.h"

#include <algorithm>
#include <cmath>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"

namespace fin {

std::string OwnerName(const LedgerState& st) {
  std::string name = Pad(st.NameAndAddress[1], 24);
  // NUL bytes in the stored name become blanks, so the heading prints as text.
  std::replace(name.begin(), name.end(), '\0', ' ');
  return name;
}

std::string DatingLine(const LedgerState& st, std::string_view prefix, int month) {
  // A month outside 1–12 leaves the name empty rather than indexing MonthNames.
  std::string name = month >= 1 && month <= 12 ? MonthNames[static_cast<size_t>(month)] : std::string();
  const DateTexts today = DateTextsOf(st.TodayDate);
  return std::string(prefix) + name + " " + today.day + ", " + today.year;
}

std::string SectionTitle(std::string_view title) {
  return " " + std::string(3, kRuleChar) + std::string(title) + std::string(3, kRuleChar);
}

std::string AmountRule(size_t indent, int columns, size_t gap, char rule) {
  std::string s(indent, ' ');
  for (int i = 0; i < columns; ++i) {
    if (i > 0) s += std::string(gap, ' ');
    s += std::string(kMoneyWidth, rule);
  }
  return s;
}

std::string Flag(bool unfavourable) { return unfavourable ? " U" : " F"; }

// Both values are compared in whole cents. Above(100.004, 100) is false because both round to
// 10000.
bool Above(double a, double b) { return std::round(a * 100) > std::round(b * 100); }

// The variance is shown without a sign. The flag beside it tells whether it is favourable.
std::string Variance(double actual, double budget) { return MoneyColumn(std::fabs(budget - actual)); }

}  // namespace fin
