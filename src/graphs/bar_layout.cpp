/*
 * Works out, without drawing, where each part of a bar graph goes: the value scale, the plot's
 * pixel box, the bars in world coordinates, and the text positions of title, axis labels, legend
 * and date. DrawBarGraph sets a viewport and world for each part and feeds these values in, so the
 * numbers only make sense against those worlds: in the plot, x runs from 0 to positions − 0.25;
 * the legend and labels use text rows and columns. Positions are capped at kGraphPositions, and
 * series and positions are indexed from 1.
 */
#include "graphs/bar_layout.h"

#include <algorithm>
#include <cmath>

#include "base/money.h"
#include "base/text.h"

namespace fin {

namespace {

// The whole part of a product meant to be exact, safe from a last binary digit.
int WholePart(double v) { return static_cast<int>(std::floor(v + 1e-9)); }

// Forty text columns or fewer count as a narrow screen, which uses halved column constants
// throughout.
bool NarrowScreen(int textColumns) { return textColumns <= 40; }

}  // namespace

bool TallMode(int mode) { return mode == 11 || mode == 12; }

int SeriesDrawn(const GraphData& g, const GraphParameters& p) {
  // With 5 series and Maximum Bars 2, two are drawn; a negative Maximum Bars gives 0, which
  // DrawBarGraph treats as nothing to draw.
  return std::clamp(std::min(g.SeriesCount, p.MaximumBars), 0, kGraphSeries);
}

GraphScale ComputeScale(const GraphData& g, int seriesCount, const GraphParameters& p) {
  // Manual scaling takes the parameters as they are, with no headroom added.
  if (Upper(Trim(p.Scaling)) == "M")
    return {static_cast<float>(p.MaximumValue), static_cast<float>(p.MinimumValue)};
  float top = -1e12f, bottom = 1e12f;
  for (int s = 1; s <= seriesCount; ++s)
    for (int i = 1; i <= std::min(g.PositionCount, kGraphPositions); ++i) {
      top = std::max(top, g.SeriesValues[s][i]);
      bottom = std::min(bottom, g.SeriesValues[s][i]);
    }
  // Flat data would give a zero-height scale: values all 50 give top 150 here, 180 after the
  // headroom, and bottom 0.
  if (top == bottom) top = bottom + 100;
  top = top * 1.2f;
  // A non-negative bottom drops to 0 so bars rise from the axis; a negative one gets a 5% margin,
  // so −200 becomes −210.
  bottom = bottom >= 0 ? 0.0f : bottom * 1.05f;
  return {top, bottom};
}

PlotArea PlotAreaOf(int mode, int width, int height) {
  bool tall = TallMode(mode);
  // On a 640 × 480 screen in a mode other than 11 or 12, the plot spans pixels 134 to 595 across
  // and 48 to 432 down.
  return {WholePart(0.21 * width), WholePart((tall ? 0.12 : 0.10) * height), WholePart(0.93 * width),
          WholePart((tall ? 0.91 : 0.90) * height)};
}

BarFill FillOf(const GraphModeStyle& style, int seriesCount, int series, bool patterned) {
  // A single series is always solid in colour 1, whatever the mode.
  if (seriesCount <= 1) return {style.seriesColours[1], 0};
  // Series past the third reuse the third colour.
  BarFill f{style.seriesColours[std::clamp(series, 1, 3) - 1], 0};
  // Two series give the second a checkerboard (pattern 3) and leave the first solid; three series
  // get patterns 1, 2 and 3; with more, all stay solid.
  if (style.twoColour || patterned) {
    if (seriesCount == 2 && series == 2) f.pattern = 3;
    if (seriesCount == 3) f.pattern = series;
  }
  return f;
}

std::vector<BarRect> BarRects(const GraphData& g, int seriesCount) {
  static const double kStarts2[] = {0, 0.4}, kStarts3[] = {0, 0.25, 0.5};
  std::vector<BarRect> bars;
  for (int i = 1; i <= std::min(g.PositionCount, kGraphPositions); ++i) {
    double start = i - 1;
    for (int s = 1; s <= seriesCount; ++s) {
      // At position 3 two series span 2.0-2.36 and 2.4-2.76; three series, each 0.2 wide, start at
      // 2.0, 2.25 and 2.5.
      double x1 = start, width = 0.75;
      if (seriesCount == 2) {
        x1 = start + kStarts2[s - 1];
        width = 0.36;
      } else if (seriesCount == 3) {
        x1 = start + kStarts3[s - 1];
        width = 0.2;
      }
      bars.push_back({s, i, x1, x1 + width, g.SeriesValues[s][i]});
    }
  }
  return bars;
}

PlacedText TitleText(const std::string& title, int mode, int textColumns) {
  int length = static_cast<int>(Trim(title).size());
  // Centred on column 48, or 24 when narrow: a title of 20 characters starts at column 38. The
  // length is taken after trimming, but the title is printed untrimmed.
  int column = (NarrowScreen(textColumns) ? 24 : 48) - length / 2;
  return {TallMode(mode) ? 2 : 1, std::max(1, column), title, 0};
}

std::vector<PlacedText> ValueLabels(const GraphScale& scale, const GraphModeStyle& style, int textColumns) {
  std::vector<PlacedText> labels;
  const int bottomRow = style.scaleBottomRow, topRow = style.scaleTopRow;
  const int end = WholePart(0.2 * textColumns);
  for (int r = bottomRow; r >= topRow; r -= 2) {
    // Linear between the scale rows: with bottom row 20, top row 4 and a scale of 0 to 600, row 12
    // gets (20 − 12) × 600 / 16 = 300.
    double v = scale.bottom + static_cast<double>(bottomRow - r) * (static_cast<double>(scale.top) - scale.bottom) /
                                  (bottomRow - topRow);
    std::string label = FormatMoney(v);
    label.resize(label.size() - 3);  // no cents
    // Forty columns leave room for whole amounts too once the leading blanks
    // go; in thousands, every label of a scale under 1,000 would be blank.
    if (NarrowScreen(textColumns)) label = TrimLeft(label);
    // Labels end just before column 0.2 × columns: in 80 columns that is column 16, so "1,200"
    // starts at column 11.
    labels.push_back({r, std::max(1, end - static_cast<int>(label.size())), label, v});
  }
  return labels;
}

std::vector<PlacedText> PositionLabels(const GraphData& g, const GraphModeStyle& style, int textColumns) {
  std::vector<PlacedText> labels;
  const int n = std::min(g.PositionCount, kGraphPositions);
  if (n < 1) return labels;
  size_t longest = 0;
  for (int i = 1; i <= n; ++i) longest = std::max(longest, TrimLeft(g.PositionLabels[i]).size());
  const double c0 = 0.225 * textColumns, c1 = 0.95 * textColumns;
  const int across = NarrowScreen(textColumns) ? 25 : 50;
  // With up to 12 positions, every step-th label is shown: 12 labels of 8 characters in 80 columns
  // give 96 / 50 + 1 = 2, every second label. With more than 12, all are shown on alternating
  // rows.
  int step = n > 12 ? 1 : static_cast<int>(n * longest / static_cast<size_t>(across)) + 1;
  for (int i = 1; i <= n; i += step) {
    // Columns run from 0.225 to 0.95 of the width in the same proportion as the plot's world x, (i
    // − 1) / (n − 0.25).
    double column = std::min(std::nearbyint(c0 + (i - 1) * (c1 - c0) / (n - 0.25)), c1);
    int row = style.scaleBottomRow + 2;
    if (n > 12 && i % 2 == 1) row = style.scaleBottomRow + 1;
    // The tick falls 0.35 into the position, near the middle of a 0.75-wide bar group.
    labels.push_back({row, static_cast<int>(column), TrimLeft(g.PositionLabels[i]), (i - 1) + 0.35});
  }
  return labels;
}

int LegendRow(int mode) { return TallMode(mode) ? 3 : 2; }
int LegendWorldRows(int mode) { return TallMode(mode) ? 30 : 25; }

std::vector<PlacedText> LegendEntries(const GraphData& g, int seriesCount, int mode, int textColumns) {
  // kBoxOffset is how many columns before the name the key box starts.
  static const int kNarrow[] = {13, 22, 32}, kWide[] = {22, 40, 60}, kBoxOffset[] = {4, 3, 1};
  std::vector<PlacedText> entries;
  for (int k = 1; k <= std::min(seriesCount, kGraphSeries); ++k) {
    int column = (NarrowScreen(textColumns) ? kNarrow : kWide)[k - 1];
    entries.push_back({LegendRow(mode), column, g.SeriesNames[k], static_cast<double>(column - kBoxOffset[k - 1])});
  }
  return entries;
}

std::string GraphDate(const std::string& todayDate) {
  // Padding to ten characters keeps both substr calls in range for a short date; "MM-DD-" and the
  // last two digits of "YYYY" are kept.
  std::string padded = Pad(todayDate, 10);
  return padded.substr(0, 6) + padded.substr(8, 2);
}

}  // namespace fin
