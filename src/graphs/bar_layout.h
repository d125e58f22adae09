#pragma once
// Where everything of a bar graph goes, worked out without drawing: the
// vertical scale, the plot area, the bars in world coordinates, the axis and
// legend texts at text positions.

#include <string>
#include <vector>

#include "graphs/graph_data.h"
#include "graphs/graph_modes.h"

namespace fin {

// The number of series drawn: the graph's, at most "Maximum Bars".
int SeriesDrawn(const GraphData& g, const GraphParameters& p);

struct GraphScale {
  float top = 0, bottom = 0;
};
// The vertical axis from the values of the series drawn (automatic), or the
// parameters' maximum and minimum (manual scaling, "M").
GraphScale ComputeScale(const GraphData& g, int seriesCount, const GraphParameters& p);

struct PlotArea {
  int left = 0, top = 0, right = 0, bottom = 0;  // pixels
};
PlotArea PlotAreaOf(int mode, int width, int height);

// How a bar (or legend box) is filled: solid in a colour, or, in two-colour
// modes, outlined and flood-filled with pattern 1-3 from a point inside.
struct BarFill {
  int colour = 0;
  int pattern = 0;  // 0: solid
};
// `patterned`: each series gets a fill of its own as in a two-colour mode,
// whatever the mode's colours (a printout cannot tell them apart).
BarFill FillOf(const GraphModeStyle& style, int seriesCount, int series, bool patterned = false);

// A bar from height 0 to its value, x from x1 to x2 in world coordinates
// (position i spans i - 1 to i - 0.25).
struct BarRect {
  int series = 0, position = 0;
  double x1 = 0, x2 = 0, value = 0;
};
std::vector<BarRect> BarRects(const GraphData& g, int seriesCount);

// A text at a text position (row, column from 1); `at` is the world
// coordinate of its tick (a value on the vertical axis, an x on the bottom).
struct PlacedText {
  int row = 0, column = 0;
  std::string text;
  double at = 0;
};

// The title, centred over the plot.
PlacedText TitleText(const std::string& title, int mode, int textColumns);
// Value labels, every second text row from the bottom scale row up: whole
// amounts ending before column 0.2 x text columns (in 40 columns without their
// leading blanks, so that the label can start further left).
std::vector<PlacedText> ValueLabels(const GraphScale& scale, const GraphModeStyle& style, int textColumns);
// Position labels along the bottom, thinned out so they do not overlap.
std::vector<PlacedText> PositionLabels(const GraphData& g, const GraphModeStyle& style, int textColumns);

// The legend: the series names at their columns; `at` is the left edge of the
// key box in the legend's world coordinates (text columns).
std::vector<PlacedText> LegendEntries(const GraphData& g, int seriesCount, int mode, int textColumns);
// The legend row; the text rows the legend's world spans (top 0 to bottom).
int LegendRow(int mode);
int LegendWorldRows(int mode);

// The date in the corner: "MM-DD-YY" from "MM-DD-YYYY".
std::string GraphDate(const std::string& todayDate);

// Modes 11 and 12: the screen of 30 text rows.
bool TallMode(int mode);

}  // namespace fin
