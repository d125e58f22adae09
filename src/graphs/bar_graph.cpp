#include "graphs/bar_graph.h"

#include <vector>

#include "graphs/bar_layout.h"
#include "graphs/graph_modes.h"
#include "platform/text_cell_display.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {

namespace {

const std::vector<uint8_t>& Pattern(int k) {
  static const std::vector<uint8_t> kPatterns[] = {
      {17, 34, 68, 136, 17, 34, 68, 136},  // diagonal hatch
      {136, 68, 34, 17, 136, 68, 34, 17},  // the opposite hatch
      {85, 170},                           // checkerboard
  };
  return kPatterns[k - 1];
}

// A box from (x1, y1) to (x2, y2) filled as a bar of its series is.
void FillAsBar(Framebuffer& fb, const BarFill& fill, double x1, double y1, double x2, double y2) {
  if (fill.pattern == 0) {
    fb.FillBox(x1, y1, x2, y2, fill.colour);
    return;
  }
  fb.Box(x1, y1, x2, y2, fill.colour);
  fb.Paint((x1 + x2) / 2, (y1 + y2) / 2, Pattern(fill.pattern), fill.colour);
}

}  // namespace

bool DrawBarGraph(Framebuffer& fb, int mode, const GraphData& g, const GraphParameters& p,
                  const std::string& todayDate, BarFills fills) {
  const bool patterned = fills == BarFills::Printed;
  const GraphModeStyle* style = FindGraphMode(mode);
  const int seriesCount = SeriesDrawn(g, p);
  const int n = std::min(g.PositionCount, kGraphPositions);
  if (!style || n < 1 || seriesCount < 1 || !fb.SetMode(mode)) return false;
  const GraphScale scale = ComputeScale(g, seriesCount, p);
  const int w = fb.Width(), h = fb.Height(), columns = fb.TextColumns();
  fb.FillBox(1, 1, w - 1, h - 1, 0);

  // The plot and its bars.
  const PlotArea plot = PlotAreaOf(mode, w, h);
  if (mode == 11) {
    fb.SetPalette(0, 0x1E1C08);
    fb.SetPalette(1, 0x2F2408);
  }
  fb.SetViewport({plot.left, plot.top, plot.right, plot.bottom}, style->plotFill, style->border);
  fb.SetWorld(0, scale.bottom, n - 0.25, scale.top);
  for (const BarRect& bar : BarRects(g, seriesCount))
    FillAsBar(fb, FillOf(*style, seriesCount, bar.series, patterned), bar.x1, 0, bar.x2, bar.value);

  // Title.
  PlacedText title = TitleText(g.GraphTitle, mode, columns);
  fb.PrintText(title.row, title.column, title.text);

  // Vertical axis: ticks in a narrow strip left of the plot, labels beside them.
  fb.SetViewport({static_cast<int>(0.96 * plot.left), plot.top, static_cast<int>(0.99 * plot.left), plot.bottom});
  fb.SetWorld(0, scale.bottom, 1, scale.top);
  for (const PlacedText& label : ValueLabels(scale, *style, columns)) {
    fb.Line(0, label.at, 1, label.at, style->border);
    fb.PrintText(label.row, label.column, label.text);
  }

  // Horizontal axis: ticks in a strip under the plot, the position labels.
  fb.SetViewport({plot.left, static_cast<int>(1.005 * plot.bottom), plot.right, static_cast<int>(1.02 * plot.bottom)});
  fb.SetWorld(0, 0, n - 0.25, 1);
  for (const PlacedText& label : PositionLabels(g, *style, columns)) {
    fb.Line(label.at, 0, label.at, 1, style->border);
    fb.PrintText(label.row, label.column, label.text);
  }

  // Legend: world coordinates follow the text grid, y downwards.
  const bool narrow = columns <= 40;
  fb.SetViewport({plot.left, 0, plot.right, h - 1});
  fb.SetWorld(narrow ? 8 : 16, LegendWorldRows(mode), narrow ? 40 : 80, 0);
  for (size_t k = 0; k < LegendEntries(g, seriesCount, mode, columns).size(); ++k) {
    PlacedText entry = LegendEntries(g, seriesCount, mode, columns)[k];
    fb.PrintText(entry.row, entry.column, entry.text);
    FillAsBar(fb, FillOf(*style, seriesCount, static_cast<int>(k) + 1, patterned), entry.at, entry.row, entry.at + 1.5,
              entry.row - 1);
  }

  fb.PrintText(1, 1, GraphDate(todayDate));
  return true;
}

void ShowBarGraph(Ui& ui, int mode, const GraphData& g, const GraphParameters& p,
                  const std::function<void(const Framebuffer&)>& print, const GraphSaver& save) {
  Framebuffer fb;
  if (!DrawBarGraph(fb, mode, g, p, ui.state.TodayDate)) {
    ui.ErrorBeep();
    return;
  }
  Console& console = ui.platform.console;
  bool draw = true;
  for (;;) {
    if (draw) {
      RenderFramebuffer(fb, console.Screen());
      console.SetCursor(console.Screen().Rows(), 1, false, CursorShape::Overtype);
      if (!console.ShowPicture(fb)) console.Flush();
    }
    // A key pressed during a pause before the graph was shown is its first key.
    std::string key = std::move(ui.PendingKey);
    ui.PendingKey.clear();
    while (key.empty()) {
      key = ui.platform.keyboard.ReadKey(100);
      if (key.empty() && ui.platform.mouse.Present() && ui.platform.mouse.State().buttons != 0) {
        // A click ends the graph; the button must be up again before the main
        // screen reads the mouse, or the same click would act twice.
        WaitMouseRelease(ui);
        key = " ";
      }
    }
    if ((key == "S" || key == "s") && save) {
      // The message stays on the bottom row until the next key.
      std::string said = save(fb);
      if (!said.empty()) ShowStatusLine(ui, said);
      console.Flush();
      draw = false;
      continue;
    }
    if (key != "P" && key != "p") return;
    Framebuffer printed;
    DrawBarGraph(printed, mode, g, p, ui.state.TodayDate, BarFills::Printed);
    print(printed);
    draw = true;
  }
}

}  // namespace fin
