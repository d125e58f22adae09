/*
 * Checks graphics-mode detection against a probe reporting which mode numbers work, and the menu
 * lines built from the detected modes.
 */
#include "graphs/graph_modes.h"

#include <gtest/gtest.h>

#include <set>

namespace fin {

TEST(GraphModes, DetectionTakesTheFirstModeThatWorks) {
  struct Case {
    std::set<int> works;
    const char* available;
    int mode;
  } cases[] = {
      {{1, 2, 3, 7, 8, 9, 10, 11, 12, 13}, "12789BCD", 12},
      {{11, 9, 1}, "12BD", 11},
      {{9, 1}, "12789", 9},
      {{1, 10}, "12", 1},
      {{10, 3}, "A", 10},
      {{3}, "3", 3},
      {{}, "", 0},
  };
  for (const Case& c : cases) {
    // Each case probes with its own set; the available string writes one character per mode, with
    // 11 as B and 13 as D.
    GraphicsModes m = DetectGraphics([&](int mode) { return c.works.count(mode) > 0; });
    EXPECT_EQ(m.AvailableModes, c.available);
    EXPECT_EQ(m.GraphMode, c.mode);
  }
}

TEST(GraphModes, PickListMarksTheCurrentModeInOneColumn) {
  // Mode 11 is current, so only its item carries the extra mark after the padding.
  GraphicsModes m{"12BD", 11};
  std::vector<std::string> items = GraphicsModeItems(m);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], "1Cga 4 color          ");
  EXPECT_EQ(items[1], "5Cga 2 color          ");
  EXPECT_EQ(items[2], "3Mcga high resolution  \xFB");
  EXPECT_EQ(items[3], "4Mcga low resolution  ");
  EXPECT_EQ(ModeOfDigit('D'), 13);
  EXPECT_EQ(ModeOfDigit('x'), 0);
}

}  // namespace fin
