#pragma once
// Printing the graphics screen on an Epson dot-matrix printer: a quarter turn
// so that the screen's width runs down the page, each screen row two dot
// columns (colour bits 0 or 2 dark the first, bits 1 or 3 the second), each
// 8 pixels of a row one 8-pin column, the leftmost pixel on the top pin.

#include <string>

#include "platform/framebuffer.h"

namespace fin {

class Printer;

// The bit planes a mode's picture is read from: 2 in modes 10 and 11, else 4.
int GraphPrintPlanes(int mode);

// The printer bytes of the whole printout (line spacing, the frame when the
// screen is under 480 rows high, one bit-image line per 8-pixel column, reset
// and form feed).
std::string GraphPrintBytes(const Framebuffer& fb);

// Sends the printout; a printer that does not answer throws a device error.
void PrintGraph(Printer& printer, const Framebuffer& fb);

}  // namespace fin
