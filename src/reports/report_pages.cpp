#include "reports/report_pages.h"

#include <algorithm>

#include "base/text.h"

namespace fin {
namespace {

constexpr int kFirstPageLines = 54;  // the counter starts a new page when it reaches 55
constexpr char kFormFeed[] = "\f";

void PageHeader(std::vector<OutputLine>& out, std::string_view monthName, int page, size_t monthWidth,
                std::string_view heading) {
  out.push_back({Pad(monthName, monthWidth) + "Page  " + std::to_string(page) + " ", false});
  out.push_back({"", false});
  out.push_back({std::string(heading), false});
  out.push_back({std::string(77, '\xCD'), false});
}

}  // namespace

std::vector<OutputLine> ReportPages(const LedgerState& st, std::string_view headerRow, std::string_view monthName) {
  std::vector<OutputLine> out;
  std::string heading = Columns(headerRow, 2, 79);
  int page = 1;
  PageHeader(out, monthName, page, 67, heading);
  int count = std::clamp(st.ReportLineCount, 0, kReportLines);
  int onPage = 0;
  for (int i = 1; i <= count; ++i) {
    if (++onPage == kFirstPageLines + 1) {
      onPage = 0;
      out.push_back({kFormFeed, false});
      PageHeader(out, monthName, ++page, 70, heading);
    }
    out.push_back({Pad(st.ReportBuffer[i], kReportWidth), true});
  }
  out.push_back({kFormFeed, false});
  return out;
}

}  // namespace fin
