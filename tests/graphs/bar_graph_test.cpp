#include "graphs/bar_graph.h"

#include <gtest/gtest.h>

#include "graphs/bar_layout.h"

namespace fin {

namespace {

GraphData OneBar(int series, float value) {
  GraphData g;
  g.GraphTitle = "NET WORTH";
  g.SeriesCount = series;
  g.PositionCount = 1;
  g.PositionLabels[1] = "Jan";
  for (int s = 1; s <= series; ++s) {
    g.SeriesNames[s] = "S" + std::to_string(s);
    g.SeriesValues[s][1] = value;
  }
  return g;
}

std::string TextRow(const Framebuffer& fb, int row) {
  std::string s;
  for (int c = 1; c <= fb.TextColumns(); ++c) s += fb.TextAt(row, c).ch ? static_cast<char>(fb.TextAt(row, c).ch) : ' ';
  return s;
}

}  // namespace

TEST(BarGraph, ColourModeBarsAxesAndTexts) {
  Framebuffer fb;
  GraphParameters p;
  ASSERT_TRUE(DrawBarGraph(fb, 9, OneBar(1, 100), p, "04-15-2026"));
  // Plot 134-595 x 35-315; one value scales 0 to (100 + 100) x 1.2 = 240: the
  // bar fills the plot's width up to 100/240 of its height, in series colour 2.
  EXPECT_EQ(fb.Pixel(300, 300), 2);
  EXPECT_EQ(fb.Pixel(300, 60), 5);   // above the bar: the plot fill
  EXPECT_EQ(fb.Pixel(133, 200), 14);  // the frame
  EXPECT_EQ(fb.Pixel(20, 200), 0);
  EXPECT_EQ(TextRow(fb, 1).substr(0, 8), "04-15-26");
  EXPECT_EQ(TextRow(fb, 1).substr(43, 9), "NET WORTH");
  EXPECT_EQ(TextRow(fb, 23).substr(7, 8), "       0");
  EXPECT_EQ(TextRow(fb, 3).substr(7, 8), "     240");
  EXPECT_EQ(TextRow(fb, 2).substr(21, 2), "S1");
}

TEST(BarGraph, TwoColourModesFillBarsWithPatterns) {
  Framebuffer fb;
  GraphParameters p;
  ASSERT_TRUE(DrawBarGraph(fb, 2, OneBar(3, 100), p, "04-15-2026"));
  // Bar 3 (pattern 3, the checkerboard) spans x 0.5-0.7 of 0.75: pixels about 441-564.
  PlotArea plot = PlotAreaOf(2, 640, 200);
  int y = plot.bottom - 20;
  int x = 500;
  EXPECT_NE(fb.Pixel(x, y), fb.Pixel(x + 1, y));
  EXPECT_NE(fb.Pixel(x, y), fb.Pixel(x, y + 1));
}

TEST(BarGraph, ManualScaleCutsBarsAtThePlotsEdges) {
  Framebuffer fb;
  GraphParameters p;
  p.Scaling = "M";
  p.MinimumValue = 50;
  p.MaximumValue = 80;
  ASSERT_TRUE(DrawBarGraph(fb, 9, OneBar(1, 100), p, "04-15-2026"));
  EXPECT_EQ(fb.Pixel(300, 40), 2);
  EXPECT_EQ(fb.Pixel(300, 314), 2);
  EXPECT_EQ(fb.Pixel(300, 330), 0);  // nothing below the plot
}

TEST(BarGraph, NothingToDrawDrawsNothing) {
  Framebuffer fb;
  GraphParameters p;
  GraphData empty = OneBar(1, 5);
  empty.PositionCount = 0;
  EXPECT_FALSE(DrawBarGraph(fb, 9, empty, p, ""));
  p.MaximumBars = 0;
  EXPECT_FALSE(DrawBarGraph(fb, 9, OneBar(1, 5), p, ""));
  p.MaximumBars = 3;
  EXPECT_FALSE(DrawBarGraph(fb, 4, OneBar(1, 5), p, ""));  // no such mode
}

}  // namespace fin
