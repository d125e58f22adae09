#pragma once
// What a flush must send: the runs of cells on each row that differ between
// what the terminal shows and what the program drew.

#include <vector>

#include "platform/screen_buffer.h"

namespace fin {

struct CellRun {
  int row = 1;  // from 1
  int col = 1;  // from 1
  int length = 0;
  bool operator==(const CellRun&) const = default;
};

// The changed runs, row by row, left to right. Two runs with at most `joinGap`
// unchanged cells between them are sent as one (cheaper than moving the cursor).
// Screens of different heights differ everywhere: every row of `wanted`.
std::vector<CellRun> ChangedRuns(const ScreenBuffer& shown, const ScreenBuffer& wanted, int joinGap = 0);

// Every row as one run: for a terminal whose contents are unknown.
std::vector<CellRun> AllRuns(int rows = kScreenRows);

}  // namespace fin
