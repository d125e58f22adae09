/*
 * Copies a producer's lines into the 1-based report buffer under its kind, cutting at the buffer's
 * capacity, then redraws the list.
 */
#include "reports/report_view.h"

#include <algorithm>

#include "base/text.h"
#include "ui/report_heading.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {

void ShowReportLines(Ui& ui, int kind, const std::vector<std::string>& lines) {
  LedgerState& st = ui.state;
  StartReport(ui, kind);
  int n = static_cast<int>(std::min<size_t>(lines.size(), kReportLines));
  // lines[0] goes to ReportBuffer[1].
  for (int i = 1; i <= n; ++i) st.ReportBuffer[i] = Pad(lines[static_cast<size_t>(i - 1)], kReportWidth);
  st.ReportLineCount = n;
  ScrollMainList(ui, "");
}

}  // namespace fin
