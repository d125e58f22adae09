/*
 * Compares two screen buffers row by row: identical rows are skipped with one range compare, and
 * in a changed row each stretch of differing cells becomes a run, with unchanged gaps of at most
 * joinGap cells folded in.
 */
#include "platform/screen_diff.h"

#include <algorithm>

namespace fin {

std::vector<CellRun> ChangedRuns(const ScreenBuffer& shown, const ScreenBuffer& wanted, int joinGap) {
  if (shown.Rows() != wanted.Rows()) return AllRuns(wanted.Rows());
  std::vector<CellRun> runs;
  const auto& a = shown.Cells();
  const auto& b = wanted.Cells();
  for (int r = 1; r <= wanted.Rows(); ++r) {
    size_t rowStart = static_cast<size_t>(r - 1) * kScreenCols;
    if (std::equal(a.begin() + static_cast<long>(rowStart), a.begin() + static_cast<long>(rowStart + kScreenCols),
                   b.begin() + static_cast<long>(rowStart)))
      continue;  // the usual case: an unchanged row
    int c = 1;
    while (c <= kScreenCols) {
      if (shown.Get(r, c) == wanted.Get(r, c)) {
        ++c;
        continue;
      }
      int start = c;
      int end = c;  // last changed column of the run
      // With joinGap 2 and changes at columns 5 and 8, columns 6 and 7 stay within the gap, so one
      // run covers 5 to 8 (length 4); with joinGap 0 the scan stops at 6 and the runs are 5 and 8
      // alone.
      for (int k = c + 1; k <= kScreenCols; ++k) {
        if (shown.Get(r, k) == wanted.Get(r, k)) {
          if (k - end > joinGap) break;
        } else {
          end = k;
        }
      }
      runs.push_back(CellRun{r, start, end - start + 1});
      c = end + 1;
    }
  }
  return runs;
}

std::vector<CellRun> AllRuns(int rows) {
  std::vector<CellRun> runs;
  for (int r = 1; r <= rows; ++r) runs.push_back(CellRun{r, 1, kScreenCols});
  return runs;
}

}  // namespace fin
