/*
 * Provides the two tax menu commands. Both need an open data directory and read the table for the
 * open year from TAX.TBL before showing any form. TaxSettings takes the filing status and the
 * number of exemptions, then runs one form per section to link each tax line to an account code.
 * It stores everything only after all three forms end with F9. EstimateTax asks for the period,
 * runs the same three sections with amounts prefilled from the linked accounts, and computes the
 * estimate. It then writes the report into the report buffer; ending it early shows the banner
 * report instead.
 */
#include "calc/tax_estimator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "calc/tax_estimate.h"
#include "calc/tax_table.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "ui/form.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

namespace {

constexpr const char kTableFile[] = "TAX.TBL";

// The year the open data directory keeps: the year of the date confirmed at start-up.
int OpenYear(const LedgerState& st) { return SplitDate(st.TodayDate).year; }

// The table for the open year, or nothing after telling the user what is
// wrong with the file or that it holds no table for that year.
std::optional<TaxTable> TableOrMessage(Ui& ui, DataStore& ds, FileSystem& fs) {
  std::vector<TaxTable> tables;
  try {
    // A TaxTableError carries the message shown to the user.
    tables = LoadTaxTables(fs, ds.ProgramFile(kTableFile));
  } catch (const TaxTableError& e) {
    ui.ErrorBeep();
    ui.Alert(e.what(), kMessageForm);
    return std::nullopt;
  }
  const int year = OpenYear(ui.state);
  const TaxTable* table = TableForYear(tables, year);
  if (!table) {
    ui.ErrorBeep();
    ui.Alert("The tax table TAX.TBL has no tax rates for " + std::to_string(year) + " or an earlier year.",
             kMessageForm);
    return std::nullopt;
  }
  // Returns a copy, so the loaded vector can go out of scope.
  return *table;
}

std::string MoneyTrimmed(double v) { return TrimLeft(FormatMoney(v)); }

long RoundedWhole(const std::string& text) {
  double v = ParseNumber(text);
  // Text that is out of range or not a number gives -1, which both callers reject. lround rounds
  // halves away from zero, so "2.5" gives 3.
  if (!(v > -100000 && v < 100000)) return -1;
  return std::lround(v);
}

// One section's rows: its title, the medical text row for the itemized
// section, and lines from..to with `value(line)` in their fields.
template <class Value>
void SectionRows(int from, int to, Value value, std::vector<std::string>& labels, std::vector<std::string>& values) {
  labels.clear();
  values.clear();
  // The title row comes first, with an empty value. The itemized section adds the medical text
  // row, so its line fields start one row later; FieldOf relies on this.
  labels.push_back(from == 1 ? kIncomeTitle : from == kFirstAdjustmentLine ? kAdjustmentsTitle : kItemizedTitle);
  values.emplace_back();
  if (from == kFirstItemizedLine) {
    labels.push_back(kMedicalHeading);
    values.emplace_back();
  }
  for (int i = from; i <= to; ++i) {
    labels.push_back(TaxLineLabel(i));
    values.push_back(value(i));
  }
}

struct Section {
  int from, to;
};
constexpr Section kSections[] = {{1, kFirstAdjustmentLine - 1},
                                 {kFirstAdjustmentLine, kFirstItemizedLine - 1},
                                 {kFirstItemizedLine, kTaxesPaidLine}};

// The field of line `i` among a section form's values.
size_t FieldOf(const Section& s, int i) { return static_cast<size_t>(i - s.from + (s.from == kFirstItemizedLine ? 2 : 1)); }

bool Ended(Ui& ui, const std::string& key) { return ui.MenuKeyPressed != MenuExit::None || key == keys::kEsc; }

}  // namespace

void TaxSettings(Ui& ui, DataStore& ds, FileSystem& fs) {
  LedgerState& st = ui.state;
  if (st.DataOpen != 1) {
    ui.Tools().ShowHelp(ui, 20, 0);
    return;
  }
  std::optional<TaxTable> table = TableOrMessage(ui, ds, fs);
  if (!table) return;

  // A stored status out of range is shown as 1, and negative exemptions as 0.
  int status = st.FilingStatus >= 1 && st.FilingStatus <= kFilingStatuses ? st.FilingStatus : 1;
  int exemptions = std::max(0, st.Exemptions);
  // Value 0 is the status and value 6 the exemptions. The other rows are text rows with empty
  // values.
  std::vector<std::string> values{std::to_string(status), "", "", "", "", "", RightAlign(std::to_string(exemptions), 2),
                                  "", ""};
  for (;;) {
    // Each status row shows that status's standard deduction from the table.
    const auto deduction = [&](int s) { return MoneyTrimmed(table->standardDeduction[static_cast<size_t>(s)]); };
    std::vector<std::string> labels{"Enter filing status           :",
                                    "  1 if Single  . . . . . . . . . . " + deduction(1),
                                    "  2 if Married filing jointly  . . " + deduction(2),
                                    "  3 if Married filing seperatly  . " + deduction(3),
                                    "  4 if Head of household . . . . . " + deduction(4),
                                    "  5 if Qualified widower . . . . . " + deduction(5),
                                    "Number of personal exemptions :",
                                    "  1 for each of your dependents",
                                    "  and yourself. . . " + MoneyTrimmed(table->exemptionAmount) + " per individual"};
    std::string key;
    RunForm(ui, labels, values, key, kTaxStatusForm, NumberRows({1, 7}));  // status and exemptions
    if (Ended(ui, key)) return;
    if (key != keys::F(9)) continue;
    const long typedStatus = RoundedWhole(values[0]);
    const long typedExemptions = RoundedWhole(values[6]);
    // Rounding applies first: "2.4" is accepted as 2, while "5.5" becomes 6 and is rejected.
    if (typedStatus < 1 || typedStatus > kFilingStatuses) {
      ui.ErrorBeep();
      continue;
    }
    if (typedExemptions < 0 || typedExemptions > 9) {
      // The alert beeps.
      ui.Alert("Exemptions can be 0 to 9: the tax settings file keeps one digit.", kMessageForm);
      // A menu key pressed during the alert ends the command.
      if (ui.MenuKeyPressed != MenuExit::None) return;
      continue;
    }
    status = static_cast<int>(typedStatus);
    exemptions = static_cast<int>(typedExemptions);
    break;
  }

  // The codes are taken over form by form but only kept once the last form is recorded.
  Indexed<std::string, kTaxIdCodes> codes = st.TaxIdCodes;
  for (const Section& s : kSections) {
    std::vector<std::string> labels, fields;
    // Each code field shows the stored code padded to two characters.
    SectionRows(s.from, s.to, [&](int i) { return Pad(codes[i], 2); }, labels, fields);
    std::string key;
    do {
      RunForm(ui, labels, fields, key, kTaxCodesForm);
      // Leaving on any section form discards every code typed so far, and the status and
      // exemptions as well.
      if (Ended(ui, key)) return;
    } while (key != keys::F(9));
    // Codes are stored upper-cased and padded, in the same form as LoanSetup keeps them.
    for (int i = s.from; i <= s.to; ++i) codes[i] = Upper(Pad(fields[FieldOf(s, i)], 2));
  }
  st.FilingStatus = status;
  st.Exemptions = exemptions;
  st.TaxIdCodes = codes;
  // Writes the tax settings data set after the state has been updated.
  ds.StoreDataSet(DataSet::Taxid);
}

void EstimateTax(Ui& ui, DataStore& ds, FileSystem& fs) {
  LedgerState& st = ui.state;
  if (st.DataOpen != 1) {
    ui.Tools().ShowHelp(ui, 20, 0);
    return;
  }
  // Read first, so that a table that cannot serve is told before any typing.
  std::optional<TaxTable> table = TableOrMessage(ui, ds, fs);
  if (!table) {
    // A failed table read shows the banner report instead of the estimate.
    StartReport(ui, kBanner);
    return;
  }

  TaxPeriod period = TaxPeriod::YearEnd;
  for (;;) {
    std::vector<std::string> labels{"Do you wish to estimate Taxes to year end", "or use current to date amounts?"};
    std::vector<std::string> values{"", ""};
    std::string key;
    RunForm(ui, labels, values, key, kTaxPeriodForm);
    if (Ended(ui, key)) {
      StartReport(ui, kBanner);
      return;
    }
    // F5 chooses the to-date estimate, F9 keeps the year-end estimate, and any other key re-shows
    // the question.
    if (key == keys::F(5)) period = TaxPeriod::ToDate;
    if (key == keys::F(5) || key == keys::F(9)) break;
  }
  StartReport(ui, kTaxEstimate);

  const DateParts today = SplitDate(st.TodayDate);
  const int month = today.month;
  // A month outside 1-12 in today's date falls back to the current month, and the day is at least
  // 1. The day number then drives both the projection and the to-date scaling.
  const int day = DayNumber(month >= 1 && month <= 12 ? month : st.CurrentMonth, std::max(today.day, 1));

  TaxLineValues lines;
  for (const Section& s : kSections) {
    std::vector<std::string> labels, fields;
    SectionRows(s.from, s.to,
                [&](int i) { return Pad(MoneyTrimmed(TaxLineStartAmount(st, st.TaxIdCodes[i], period, day)), 11); },
                labels, fields);
    std::string key;
    do {
      RunForm(ui, labels, fields, key, kTaxAmountsForm, FieldKinds(fields.size(), FieldKind::Number));
      if (Ended(ui, key)) {
        StartReport(ui, kBanner);
        return;
      }
    } while (key != keys::F(9));
    // Each section's values are parsed as soon as that section ends with F9.
    for (int i = s.from; i <= s.to; ++i) lines[i] = ParseNumber(fields[FieldOf(s, i)]);
  }

  // Applies the same fallback as ComputeTax, so the report names the status that was actually
  // used.
  const int status = st.FilingStatus >= 1 && st.FilingStatus <= kFilingStatuses ? st.FilingStatus : 1;
  TaxEstimate estimate = ComputeTax(lines, *table, status, st.Exemptions, period, day);
  TaxReportFacts facts;
  for (int i = 1; i <= 4; ++i) {
    std::string line = st.NameAndAddress[i];
    // Name lines that were never set up hold code-0 characters, which are shown as blanks.
    std::replace(line.begin(), line.end(), '\0', ' ');
    facts.nameAndAddress[i] = line;
  }
  facts.period = period;
  facts.workingMonth = st.WorkingMonth;
  facts.today = today.day;
  facts.tableName = TableUsedText(*table, OpenYear(st));
  facts.filingStatus = status;
  facts.exemptions = st.Exemptions;

  std::vector<std::string> report = TaxReportLines(facts, lines, estimate);
  int n = 0;
  for (const std::string& line : report) {
    // Lines beyond the buffer's capacity are dropped. The buffer is filled from index 1.
    if (n >= kReportLines) break;
    st.ReportBuffer[++n] = line;
  }
  st.ReportLineCount = n;
  ScrollMainList(ui, "");
}

}  // namespace fin
