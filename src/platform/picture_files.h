#pragma once
// A graphics screen as picture files: PNG (the screen's pixels with its
// palette) and SVG (the same pixels as rectangles, with the printed texts
// again as text so that a viewer can find and copy them).

#include <array>
#include <cstdint>
#include <string>

#include "platform/framebuffer.h"

namespace fin {

// A palette colour (0-63 per component) as 8-bit red, green and blue.
std::array<uint8_t, 3> RgbOf(PaletteColour colour);

// The PNG file of the screen, pixel for pixel.
std::string EncodePng(const Framebuffer& fb);

// The SVG file of the screen at its own pixel size.
std::string EncodeSvg(const Framebuffer& fb);

}  // namespace fin
