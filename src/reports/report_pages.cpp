/*
 * Lays out the report buffer as printer pages. ReportPages writes a header, then each buffer line
 * padded to the report width and marked as a report line, with a form feed and a new header
 * between pages and a last form feed. PrintedTitle makes the text each header starts with.
 */
#include "reports/report_pages.h"

#include <algorithm>

#include "base/text.h"
#include "ui/report_heading.h"

namespace fin {
namespace {

constexpr int kFirstPageLines = 54;  // the counter starts a new page when it reaches 55
constexpr char kFormFeed[] = "\f";

// Adds four lines: the cut title with the page number, a blank, the list heading and a
// 77-character double rule.
void PageHeader(std::vector<OutputLine>& out, std::string_view title, int page, size_t titleWidth,
                std::string_view heading) {
  // At least one blank before "Page".
  out.push_back({Pad(title.substr(0, std::min(title.size(), titleWidth - 1)), titleWidth) + "Page  " +
                     std::to_string(page) + " ",
                 false});
  out.push_back({"", false});
  out.push_back({std::string(heading), false});
  out.push_back({std::string(77, '\xCD'), false});
}

}  // namespace

std::string PrintedTitle(ReportKindNumber kind, std::string_view monthName, std::string_view year) {
  std::string when = Trim(std::string(monthName) + " " + std::string(year));
  std::string title = ReportTitle(kind);
  // An empty report title leaves only the month and year, trimmed of outer blanks.
  return title.empty() ? when : title + " - " + when;
}

std::vector<OutputLine> ReportPages(const LedgerState& st, std::string_view headerRow, std::string_view pageTitle) {
  std::vector<OutputLine> out;
  std::string heading = Columns(headerRow, 2, 79);
  int page = 1;
  PageHeader(out, pageTitle, page, 67, heading);
  int count = std::clamp(st.ReportLineCount, 0, kReportLines);
  int onPage = 0;
  for (int i = 1; i <= count; ++i) {
    if (++onPage == kFirstPageLines + 1) {
      onPage = 0;
      out.push_back({kFormFeed, false});
      PageHeader(out, pageTitle, ++page, 70, heading);
    }
    out.push_back({Pad(st.ReportBuffer[i], kReportWidth), true});
  }
  out.push_back({kFormFeed, false});
  return out;
}

}  // namespace fin
