/*
 * Checks how the difference between the shown and the wanted screen buffer becomes runs of changed
 * cells, sorted by row and then column, with an optional limit under which close runs join, and
 * that the full-screen list is one 80-column run for each of the 25 rows.
 */
#include "platform/screen_diff.h"

#include <gtest/gtest.h>

namespace fin {
namespace {

TEST(ScreenDiff, OnlyChangedRunsRowByRow) {
  ScreenBuffer shown, wanted;
  EXPECT_TRUE(ChangedRuns(shown, wanted).empty());
  wanted.Write(3, 10, "abc", 7, 0);
  wanted.Set(3, 20, Cell{'x', 7, 0});
  wanted.Set(25, 80, Cell{' ', 7, 1});  // same character, other colour
  wanted.Write(5, 79, "zz", 7, 0);
  // Runs come sorted by row even though row 25 was set before row 5, and a change of colour alone
  // counts as a change.
  std::vector<CellRun> expected = {{3, 10, 3}, {3, 20, 1}, {5, 79, 2}, {25, 80, 1}};
  EXPECT_EQ(ChangedRuns(shown, wanted), expected);
  // Close runs join when the gap is short enough.
  wanted.Set(3, 15, Cell{'y', 7, 0});
  expected = {{3, 10, 6}, {3, 20, 1}, {5, 79, 2}, {25, 80, 1}};
  // Columns 13 and 14 are two unchanged cells between 12 and 15, so with a limit of 3 those runs
  // join into 10..15 (6 cells); the four cells 16..19 before column 20 are too many to bridge.
  EXPECT_EQ(ChangedRuns(shown, wanted, 3), expected);
  expected = {{3, 10, 11}, {5, 79, 2}, {25, 80, 1}};
  // A limit of 4 bridges those four as well, so 10..20 becomes one run of 11 cells.
  EXPECT_EQ(ChangedRuns(shown, wanted, 4), expected);
}

TEST(ScreenDiff, AllRunsCoverTheScreen) {
  std::vector<CellRun> all = AllRuns();
  ASSERT_EQ(all.size(), 25u);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(all[static_cast<size_t>(r - 1)], (CellRun{r, 1, 80}));
}

}  // namespace
}  // namespace fin
