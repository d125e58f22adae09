/*
 * Searches the ledger's month files for transactions whose text contains a query, or for tax items
 * only. SearchTransactions asks for the query and months, saves the working month, then passes a
 * month reader to SearchMonths or SearchYear. The reader, MonthSearchTexts, builds the full text
 * only for records that MightMatch allows through. Both searches stop at kMaxSearchLines and
 * report that they stopped early. The resulting lines fill the report buffer, and the settings are
 * remembered for the next search.
 */
#include "ledger/transaction_search.h"

#include <cmath>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "store/file_names.h"
#include "store/file_problems.h"
#include "store/transaction_file.h"
#include "ui/form.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

namespace {

// Without matchCase, both sides are folded with FoldCase before comparing.
bool HasChar(const std::string& field, char ch, bool matchCase) {
  if (matchCase) return field.find(ch) != std::string::npos;
  const char folded = FoldCase(ch);
  for (char c : field)
    if (FoldCase(c) == folded) return true;
  return false;
}

// Whether a transaction's text could contain the query, judged from its
// fields without building the text: every character of the query that an
// amount, a blank or padding cannot give must occur in one of the fields.
bool MightMatch(const TransactionRecord& t, const SearchQuery& q) {
  // A tax-item query depends only on the tax field, so the query text is not examined at all.
  if (q.taxItems) return t.tax == "T";
  for (char ch : q.text) {
    // Blanks, dots, minus signs and digits can come from amounts or padding, so they never rule a
    // record out.
    if (ch == ' ' || ch == '.' || ch == '-' || (ch >= '0' && ch <= '9')) continue;
    bool found = false;
    for (const std::string* field : {&t.memo, &t.source, &t.destination, &t.check, &t.cleared, &t.tax, &t.day,
                                     &t.column, &t.direction, &t.bank})
      if (HasChar(*field, ch, q.matchCase)) {
        found = true;
        break;
      }
    if (!found) return false;
  }
  return true;
}

int WholeMonth(const std::string& text) {
  double v = ParseNumber(text);
  // Text that is not a number, or is out of range, gives 0, which the month check then refuses;
  // 2.6 rounds to 3.
  if (!(v > -1000 && v < 1000)) return 0;
  return static_cast<int>(std::lround(v));
}

std::string NotFoundLine(const SearchQuery& query, const std::string& where) {
  const std::string shown = query.taxItems ? std::string(kTaxItemsText) : query.text;
  return "No items were found matching '" + shown + "' in " + where + ".";
}

}  // namespace

bool MatchesQuery(const std::string& transaction, const SearchQuery& q) {
  // A tax-item search looks only at the single column 3 of the text.
  if (q.taxItems) return Columns(transaction, 3, 1) == "T";
  if (q.matchCase) return transaction.find(q.text) != std::string::npos;
  return ContainsFolded(transaction, q.text);
}

std::string YearSearchLine(int month, const std::string& transaction) {
  const std::string t = Pad(transaction, kReportWidth);
  std::string day = Trim(Columns(t, 5, 2));
  // A one-digit day is given a leading zero, so month 3 and day "5" produce "03-05".
  if (day.size() == 1) day = "0" + day;
  std::string monthDay = (month < 10 ? "0" : "") + std::to_string(month) + "-" + Pad(day, 2);
  // Columns 1-4, month-day, 7-42 (codes, check number, memo), then the money
  // texts of columns 43-53, 55-65 and 67-77 without the blanks between them.
  return Columns(t, 1, 4) + monthDay + Columns(t, 7, 36) + Columns(t, 43, 11) + Columns(t, 55, 11) + Columns(t, 67, 11);
}

SearchOutcome SearchYear(const SearchQuery& query, const std::string& year,
                         const std::function<std::vector<std::string>(int month)>& monthTransactions) {
  SearchOutcome out;
  for (int m = 1; m <= 12 && !out.abortedEarly; ++m) {
    for (const std::string& t : monthTransactions(m)) {
      if (MatchesQuery(t, query)) out.lines.push_back(YearSearchLine(m, t));
      // Checked after each append, so the list never grows past kMaxSearchLines and the remaining
      // months are skipped.
      if (static_cast<int>(out.lines.size()) >= kMaxSearchLines) {
        out.abortedEarly = true;
        break;
      }
    }
  }
  // An empty result still yields one line, naming the year that was searched.
  if (out.lines.empty()) out.lines.push_back(NotFoundLine(query, year));
  return out;
}

std::vector<std::string> MonthSearchTexts(DataStore& ds, int month, const SearchQuery& query) {
  FileProblems problems;
  std::vector<std::string> texts;
  for (const TransactionRecord& t : ds.ReadMonthTransactions(month, problems)) {
    // A damaged amount column is noted by building the text, as for a match.
    bool columnKnown = t.column == "37" || t.column == "49" || t.column == "61";
    if (MightMatch(t, query)) {
      texts.push_back(TransactionText(t, t.amount, problems));
    } else if (!columnKnown) {
      TransactionText(t, t.amount, problems);
    }
  }
  // Problems from every record of the month are collected first and raised together after the
  // whole month has been read.
  problems.ThrowIfAny();
  return texts;
}

SearchOutcome SearchMonths(int first, int last, const SearchQuery& query,
                           const std::function<std::vector<std::string>(int month)>& monthTransactions) {
  SearchOutcome out;
  for (int m = first; m <= last && !out.abortedEarly; ++m) {
    std::vector<std::string> transactions = monthTransactions(m);
    // Each month starts with a blank line and a heading line, and both count toward
    // kMaxSearchLines.
    out.lines.emplace_back();
    out.lines.push_back(" \xC4\xC4 " + MonthName(m) + " \xC4\xC4");
    bool found = false;
    for (const std::string& t : transactions) {
      if (MatchesQuery(t, query)) {
        out.lines.push_back(Pad(t, kReportWidth));
        found = true;
      }
      // Stopping at once keeps the list within the report buffer's 385 lines.
      if (static_cast<int>(out.lines.size()) >= kMaxSearchLines) {
        out.abortedEarly = true;
        break;
      }
    }
    // A month with no match gets a not-found line and a blank line, unless the search stopped
    // during that month.
    if (!found && !out.abortedEarly) {
      out.lines.push_back(NotFoundLine(query, MonthName(m)));
      out.lines.emplace_back();
    }
  }
  return out;
}

void SearchTransactions(Ui& ui, DataStore& ds, SearchMemory& memory) {
  LedgerState& st = ui.state;
  if (st.DataOpen != 1) {
    ui.Tools().ShowHelp(ui, 20, 0);
    return;
  }
  // The tax-items marker is cleared so it does not appear in the form as typed text.
  if (memory.text == kTaxItemsText) memory.text.clear();
  StartReport(ui, memory.wholeYear ? kYearSearchResults : kSearchResults);
  // An end month of 0 means no search has been made yet, so the range defaults to January through
  // the working month.
  if (memory.endMonth == 0) {
    memory.beginMonth = 1;
    memory.endMonth = st.WorkingMonth;
  }
  auto yesNo = [](bool yes) { return std::string(yes ? "Y" : "N"); };
  std::vector<std::string> values{Pad(memory.text, 24), RightAlign(std::to_string(memory.beginMonth), 2),
                                  RightAlign(std::to_string(memory.endMonth), 2), yesNo(memory.matchCase),
                                  yesNo(memory.wholeYear)};
  SearchQuery query;
  int first = 0, last = 0;
  bool wholeYear = false;
  for (;;) {
    std::vector<std::string> labels{"Enter a sequence of characters :", "Beginning Search Month :",
                                    "Ending Search Month :", "Match upper and lower case (Y/N) :",
                                    "Whole year, by date (Y/N) :"};
    std::string key;
    RunForm(ui, labels, values, key, kSearchForm, NumberRows({2, 3}));  // the months
    if (ui.MenuKeyPressed != MenuExit::None || key == keys::kEsc) return;
    // F5 searches for tax items and F9 for the typed text; any other key redisplays the form.
    if (key != keys::F(5) && key != keys::F(9)) continue;
    wholeYear = Upper(values[4]) == "Y";
    first = wholeYear ? 1 : WholeMonth(values[1]);
    last = wholeYear ? 12 : WholeMonth(values[2]);
    // Months outside 1-12, or an end before the beginning such as 5 to 3, only produce a beep and
    // the form again.
    if (first < 1 || first > 12 || last < 1 || last > 12 || last < first) {
      ui.ErrorBeep();
      continue;
    }
    query.taxItems = key == keys::F(5);
    query.matchCase = Upper(values[3]) == "Y";
    query.text = query.taxItems ? std::string(kTaxItemsText) : TrimRight(values[0]);
    break;
  }
  memory.text = query.text;
  memory.matchCase = query.matchCase;
  memory.wholeYear = wholeYear;
  // A whole-year search keeps the month range that was remembered before.
  if (!wholeYear) {
    memory.beginMonth = first;
    memory.endMonth = last;
  }

  // The month files must hold what the working month's tables hold.
  ds.SaveChangedData();
  auto readMonth = [&](int m) {
    ui.ShowStatusLine("Scanning " + MonthName(m) + " for '" + query.text + "'");
    return MonthSearchTexts(ds, m, query);
  };
  SearchOutcome outcome = wholeYear ? SearchYear(query, std::to_string(SplitDate(st.TodayDate).year), readMonth)
                                    : SearchMonths(first, last, query, readMonth);
  if (outcome.abortedEarly) ui.Alert("Search Aborted early.  Too many items were found.", kMessageForm);
  const ReportKindNumber kind = wholeYear ? kYearSearchResults : kSearchResults;
  // The report is started again only when the current report kind differs from the one this search
  // needs.
  if (kind != st.ReportKind) StartReport(ui, kind);

  int n = 0;
  for (const std::string& line : outcome.lines) {
    // Lines beyond kReportLines are dropped.
    if (n >= kReportLines) break;
    st.ReportBuffer[++n] = Pad(line, kReportWidth);
  }
  st.ReportLineCount = n;
  ScrollMainList(ui, "");
}

}  // namespace fin
