#pragma once
// The pages of a report as they go to the printer or a .PRN file: a page
// header (month and page number, the list heading, a double rule), then the
// report lines, 54 on the first page and 55 on every later one, form feeds
// between pages and at the end. Built as data; the output command sends it.

#include <string>
#include <string_view>
#include <vector>

#include "model/ledger_state.h"
#include "model/report_kind.h"

namespace fin {

struct OutputLine {
  std::string text;          // without its CR LF
  bool reportLine = false;   // a line of the buffer (Esc is looked for after these)
};

// `headerRow` is the 80 characters of screen row 2 (the list heading); its
// columns 2-80 head every page. `pageTitle` (PrintedTitle) starts each page's
// first line, cut to leave room for the page number.
std::vector<OutputLine> ReportPages(const LedgerState& st, std::string_view headerRow, std::string_view pageTitle);

// What a printed page says it is: the report's name, the open month and the
// year ("Account Balances - December 2026"); the month and year alone for the banner.
std::string PrintedTitle(ReportKindNumber kind, std::string_view monthName, std::string_view year);

// The bytes that select the printer's graphics character table, so the box
// characters of the reports print: ESC 't' '1', sent before the first line.
inline constexpr std::string_view kPrinterCharTable = "\x1bt1";

}  // namespace fin
