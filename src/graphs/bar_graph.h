#pragma once
// Drawing a bar graph into a graphics screen, and showing it until a key is
// pressed ("P" prints it and waits again).

#include <functional>
#include <string>

#include "graphs/graph_data.h"
#include "platform/framebuffer.h"

namespace fin {

class Ui;

// Switches the framebuffer to `mode` and draws the graph: plot with bars,
// value axis, position axis, title, legend and date. False, with nothing
// drawn, when the graph has no positions or no series to draw or the mode is
// not one graphs use.
bool DrawBarGraph(Framebuffer& fb, int mode, const GraphData& g, const GraphParameters& p,
                  const std::string& todayDate);

// "Draw graph": an error beep when there is nothing to draw; otherwise the
// graph on the text screen until a key other than "P"; "P" calls `print`.
// The caller redraws the text screen afterwards.
void ShowBarGraph(Ui& ui, int mode, const GraphData& g, const GraphParameters& p,
                  const std::function<void(const Framebuffer&)>& print);

}  // namespace fin
