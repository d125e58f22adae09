#pragma once
// The Reports menu's "Search for Item": the transactions of a range of months
// that contain a typed sequence of characters, or that are marked as tax
// items, listed month by month (report kind 14); or those of the whole year
// in one list, each line dated by month and day (kYearSearchResults).

#include <functional>
#include <string>
#include <vector>

#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

constexpr int kMaxSearchLines = 350;
constexpr const char kTaxItemsText[] = "TAX ITEMS";

struct SearchQuery {
  std::string text;        // matched anywhere in a transaction's text
  bool taxItems = false;   // instead: the transactions with "T" in column 3
  bool matchCase = false;  // letters only match in the case typed; otherwise
                           // "safeway" finds "Safeway" and "SAFEWAY"
};

// Whether a transaction's 84-character text is one the query asks for.
bool MatchesQuery(const std::string& transaction, const SearchQuery& query);

struct SearchOutcome {
  std::vector<std::string> lines;
  bool abortedEarly = false;  // the list reached kMaxSearchLines and the search stopped
};

// The list for months first..last. `monthTransactions(m)` gives month m's
// 84-character transaction texts and is called once for each month searched,
// in order. Each month gets a blank line and its heading, then its matches
// (78 characters each) or a line saying none was found and a blank line. Once
// the list holds kMaxSearchLines lines after a transaction, the search stops there.
SearchOutcome SearchMonths(int first, int last, const SearchQuery& query,
                           const std::function<std::vector<std::string>(int month)>& monthTransactions);

// The list for the whole year, January to December: one line per match, the
// transaction's columns with month and day ("03-15") in place of the day and
// the memo kept whole (YearSearchLine). `monthTransactions` is called once for
// each month, in order. A year without a match gives one line saying so,
// naming `year`. The list stops at kMaxSearchLines lines, as by month.
SearchOutcome SearchYear(const SearchQuery& query, const std::string& year,
                         const std::function<std::vector<std::string>(int month)>& monthTransactions);

// A transaction text as a line of the whole year's list (78 characters):
// cleared and tax marks, month-day, codes, check number and the whole memo,
// then the amount columns closed up by one blank each (every money text keeps
// its own leading blank, so the columns stay apart), under the heading of
// kYearSearchResults.
std::string YearSearchLine(int month, const std::string& transaction);

// Month m's transaction texts that may match `query`, in the file's order;
// a transaction whose fields cannot give a match is left out without its text
// being built. Damage found in the month file is thrown after it is read.
std::vector<std::string> MonthSearchTexts(DataStore& ds, int month, const SearchQuery& query);

// What the search remembers between uses while the program runs.
struct SearchMemory {
  std::string text;
  int beginMonth = 0;
  int endMonth = 0;
  bool matchCase = false;
  bool wholeYear = false;
};

// The command: the search form, then the list. Esc or a menu key ends it with nothing searched.
void SearchTransactions(Ui& ui, DataStore& ds, SearchMemory& memory);

}  // namespace fin
