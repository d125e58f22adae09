/*
 * Turns the text of the tax table file into TaxTable values and picks the table that serves a
 * given year. ReadTaxTables looks only at the first non-comment line: if its first item is "year",
 * the text goes to ReadTaxYears, which builds one table per Year block and derives each bracket's
 * base tax from the brackets below it. Otherwise ReadFourBracketTable reads the older fixed
 * sequence of a name, six numbers and sixteen bracket triples. Both stop at the first problem by
 * throwing TaxTableError through Refuse, so a caller gets every table or an error. The result is
 * sorted by year, which TableForYear relies on when it keeps the last table not newer than the
 * year asked for.
 */
#include "calc/tax_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/text.h"
#include "store/file_problems.h"
#include "store/text_items.h"

namespace fin {

namespace {

constexpr int kOldBracketsPerSchedule = 4;
// The numbers after the name are one exemption, five standard deductions and three per bracket: 1
// + 5 + 4 × 4 × 3 = 54, so with the name the old form needs at least 55 items.
constexpr int kOldNumbersNeeded = 1 + kFilingStatuses + kTaxSchedules * kOldBracketsPerSchedule * 3;

// Entry 0 is empty so that a schedule number 1-4 indexes its name directly; ReadTaxYears compares
// lowered keywords with these, so they must stay in lower case.
const char* const kScheduleNames[kTaxSchedules + 1] = {"", "single", "married filing jointly",
                                                       "married filing separately", "head of household"};

// Every parse failure ends here, so each message names the file and ends with a full stop, e.g.
// "The tax table TAX.TBL is incomplete.".
[[noreturn]] void Refuse(int code, const std::string& what) {
  throw TaxTableError(code, "The tax table TAX.TBL " + what + ".");
}

// A number in decimal notation: optional sign, digits with an optional point
// (".15" counts), nothing else. Exponents, blanks inside and thousands
// separators are refused.
std::optional<double> DecimalNumber(std::string_view s) {
  // Only a plus is dropped by hand, because from_chars accepts a leading minus but not a plus.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  // A minus or point in the wrong place passes this filter, but from_chars then stops short of the
  // end, so "1-2" is refused below.
  for (char c : s)
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The bracket is found by the first threshold above the income: out of order
// a schedule would tax at the wrong rate without a word.
bool Ascending(const TaxSchedule& schedule) {
  // Equal neighbouring thresholds pass here, while ReadTaxYears demands strictly rising ones.
  for (size_t i = 1; i < schedule.size(); ++i)
    if (schedule[i].threshold < schedule[i - 1].threshold) return false;
  return true;
}

// The year a name starts with ("1990 Federal ..."), or 0.
int LeadingYear(std::string_view name) {
  size_t digits = 0;
  while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
  // The name must start with exactly four digits followed by a blank or the end: "1990 Federal"
  // gives 1990, while "19901 Federal" and "1990-91" give 0.
  if (digits != 4 || (name.size() > 4 && name[4] != ' ')) return 0;
  return std::stoi(std::string(name.substr(0, 4)));
}

// ---- One table of four brackets a schedule ---------------------------------

// Every item of the file in order: each line's comma-separated items.
std::vector<std::string> Items(std::string_view text) {
  // Comment lines are not skipped in this form; every line is counted, so the number in a bad-line
  // message is the file's own line number.
  std::vector<std::string> items;
  int lineNumber = 0;
  for (const std::string& line : TextLines(text)) {
    ++lineNumber;
    std::optional<std::vector<TextItem>> parsed = ParseItems(line);
    if (!parsed) Refuse(kTypeMismatch, "has a bad line " + std::to_string(lineNumber));
    for (const TextItem& item : *parsed) items.push_back(item.text);
  }
  return items;
}

TaxTable ReadFourBracketTable(std::string_view text) {
  std::vector<std::string> items = Items(text);
  // Only the name and the 54 numbers are read; any items after them are ignored.
  if (items.size() < static_cast<size_t>(1 + kOldNumbersNeeded)) Refuse(err::kInputPastEnd, "is incomplete");

  size_t next = 0;
  TaxTable table;
  table.name = items[next++];
  // A name without a leading year leaves year 0, which TableForYear accepts for any year asked
  // for.
  table.year = LeadingYear(table.name);
  // Each call consumes the next item; the size check above keeps `next` within range, and the
  // message gives the item's 1-based position.
  auto number = [&]() {
    const size_t at = next++;
    std::optional<double> v = DecimalNumber(items[at]);
    if (!v) Refuse(kTypeMismatch, "has a bad number in item " + std::to_string(at + 1));
    return *v;
  };
  table.exemptionAmount = number();
  // Index 0 of the arrays stays unused, so filing statuses 1-5 index them directly.
  for (int s = 1; s <= kFilingStatuses; ++s) table.standardDeduction[static_cast<size_t>(s)] = number();
  for (int t = 1; t <= kTaxSchedules; ++t) {
    TaxSchedule& schedule = table.schedules[static_cast<size_t>(t)];
    schedule.resize(kOldBracketsPerSchedule);
    for (TaxBracket& b : schedule) {
      // Within each bracket the order is rate (a fraction), threshold, then the tax up to the
      // threshold.
      b.rate = number();
      b.threshold = number();
      b.baseTax = number();
    }
    if (!Ascending(schedule)) Refuse(kTypeMismatch, "has brackets out of order");
  }
  return table;
}

// ---- Tax years --------------------------------------------------------------

struct Line {
  int number = 0;  // 1-based, counting every line of the file
  std::vector<std::string> items;
};

bool IsComment(std::string_view line) {
  const std::string t = Trim(line);
  return t.empty() || t[0] == ';' || t[0] == '#';
}

// The lines that are not comments, with their items.
std::vector<Line> ItemLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  // `number` counts comment lines too, so messages match the line numbers a user sees in an
  // editor.
  for (std::string_view raw : SplitLines(text)) {
    ++number;
    if (IsComment(raw)) continue;
    std::optional<std::vector<TextItem>> parsed = ParseItems(raw);
    if (!parsed) Refuse(kTypeMismatch, "has a bad line " + std::to_string(number));
    Line line{number, {}};
    for (const TextItem& item : *parsed) line.items.push_back(item.text);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Only the first non-comment line decides, because the loop returns on it; a "Year" line further
// down does not select the year form.
bool StartsWithYear(std::string_view text) {
  for (std::string_view raw : SplitLines(text)) {
    if (IsComment(raw)) continue;
    std::optional<std::vector<TextItem>> items = ParseItems(raw);
    return items && !items->empty() && Lower((*items)[0].text) == "year";
  }
  return false;
}

double NumberOn(const Line& line, size_t item) {
  std::optional<double> v = DecimalNumber(line.items[item]);
  // Unlike the old form, negative amounts are refused here.
  if (!v || *v < 0) Refuse(kTypeMismatch, "has a bad number on line " + std::to_string(line.number));
  return *v;
}

// "22% over 50400": a rate in percent and the income the bracket starts above.
TaxBracket BracketOn(const Line& line, size_t item) {
  const std::string text = Lower(line.items[item]);
  const size_t percent = text.find('%');
  // "over" is searched for only after the percent sign, and only blanks may stand between the two,
  // so "22% over 50400" gives rate 22 and threshold 50400.
  const size_t over = text.find("over", percent == std::string::npos ? 0 : percent);
  std::optional<double> rate, threshold;
  if (percent != std::string::npos && over != std::string::npos &&
      Trim(std::string_view(text).substr(percent + 1, over - percent - 1)).empty()) {
    rate = DecimalNumber(Trim(std::string_view(text).substr(0, percent)));
    threshold = DecimalNumber(Trim(std::string_view(text).substr(over + 4)));
  }
  if (!rate || !threshold || *rate < 0 || *rate > 100 || *threshold < 0)
    Refuse(kTypeMismatch, "has a bad bracket on line " + std::to_string(line.number) +
                              " (write it as \"22% over 50400\")");
  // The percent becomes a fraction (22 becomes 0.22); the base tax is left at 0 for ReadTaxYears
  // to derive from the bracket below.
  return {*rate / 100, *threshold, 0};
}

void Need(const Line& line, size_t items) {
  // The count must match exactly; extra items are refused as well as missing ones.
  if (line.items.size() != items)
    Refuse(kTypeMismatch, "has " + std::string(line.items.size() < items ? "too few" : "too many") +
                              " items on line " + std::to_string(line.number));
}

// What a block still lacks, for the message; "" when it is whole.
std::string Missing(const TaxTable& t, bool exemption, bool deductions) {
  // Parts are checked in the order exemption, standard deduction, then schedules 1-4, and only the
  // first one lacking is named.
  if (!exemption) return "personal exemption";
  if (!deductions) return "standard deduction";
  for (int s = 1; s <= kTaxSchedules; ++s)
    if (t.schedules[static_cast<size_t>(s)].empty()) return kScheduleNames[s] + std::string(" brackets");
  return "";
}

std::vector<TaxTable> ReadTaxYears(std::string_view text) {
  std::vector<TaxTable> tables;
  bool exemption = false, deductions = false;
  // Checks the block just ended; it runs at each new Year line and once after the last line, so
  // every block is whole before the next one starts.
  auto finish = [&]() {
    if (tables.empty()) return;
    const std::string missing = Missing(tables.back(), exemption, deductions);
    if (!missing.empty())
      Refuse(err::kInputPastEnd, "lacks the " + missing + " of " + std::to_string(tables.back().year));
  };
  for (const Line& line : ItemLines(text)) {
    const std::string keyword = Lower(line.items[0]);
    if (keyword == "year") {
      finish();
      Need(line, 3);
      const double year = NumberOn(line, 1);
      // Years must be whole numbers from 1900 to 9999; "2026.5" or "1850" is refused.
      if (year < 1900 || year > 9999 || year != std::floor(year))
        Refuse(kTypeMismatch, "has a bad year on line " + std::to_string(line.number));
      TaxTable t;
      t.year = static_cast<int>(year);
      t.name = line.items[2];
      for (const TaxTable& other : tables)
        if (other.year == t.year) Refuse(kTypeMismatch, "has two tables for " + std::to_string(t.year));
      tables.push_back(std::move(t));
      // The flags belong to the newest block only, so each Year line starts its check afresh.
      exemption = deductions = false;
      continue;
    }
    // Any setting line before the first Year line has no table to go into and is refused.
    if (tables.empty()) Refuse(kTypeMismatch, "has no \"Year\" line before line " + std::to_string(line.number));
    TaxTable& t = tables.back();
    // A setting repeated within a block overwrites the earlier one, and a repeated schedule line
    // replaces that schedule whole.
    if (keyword == "personal exemption") {
      Need(line, 2);
      t.exemptionAmount = NumberOn(line, 1);
      exemption = true;
      continue;
    }
    if (keyword == "standard deduction") {
      Need(line, 1 + kFilingStatuses);
      for (int s = 1; s <= kFilingStatuses; ++s)
        t.standardDeduction[static_cast<size_t>(s)] = NumberOn(line, static_cast<size_t>(s));
      deductions = true;
      continue;
    }
    // The search starts after the empty entry 0, so an empty keyword cannot match it and is
    // refused as unknown.
    const char* const* name = std::find(std::begin(kScheduleNames) + 1, std::end(kScheduleNames), keyword);
    if (name == std::end(kScheduleNames))
      Refuse(kTypeMismatch, "has an unknown line " + std::to_string(line.number));
    if (line.items.size() < 2) Refuse(kTypeMismatch, "has no brackets on line " + std::to_string(line.number));
    TaxSchedule schedule;
    for (size_t i = 1; i < line.items.size(); ++i) {
      TaxBracket b = BracketOn(line, i);
      if (!schedule.empty()) {
        const TaxBracket& below = schedule.back();
        if (b.threshold <= below.threshold)
          Refuse(kTypeMismatch, "has brackets out of order on line " + std::to_string(line.number));
        // For "10% over 0, 12% over 12400", the second bracket's base tax is 0 + (12400 − 0) ×
        // 0.10 = 1240; the first bracket's stays 0.
        b.baseTax = below.baseTax + (b.threshold - below.threshold) * below.rate;
      }
      schedule.push_back(b);
    }
    // The matched name's distance from the array start is the schedule number 1-4.
    t.schedules[static_cast<size_t>(name - std::begin(kScheduleNames))] = std::move(schedule);
  }
  finish();
  if (tables.empty()) Refuse(err::kInputPastEnd, "is incomplete");
  return tables;
}

}  // namespace

const TaxSchedule& ScheduleOf(const TaxTable& table, int filingStatus) {
  // This is tested before the range check because 5 lies outside the schedules 1-4.
  if (filingStatus == 5) return table.schedules[2];
  if (filingStatus < 1 || filingStatus > kTaxSchedules) return table.schedules[1];
  return table.schedules[static_cast<size_t>(filingStatus)];
}

std::vector<TaxTable> ReadTaxTables(std::string_view text) {
  // The old form always yields exactly one table.
  std::vector<TaxTable> tables = StartsWithYear(text) ? ReadTaxYears(text) : std::vector{ReadFourBracketTable(text)};
  std::stable_sort(tables.begin(), tables.end(), [](const TaxTable& a, const TaxTable& b) { return a.year < b.year; });
  return tables;
}

std::vector<TaxTable> LoadTaxTables(FileSystem& fs, const std::string& path) {
  std::optional<std::string> text = fs.Read(path);
  if (!text) Refuse(err::kFileNotFound, "is missing");
  return ReadTaxTables(*text);
}

const TaxTable* TableForYear(const std::vector<TaxTable>& tables, int year) {
  // With tables for 2025 and 2026, year 2027 gives 2026, year 2024 gives nullptr and year 0 gives
  // 2026.
  const TaxTable* found = nullptr;
  for (const TaxTable& t : tables)
    if (year <= 0 || t.year <= year) found = &t;  // ordered by year: the last that serves is the newest
  return found;
}

std::string TableUsedText(const TaxTable& table, int year) {
  std::string text = table.name;
  // A table named "Federal rates" for 2026 reads "Federal rates (2026)"; asked for 2027, it reads
  // "Federal rates (2026) (no table for 2027)".
  if (table.year > 0 && text.find(std::to_string(table.year)) == std::string::npos)
    text += " (" + std::to_string(table.year) + ")";
  if (table.year > 0 && year > table.year) text += " (no table for " + std::to_string(year) + ")";
  return text;
}

}  // namespace fin
