/*
 * Checks the bar graph's layout arithmetic without drawing anything: the scale range, how many
 * series are drawn and where their bars stand, the fills per mode, the plot rectangle, and the
 * row, column and value of each placed text. Each test calls the layout functions directly on
 * small data built by Data().
 */
#include "graphs/bar_layout.h"

#include <gtest/gtest.h>

namespace fin {

namespace {

// Each value becomes a position labelled "Jan", holding that same value in every series.
GraphData Data(std::initializer_list<float> values, int series = 1) {
  GraphData g;
  g.SeriesCount = series;
  for (float v : values) {
    ++g.PositionCount;
    g.PositionLabels[g.PositionCount] = "Jan";
    for (int s = 1; s <= series; ++s) g.SeriesValues[s][g.PositionCount] = v;
  }
  return g;
}

}  // namespace

TEST(BarLayout, Scale) {
  GraphParameters p;
  struct Case {
    std::initializer_list<float> values;
    float top, bottom;
  } cases[] = {
      {{50, 50, 50}, 180, 0},
      {{-20, 400, 7}, 480, -21},
      {{0, 0}, 120, 0},
  };
  for (const Case& c : cases) {
    GraphScale s = ComputeScale(Data(c.values), 1, p);
    EXPECT_FLOAT_EQ(s.top, c.top);
    EXPECT_FLOAT_EQ(s.bottom, c.bottom);
  }
  // With manual scaling the limits are used as given, even though the only value, 50, lies below
  // them.
  p.Scaling = "M";
  p.MaximumValue = 900;
  p.MinimumValue = 100;
  GraphScale manual = ComputeScale(Data({50}), 1, p);
  EXPECT_FLOAT_EQ(manual.top, 900);
  EXPECT_FLOAT_EQ(manual.bottom, 100);
}

TEST(BarLayout, MaximumBarsLimitsTheSeriesAndTheirLayout) {
  GraphParameters p;
  GraphData g = Data({10, 20}, 3);
  EXPECT_EQ(SeriesDrawn(g, p), 3);
  p.MaximumBars = 1;
  ASSERT_EQ(SeriesDrawn(g, p), 1);
  // Bars come position by position and, within a position, series by series, so one series over
  // two positions gives two bars, the second starting at 1.
  std::vector<BarRect> one = BarRects(g, 1);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_DOUBLE_EQ(one[1].x1, 1);
  EXPECT_DOUBLE_EQ(one[1].x2, 1.75);
  std::vector<BarRect> three = BarRects(g, 3);
  ASSERT_EQ(three.size(), 6u);
  // Index 4 is position 2 (indices 3 to 5), series 2, so its value is 20; with three series each
  // bar is 0.2 wide and the bars start 0.25 apart.
  EXPECT_DOUBLE_EQ(three[4].x1, 1.25);
  EXPECT_DOUBLE_EQ(three[4].x2, 1.45);
  EXPECT_DOUBLE_EQ(three[4].value, 20);
  std::vector<BarRect> two = BarRects(g, 2);
  EXPECT_DOUBLE_EQ(two[1].x1, 0.4);
  EXPECT_DOUBLE_EQ(two[1].x2, 0.76);
  p.MaximumBars = 0;
  EXPECT_EQ(SeriesDrawn(g, p), 0);
}

TEST(BarLayout, FillsInColourAndTwoColourModes) {
  const GraphModeStyle& vga = *FindGraphMode(12);
  const GraphModeStyle& cga2 = *FindGraphMode(2);
  // FillOf takes the style, the number of series drawn and the series number; in the two-colour
  // mode the same series gets a different pattern as the series count changes.
  EXPECT_EQ(FillOf(vga, 1, 1).colour, 11);  // one series: the second colour
  EXPECT_EQ(FillOf(vga, 3, 3).colour, 10);
  EXPECT_EQ(FillOf(vga, 3, 3).pattern, 0);
  EXPECT_EQ(FillOf(cga2, 1, 1).pattern, 0);
  EXPECT_EQ(FillOf(cga2, 2, 1).pattern, 0);
  EXPECT_EQ(FillOf(cga2, 2, 2).pattern, 3);
  EXPECT_EQ(FillOf(cga2, 3, 1).pattern, 1);
}

TEST(BarLayout, PlotArea) {
  PlotArea ega = PlotAreaOf(9, 640, 350);
  EXPECT_EQ(ega.left, 134);
  EXPECT_EQ(ega.right, 595);
  EXPECT_EQ(ega.top, 35);
  EXPECT_EQ(ega.bottom, 315);
  PlotArea vga = PlotAreaOf(12, 640, 480);
  EXPECT_EQ(vga.top, 57);
  EXPECT_EQ(vga.bottom, 436);
}

TEST(BarLayout, ValueLabelsDropTheCentsAndInFortyColumnsTheLeadingBlanks) {
  const GraphModeStyle& ega = *FindGraphMode(9);
  std::vector<PlacedText> wide = ValueLabels({200, 0}, ega, 80);
  ASSERT_EQ(wide.size(), 11u);
  EXPECT_EQ(wide[0].row, 23);
  EXPECT_EQ(wide[0].text, "       0");
  EXPECT_EQ(wide[0].text.size(), 8u);
  // An 8-character label starting in column 8 ends in column 15; 11 labels split 0 to 200 in steps
  // of 20.
  EXPECT_EQ(wide[0].column, 8);  // ends in column 15
  EXPECT_EQ(wide[10].row, 3);
  EXPECT_EQ(wide[10].text, "     200");
  EXPECT_DOUBLE_EQ(wide[1].at, 20);

  const GraphModeStyle& ega40 = *FindGraphMode(7);
  // In 40 columns the leading blanks go, so shorter amounts move right to end in column 7.
  std::vector<PlacedText> narrow = ValueLabels({1234567, -500}, ega40, 40);
  EXPECT_EQ(narrow.back().text, "1234567");
  EXPECT_EQ(narrow.back().column, 1);  // ends in column 7, left of the axis
  EXPECT_EQ(narrow.front().text, "-500");
  EXPECT_EQ(narrow.front().column, 4);
  // The widest amount, a negative million, takes column 8 as well.
  EXPECT_EQ(ValueLabels({0, -2000000}, ega40, 40).front().text, "-2000000");
  EXPECT_EQ(ValueLabels({0, -2000000}, ega40, 40).front().column, 1);

  // On mode 12's taller screen the lowest value label stands on row 28, not 23.
  EXPECT_EQ(ValueLabels({100, 0}, *FindGraphMode(12), 80).front().row, 28);
}

TEST(BarLayout, PositionLabels) {
  const GraphModeStyle& style = *FindGraphMode(9);
  GraphData twelve = Data({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  std::vector<PlacedText> wide = PositionLabels(twelve, style, 80);
  ASSERT_EQ(wide.size(), 12u);
  EXPECT_EQ(wide[0].column, 18);  // 0.225 x 80
  EXPECT_EQ(wide[0].row, 25);
  EXPECT_EQ(wide[11].column, 72);  // 18 + 11 x (76 - 18) / 11.75
  // Position i is placed at i - 1 + 0.35, so the second label is at 1.35.
  EXPECT_DOUBLE_EQ(wide[1].at, 1.35);
  std::vector<PlacedText> narrow = PositionLabels(twelve, *FindGraphMode(7), 40);
  ASSERT_EQ(narrow.size(), 6u);  // every second month
  // With only every second month kept in 40 columns, the second label is the third month, at 2.35.
  EXPECT_DOUBLE_EQ(narrow[1].at, 2.35);

  GraphData thirty;
  thirty.SeriesCount = 1;
  thirty.PositionCount = 30;
  for (int i = 1; i <= 30; ++i) thirty.PositionLabels[i] = "A" + std::to_string(i % 10);
  std::vector<PlacedText> all = PositionLabels(thirty, style, 80);
  ASSERT_EQ(all.size(), 30u);
  // With 30 positions the labels alternate between rows 24 and 25 so that neighbours do not
  // overlap.
  EXPECT_EQ(all[0].row, 24);
  EXPECT_EQ(all[1].row, 25);
  EXPECT_EQ(all[2].row, 24);
}

TEST(BarLayout, TitleLegendAndDate) {
  PlacedText title = TitleText("NET WORTH", 9, 80);
  EXPECT_EQ(title.row, 1);
  EXPECT_EQ(title.column, 44);
  // The title is centred on its trimmed length but keeps its trailing blanks in the text.
  PlacedText named = TitleText("Groceries               ", 12, 80);  // trailing blanks do not count
  EXPECT_EQ(named.row, 2);
  EXPECT_EQ(named.column, 44);
  EXPECT_EQ(named.text, "Groceries               ");
  EXPECT_EQ(TitleText("BAR GRAPH DEMO", 7, 40).column, 17);

  GraphData g = Data({1}, 3);
  g.SeriesNames[1] = "MONTH";
  std::vector<PlacedText> legend = LegendEntries(g, 3, 9, 80);
  ASSERT_EQ(legend.size(), 3u);
  EXPECT_EQ(legend[0].row, 2);
  EXPECT_EQ(legend[0].column, 22);
  EXPECT_EQ(legend[0].text, "MONTH");
  // The legend entries' values are 18, 37 and 59 for three series in mode 9.
  EXPECT_DOUBLE_EQ(legend[0].at, 18);
  EXPECT_DOUBLE_EQ(legend[1].at, 37);
  EXPECT_DOUBLE_EQ(legend[2].at, 59);
  EXPECT_EQ(LegendEntries(g, 2, 11, 40)[1].column, 22);
  EXPECT_EQ(LegendEntries(g, 1, 11, 40)[0].row, 3);

  // The date keeps the month and day and only the last two digits of the year.
  EXPECT_EQ(GraphDate("04-15-2026"), "04-15-26");
}

}  // namespace fin
