#pragma once
// Shows a graphics screen on the 80x25 text screen: each cell stands for two
// pixels stacked (the upper half block in the upper pixel's colour on the
// lower pixel's colour), each sampled as the colour of a line that crosses it
// or else the colour most of the framebuffer's pixels under it have, so the
// picture is 80 x 50 cells of colour in which thin lines stay visible.
// Characters printed at text positions are laid over it as characters.

#include "platform/framebuffer.h"
#include "platform/screen_buffer.h"

namespace fin {

constexpr uint8_t kUpperHalfBlock = 0xDF;  // ▀
constexpr uint8_t kFullBlock = 0xDB;       // █

// Both terminal and headless screens can show graphics this way, in every mode
// the framebuffer has.
inline bool TextCellGraphicsCanSet(int mode) { return FindFramebufferMode(mode) != nullptr; }

// The text colour (0-15) nearest to a palette colour.
int NearestTextColour(PaletteColour colour);

// Draws the framebuffer over the whole text screen.
void RenderFramebuffer(const Framebuffer& fb, ScreenBuffer& screen);

}  // namespace fin
