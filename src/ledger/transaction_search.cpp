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

const std::string& MonthName(int m) { return MonthNames[static_cast<size_t>(m)]; }

bool Matches(const std::string& transaction, const SearchQuery& q) {
  if (q.taxItems) return Columns(transaction, 3, 1) == "T";
  return transaction.find(q.text) != std::string::npos;
}

// Whether a transaction's text could contain the query, judged from its
// fields without building the text: every character of the query that an
// amount, a blank or padding cannot give must occur in one of the fields.
bool MightMatch(const TransactionRecord& t, const SearchQuery& q) {
  if (q.taxItems) return t.tax == "T";
  for (char ch : q.text) {
    if (ch == ' ' || ch == '.' || ch == '-' || (ch >= '0' && ch <= '9')) continue;
    bool found = false;
    for (const std::string* field : {&t.memo, &t.source, &t.destination, &t.check, &t.cleared, &t.tax, &t.day,
                                     &t.column, &t.direction, &t.bank})
      if (field->find(ch) != std::string::npos) {
        found = true;
        break;
      }
    if (!found) return false;
  }
  return true;
}

int WholeMonth(const std::string& text) {
  double v = ParseNumber(text);
  if (!(v > -1000 && v < 1000)) return 0;
  return static_cast<int>(std::lround(v));
}

}  // namespace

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
  problems.ThrowIfAny();
  return texts;
}

SearchOutcome SearchMonths(int first, int last, const SearchQuery& query,
                           const std::function<std::vector<std::string>(int month)>& monthTransactions) {
  SearchOutcome out;
  const std::string shown = query.taxItems ? std::string(kTaxItemsText) : query.text;
  for (int m = first; m <= last && !out.abortedEarly; ++m) {
    std::vector<std::string> transactions = monthTransactions(m);
    out.lines.emplace_back();
    out.lines.push_back(" \xC4\xC4 " + MonthName(m) + " \xC4\xC4");
    bool found = false;
    for (const std::string& t : transactions) {
      if (Matches(t, query)) {
        out.lines.push_back(Pad(t, kReportWidth));
        found = true;
      }
      // Stopping at once keeps the list within the report buffer's 385 lines.
      if (static_cast<int>(out.lines.size()) >= kMaxSearchLines) {
        out.abortedEarly = true;
        break;
      }
    }
    if (!found && !out.abortedEarly) {
      out.lines.push_back("No items were found matching '" + shown + "' in " + MonthName(m) + ".");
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
  if (memory.text == kTaxItemsText) memory.text.clear();
  StartReport(ui, kSearchResults);
  if (memory.endMonth == 0) {
    memory.beginMonth = 1;
    memory.endMonth = st.WorkingMonth;
  }
  std::vector<std::string> values{Pad(memory.text, 24), RightAlign(std::to_string(memory.beginMonth), 2),
                                  RightAlign(std::to_string(memory.endMonth), 2)};
  SearchQuery query;
  int first = 0, last = 0;
  for (;;) {
    std::vector<std::string> labels{"Enter a sequence of characters :", "Beginning Search Month :",
                                    "Ending Search Month :"};
    std::string key;
    RunForm(ui, labels, values, key, kSearchForm, NumberRows({2, 3}));  // the months
    if (ui.MenuKeyPressed != MenuExit::None || key == keys::kEsc) return;
    if (key != keys::F(5) && key != keys::F(9)) continue;
    first = WholeMonth(values[1]);
    last = WholeMonth(values[2]);
    if (first < 1 || first > 12 || last < 1 || last > 12 || last < first) {
      ui.ErrorBeep();
      continue;
    }
    query.taxItems = key == keys::F(5);
    query.text = query.taxItems ? std::string(kTaxItemsText) : TrimRight(values[0]);
    break;
  }
  memory.text = query.text;
  memory.beginMonth = first;
  memory.endMonth = last;

  // The month files must hold what the working month's tables hold.
  ds.SaveChangedData();
  SearchOutcome outcome = SearchMonths(first, last, query, [&](int m) {
    ui.ShowStatusLine("Scanning " + MonthName(m) + " for '" + query.text + "'");
    return MonthSearchTexts(ds, m, query);
  });
  if (outcome.abortedEarly) ui.Alert("Search Aborted early.  Too many items were found.", kMessageForm);

  int n = 0;
  for (const std::string& line : outcome.lines) {
    if (n >= kReportLines) break;
    st.ReportBuffer[++n] = Pad(line, kReportWidth);
  }
  st.ReportLineCount = n;
  ScrollMainList(ui, "");
}

}  // namespace fin
