#pragma once
// Drawing a bar graph into a graphics screen, and showing it until a key is
// pressed ("P" prints it and waits again).

#include <functional>
#include <string>

#include "graphs/graph_data.h"
#include "platform/framebuffer.h"

namespace fin {

class Ui;

// How the bars are filled: in the mode's colours on screen; for a printout,
// where the printer's dot densities make the series' colours look alike
// (MONTH and BUDGET both print solid in the VGA mode), each series with a
// pattern of its own, as the two-colour modes fill them.
enum class BarFills { Screen, Printed };

// Switches the framebuffer to `mode` and draws the graph: plot with bars,
// value axis, position axis, title, legend and date. False, with nothing
// drawn, when the graph has no positions or no series to draw or the mode is
// not one graphs use.
bool DrawBarGraph(Framebuffer& fb, int mode, const GraphData& g, const GraphParameters& p,
                  const std::string& todayDate, BarFills fills = BarFills::Screen);

// Saves the graph as picture files; answers what to tell the user (nothing
// when nothing was saved).
using GraphSaver = std::function<std::string(const Framebuffer&)>;

// "Draw graph": an error beep when there is nothing to draw; otherwise the
// graph on the screen (as real pixels where the terminal can show them) until
// a key other than "P" or "S"; "P" calls `print` with the graph drawn for
// printing (BarFills::Printed), "S" calls `save` and shows
// its answer on the bottom row. The caller redraws the text screen afterwards.
void ShowBarGraph(Ui& ui, int mode, const GraphData& g, const GraphParameters& p,
                  const std::function<void(const Framebuffer&)>& print, const GraphSaver& save = {});

}  // namespace fin
