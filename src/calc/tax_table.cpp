#include "calc/tax_table.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "base/text.h"
#include "store/file_problems.h"
#include "store/text_items.h"

namespace fin {

namespace {

constexpr int kNumbersNeeded = 1 + kFilingStatuses + kTaxSchedules * kBracketsPerSchedule * 3;

// A number in decimal notation: optional sign, digits with an optional point
// (".15" counts), nothing else. Exponents and blanks inside are refused.
std::optional<double> DecimalNumber(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Every item of the file in order: each line's comma-separated items.
std::vector<std::string> Items(std::string_view text) {
  std::vector<std::string> items;
  int lineNumber = 0;
  for (const std::string& line : TextLines(text)) {
    ++lineNumber;
    std::optional<std::vector<TextItem>> parsed = ParseItems(line);
    if (!parsed)
      throw TaxTableError(kTypeMismatch, "The tax table TAX.TBL has a bad line " + std::to_string(lineNumber) + ".");
    for (const TextItem& item : *parsed) items.push_back(item.text);
  }
  return items;
}

}  // namespace

const TaxSchedule& ScheduleOf(const TaxTable& table, int filingStatus) {
  if (filingStatus == 5) return table.schedules[2];
  if (filingStatus < 1 || filingStatus > kTaxSchedules) return table.schedules[1];
  return table.schedules[static_cast<size_t>(filingStatus)];
}

TaxTable ReadTaxTable(std::string_view text) {
  std::vector<std::string> items = Items(text);
  if (items.size() < static_cast<size_t>(1 + kNumbersNeeded))
    throw TaxTableError(err::kInputPastEnd, "The tax table TAX.TBL is incomplete.");

  size_t next = 0;
  TaxTable table;
  table.name = items[next++];
  auto number = [&]() {
    const size_t at = next++;
    std::optional<double> v = DecimalNumber(items[at]);
    if (!v)
      throw TaxTableError(kTypeMismatch, "The tax table TAX.TBL has a bad number in item " + std::to_string(at + 1) + ".");
    return *v;
  };
  table.exemptionAmount = number();
  for (int s = 1; s <= kFilingStatuses; ++s) table.standardDeduction[static_cast<size_t>(s)] = number();
  for (int t = 1; t <= kTaxSchedules; ++t) {
    TaxSchedule& schedule = table.schedules[static_cast<size_t>(t)];
    for (TaxBracket& b : schedule) {
      b.rate = number();
      b.threshold = number();
      b.baseTax = number();
    }
    // The bracket is found by the first threshold above the income: out of
    // order the table would tax at the wrong rate without a word.
    for (size_t i = 1; i < schedule.size(); ++i)
      if (schedule[i].threshold < schedule[i - 1].threshold)
        throw TaxTableError(kTypeMismatch, "The tax table TAX.TBL has brackets out of order.");
  }
  return table;
}

TaxTable LoadTaxTable(FileSystem& fs, const std::string& path) {
  std::optional<std::string> text = fs.Read(path);
  if (!text) throw TaxTableError(err::kFileNotFound, "The tax table TAX.TBL is missing.");
  return ReadTaxTable(*text);
}

}  // namespace fin
