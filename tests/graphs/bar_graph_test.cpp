/*
 * Checks the drawn bar graph pixel by pixel: `DrawBarGraph` fills a `Framebuffer` from a
 * `GraphData` and `GraphParameters`, and the tests compare its pixels and text cells with the
 * positions the layout functions compute (`PlotAreaOf`, `ComputeScale`, `ValueLabels`,
 * `PositionLabels`, `LegendEntries`, `TitleText`). The same picture is also checked after
 * `RenderFramebuffer` turns it into half-block screen cells and after `GraphPrintBytes` turns it
 * into printer bytes that the test decodes again. Each test builds its own framebuffer, so no
 * state passes between tests. `DrawBarGraph` returns false when there is nothing to draw.
 */
#include "graphs/bar_graph.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphs/bar_layout.h"
#include "graphs/graph_modes.h"
#include "graphs/graph_print.h"
#include "platform/text_cell_display.h"
#include "support/glyph_reader.h"

namespace fin {

namespace {

// One position labelled "Jan" in which every series, named S1, S2 and so on, holds the same value,
// so bars differ only by series.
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
  // A cell with character 0 reads as a blank, so each row has exactly TextColumns() characters and
  // substr offsets equal column minus one.
  for (int c = 1; c <= fb.TextColumns(); ++c) s += fb.TextAt(row, c).ch ? static_cast<char>(fb.TextAt(row, c).ch) : ' ';
  return s;
}

// Three months of two series, with texts of every kind.
GraphData Months() {
  GraphData g;
  g.GraphTitle = "NET WORTH";
  g.SeriesCount = 2;
  g.PositionCount = 3;
  const char* months[] = {"Jan", "Feb", "Mar"};
  for (int i = 1; i <= 3; ++i) {
    g.PositionLabels[i] = months[i - 1];
    g.SeriesValues[1][i] = 1000.0f * static_cast<float>(i);
    g.SeriesValues[2][i] = 400.0f;
  }
  g.SeriesNames[1] = "ASSETS";
  g.SeriesNames[2] = "DEBTS";
  return g;
}

// Every text the graph prints, as the design places them, is in the grid.
void ExpectGraphTexts(const std::vector<std::string>& grid, const GraphData& g, int mode, const std::string& what) {
  // Modes 1, 7 and 13 are the 40-column modes; every other mode is laid out for 80 columns, and
  // the placed texts depend on this count.
  const int columns = mode == 1 || mode == 7 || mode == 13 ? 40 : 80;
  const GraphParameters p;
  const std::string all = testing::GridText(grid);
  // Cuts from the grid the span where a placed text should stand, using its 1-based row and
  // column, so a comparison fails if the text is shifted or cut short.
  auto at = [&](const PlacedText& t) {
    std::string row = grid[static_cast<size_t>(t.row - 1)];
    return row.substr(static_cast<size_t>(t.column - 1), t.text.size());
  };
  PlacedText title = TitleText(g.GraphTitle, mode, columns);
  EXPECT_EQ(at(title), title.text) << what << "\n" << all;
  EXPECT_EQ(grid[0].substr(0, 8), "04-15-26") << what << "\n" << all;
  // The scale is computed for two series, as in Months(), so the value labels are the ones the
  // drawing itself uses.
  for (const PlacedText& t : ValueLabels(ComputeScale(g, 2, p), *FindGraphMode(mode), columns))
    EXPECT_EQ(at(t), t.text) << what << " value label row " << t.row << "\n" << all;
  for (const PlacedText& t : PositionLabels(g, *FindGraphMode(mode), columns))
    EXPECT_EQ(at(t), t.text) << what << "\n" << all;
  for (const PlacedText& t : LegendEntries(g, 2, mode, columns)) EXPECT_EQ(at(t), t.text) << what << "\n" << all;
  EXPECT_TRUE(testing::GridHas(grid, "3600")) << what << "\n" << all;  // the top of the scale: 3000 x 1.2
}

// The colour the half-block screen shows for the pixel (x, y) of a w x h
// picture, or -1 where a character stands.
int HalfColourAt(const ScreenBuffer& screen, int x, int y, int w, int h) {
  // The picture's height is split into 2 x kScreenRows half rows; this finds the first half whose
  // lower edge lies below y. For example, with h = 350 and 25 screen rows, each half covers 7
  // pixels, so y = 20 falls in half 2, which is screen row 2 and its upper half.
  int half = 0;
  while ((half + 1) * h / (2 * kScreenRows) <= y) ++half;
  Cell cell = screen.Get(half / 2 + 1, x * kScreenCols / w + 1);
  if (cell.ch != kUpperHalfBlock && cell.ch != kFullBlock) return -1;
  // An even half is the cell's upper half, drawn in the foreground colour; an odd half is the
  // lower half, shown by the background colour.
  return half % 2 == 0 ? cell.fg : cell.bg;
}

}  // namespace

TEST(BarGraph, HalfBlocksKeepTheFrameAndTheTicksVisible) {
  for (int mode : {1, 2, 3, 7, 8, 9, 10, 11, 12, 13})
    for (int series = 1; series <= 3; ++series) {
      const std::string what = "mode " + std::to_string(mode) + ", " + std::to_string(series) + " series";
      GraphData g = Months();
      g.SeriesCount = series;
      // A third series only at position 1, so the three-series case also has a bar of its own.
      g.SeriesValues[3][1] = 700;
      Framebuffer fb;
      GraphParameters p;
      ASSERT_TRUE(DrawBarGraph(fb, mode, g, p, "04-15-2026")) << what;
      ScreenBuffer screen;
      RenderFramebuffer(fb, screen);
      const GraphModeStyle& style = *FindGraphMode(mode);
      const int line = NearestTextColour(fb.Palette(style.border));
      const int w = fb.Width(), h = fb.Height();
      const PlotArea plot = PlotAreaOf(mode, w, h);
      // Counts the wrong pixels so that each loop below stops after three failures instead of
      // reporting every pixel of a broken frame.
      int missing = 0;
      auto expectLine = [&](int x, int y, const char* part) {
        int shown = HalfColourAt(screen, x, y, w, h);
        // A character cell returns -1 and is not counted, since a label may cover part of a line.
        if (shown != -1 && shown != line) {
          ++missing;
          ADD_FAILURE() << what << ": " << part << " at pixel " << x << "," << y << " shows colour " << shown;
        }
      };
      // The frame, one pixel outside the plot.
      for (int x = plot.left - 1; x <= plot.right + 1 && missing < 3; ++x) {
        expectLine(x, plot.top - 1, "top frame");
        expectLine(x, plot.bottom + 1, "bottom frame");
      }
      for (int y = plot.top - 1; y <= plot.bottom + 1 && missing < 3; ++y) {
        expectLine(plot.left - 1, y, "left frame");
        expectLine(plot.right + 1, y, "right frame");
      }
      // The value ticks in their strip left of the plot, the position ticks under it.
      const GraphScale scale = ComputeScale(g, series, p);
      // The value ticks sit just left of the plot, at 96 percent of its left edge; for mode 9,
      // with plot.left 134, that is pixel column 128.
      const int stripLeft = static_cast<int>(0.96 * plot.left);
      for (const PlacedText& label : ValueLabels(scale, style, fb.TextColumns())) {
        // Maps a label's value linearly from scale.bottom at plot.bottom up to scale.top at
        // plot.top.
        int y = static_cast<int>(std::lround(plot.bottom - (label.at - scale.bottom) * (plot.bottom - plot.top) /
                                                               (scale.top - scale.bottom)));
        expectLine(stripLeft, y, "value tick");
      }
      const int stripTop = static_cast<int>(1.005 * plot.bottom);
      for (const PlacedText& label : PositionLabels(g, style, fb.TextColumns())) {
        // The position axis spans 0 to the position count minus 0.25, here 3 - 0.25 = 2.75, across
        // the plot's width.
        int x = static_cast<int>(std::lround(plot.left + label.at * (plot.right - plot.left) / (3 - 0.25)));
        expectLine(x, stripTop, "position tick");
      }
    }
}

TEST(BarGraph, TextsArePartOfThePictureAndOfItsPrintout) {
  for (int mode : {12, 9, 1, 2, 3, 11}) {
    Framebuffer fb;
    ASSERT_TRUE(DrawBarGraph(fb, mode, Months(), GraphParameters{}, "04-15-2026"));
    const std::string what = "mode " + std::to_string(mode);
    // The picture is read as text by treating every pixel that is not colour 0 as ink.
    ExpectGraphTexts(testing::ReadTextCells([&](int x, int y) { return fb.Pixel(x, y) != 0; }, fb.Width(),
                                            fb.Height(), fb.TextColumns(), fb.TextRows()),
                     Months(), mode, what + " picture");
    // The printout is decoded back into one dark flag per pixel, indexed y x width + x, so it can
    // be read with the same text reader.
    std::vector<bool> dark = testing::DecodeGraphPrint(GraphPrintBytes(fb), fb.Width(), fb.Height());
    ASSERT_FALSE(dark.empty()) << what;
    ExpectGraphTexts(
        testing::ReadTextCells([&](int x, int y) { return dark[static_cast<size_t>(y * fb.Width() + x)]; },
                               fb.Width(), fb.Height(), fb.TextColumns(), fb.TextRows()),
        Months(), mode, what + " printout");
  }
}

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
  // Offset 43 is column 44, where TitleText places "NET WORTH" in 80 columns; offset 21 below is
  // legend column 22.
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
  // Twenty pixels above the plot's bottom, well inside a bar of value 100.
  int y = plot.bottom - 20;
  int x = 500;
  // A checkerboard changes colour between horizontal and vertical neighbours alike.
  EXPECT_NE(fb.Pixel(x, y), fb.Pixel(x + 1, y));
  EXPECT_NE(fb.Pixel(x, y), fb.Pixel(x, y + 1));
}

// What an 8 x 8 block of a picture prints as: for each pixel its two dot
// columns, the first dark for colour bits 0 or 2, the second for bits 1 or 3.
std::string PrintedTexture(const Framebuffer& fb, int x, int y) {
  std::string t;
  for (int dy = 0; dy < 8; ++dy)
    for (int dx = 0; dx < 8; ++dx) {
      int c = fb.Pixel(x + dx, y + dy);
      // Each pixel gives two characters, so a block reads as 128 characters, 16 for each pixel
      // row.
      t += (c & 5) ? '#' : '.';
      t += (c & 10) ? '#' : '.';
    }
  return t;
}

TEST(BarGraph, APrintedGraphGivesEachSeriesAFillOfItsOwn) {
  GraphParameters p;
  GraphData g = OneBar(3, 100);
  g.SeriesNames[1] = "MONTH";
  g.SeriesNames[2] = "BUDGET";
  g.SeriesNames[3] = "Y-T-D";
  for (int mode : {12, 9}) {
    SCOPED_TRACE(mode);
    Framebuffer screen, printed;
    ASSERT_TRUE(DrawBarGraph(screen, mode, g, p, "04-15-2026"));
    ASSERT_TRUE(DrawBarGraph(printed, mode, g, p, "04-15-2026", BarFills::Printed));
    // The middle of each bar, found by its colour on the screen picture.
    const GraphModeStyle& style = *FindGraphMode(mode);
    // The sample row is 24 pixels above the plot's bottom, where all three bars of value 100
    // stand.
    const int y = PlotAreaOf(mode, screen.Width(), screen.Height()).bottom - 24;
    std::vector<std::string> onScreen, onPaper;
    for (int series = 1; series <= 3; ++series) {
      int first = -1, last = -1;
      for (int x = 0; x < screen.Width(); ++x)
        if (screen.Pixel(x, y) == style.seriesColours[series - 1]) {
          if (first < 0) first = x;
          last = x;
        }
      // A bar must be wider than 20 pixels so that the 8 x 8 block taken around its middle lies
      // wholly inside it.
      ASSERT_GT(last - first, 20) << "series " << series;
      // Starts the block 4 pixels left of the bar's middle so that the block is centred on it.
      const int x = (first + last) / 2 - 4;
      onScreen.push_back(PrintedTexture(screen, x, y));
      onPaper.push_back(PrintedTexture(printed, x, y));
    }
    // Printed, the three fills differ from each other; the picture on screen is kept.
    EXPECT_NE(onPaper[0], onPaper[1]);
    EXPECT_NE(onPaper[1], onPaper[2]);
    EXPECT_NE(onPaper[0], onPaper[2]);
    if (mode == 12) {
      EXPECT_EQ(onScreen[0], onScreen[1]) << "MONTH and BUDGET would print alike from the screen";
    }
    // Only the bar fills change in the printed picture; the texts on its first row stay the same.
    EXPECT_EQ(TextRow(printed, 1), TextRow(screen, 1));
  }
}

TEST(BarGraph, ManualScaleCutsBarsAtThePlotsEdges) {
  Framebuffer fb;
  GraphParameters p;
  p.Scaling = "M";
  p.MinimumValue = 50;
  p.MaximumValue = 80;
  ASSERT_TRUE(DrawBarGraph(fb, 9, OneBar(1, 100), p, "04-15-2026"));
  // With the scale set to 50 through 80, a bar of 100 runs past the top and is cut at the plot's
  // top edge, 35, while its bottom reaches the plot's lower edge, 315.
  EXPECT_EQ(fb.Pixel(300, 40), 2);
  EXPECT_EQ(fb.Pixel(300, 314), 2);
  EXPECT_EQ(fb.Pixel(300, 330), 0);  // nothing below the plot
}

TEST(BarGraph, NothingToDrawDrawsNothing) {
  Framebuffer fb;
  GraphParameters p;
  GraphData empty = OneBar(1, 5);
  empty.PositionCount = 0;
  // Each of three inputs makes DrawBarGraph return false: no positions, a limit of zero bars, and
  // mode 4, which has no style.
  EXPECT_FALSE(DrawBarGraph(fb, 9, empty, p, ""));
  p.MaximumBars = 0;
  EXPECT_FALSE(DrawBarGraph(fb, 9, OneBar(1, 5), p, ""));
  p.MaximumBars = 3;
  EXPECT_FALSE(DrawBarGraph(fb, 4, OneBar(1, 5), p, ""));  // no such mode
}

}  // namespace fin
