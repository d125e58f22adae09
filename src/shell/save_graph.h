#pragma once
// "S" in a graph: the graph saved as PNG and SVG beside the reports.

#include <string>

#include "platform/framebuffer.h"

namespace fin {

class App;

// Saves the graph in the picture directory (retrying through the error
// handler when the disk fails) and answers the message that names the files.
std::string SaveGraph(App& app, const Framebuffer& fb);

}  // namespace fin
