#pragma once
// A software graphics screen: the pixels of one of the PC's graphics modes as
// colour attributes, with the drawing operations bar graphs use (viewports,
// world coordinates, lines, boxes, flood fill with tile patterns, a palette)
// and a text grid for characters printed at text positions, drawn into the
// pixels with a bitmap font as the adapter's text output does. Nothing is
// shown here; a display renders it and the graph printout reads its pixels.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fin {

// Resolution, text grid and colour count of a graphics mode.
struct FramebufferMode {
  int mode = 0;
  int width = 0, height = 0;
  int textColumns = 0, textRows = 0;
  int colours = 0;
};

// The mode's geometry, or nullptr for a mode number we do not provide.
const FramebufferMode* FindFramebufferMode(int mode);

// A pixel rectangle, corners included.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A character printed at a text position, and its colour attribute.
struct TextCellChar {
  uint8_t ch = 0;  // 0: nothing printed here
  uint8_t colour = 0;
};

// Colour values are blue * 65536 + green * 256 + red, each 0 to 63.
using PaletteColour = long;

class Framebuffer {
 public:
  // Switches to a mode: the screen cleared to attribute 0, the mode's default
  // palette, the whole screen as viewport with pixel coordinates. False (and
  // nothing changed) for a mode that does not exist.
  bool SetMode(int mode);
  // The same for a screen of any geometry (a small picture, a mode number of
  // its own); false for a size or colour count that makes no screen.
  bool SetGeometry(const FramebufferMode& geometry);

  int Mode() const { return geometry_.mode; }
  int Width() const { return geometry_.width; }
  int Height() const { return geometry_.height; }
  int TextColumns() const { return geometry_.textColumns; }
  int TextRows() const { return geometry_.textRows; }
  int Colours() const { return geometry_.colours; }
  // The attribute a text prints in unless told otherwise: the highest one.
  int TextColour() const { return geometry_.colours > 16 ? 15 : geometry_.colours - 1; }

  // The attribute at a pixel (0 outside the screen).
  uint8_t Pixel(int x, int y) const;

  void SetPalette(int attribute, PaletteColour colour);
  PaletteColour Palette(int attribute) const;

  // The drawing viewport in screen pixels: drawing is clipped to it. A fill
  // attribute (>= 0) fills it, a border attribute (>= 0) draws a frame one
  // pixel outside it. The coordinates become pixels from its top-left corner
  // until world coordinates are set.
  void SetViewport(PixelRect rect, int fill = -1, int border = -1);
  void SetWorld(double left, double bottom, double right, double top);

  // Drawing in the current coordinates. Attributes above the mode's highest
  // draw in the highest one.
  void Line(double x1, double y1, double x2, double y2, int colour);
  void Box(double x1, double y1, double x2, double y2, int colour);
  void FillBox(double x1, double y1, double x2, double y2, int colour);
  // Fills the area around a point bounded by the border attribute (and the
  // viewport) with a tile pattern: one byte per row of 8 pixels, the most
  // significant bit leftmost; set bits take the highest attribute, clear ones 0.
  void Paint(double x, double y, const std::vector<uint8_t>& tile, int border);

  // Prints code page 437 characters from text row and column (from 1), cut at
  // the end of the row: each character's cell is drawn in the pixels, its
  // glyph in the colour on attribute 0. Viewports do not apply to text.
  void PrintText(int row, int column, std::string_view text, int colour = -1);
  TextCellChar TextAt(int row, int column) const;

  // A text cell's size in pixels (the screen's width and height over the text
  // grid, the height rounded), and the font its characters are drawn in.
  int CellWidth() const;
  int CellHeight() const;
  // The text cell a pixel lies in, and whether a character was printed there.
  bool InTextCell(int x, int y) const;
  // Whether a pixel was last drawn by a line (Line, a viewport's frame; not
  // the outline of a Box, which edges an area), so that a display that
  // shrinks the screen can keep thin lines visible.
  bool OnLine(int x, int y) const;

  // Screen pixel of a point in the current coordinates.
  int PixelX(double x) const;
  int PixelY(double y) const;

 private:
  bool InViewport(int x, int y) const;
  void Plot(int x, int y, int colour, bool line = false);
  void Stroke(double x1, double y1, double x2, double y2, int colour, bool line);
  void Outline(double x1, double y1, double x2, double y2, int colour, bool line);
  int Attribute(int colour) const;

  FramebufferMode geometry_;
  std::vector<uint8_t> pixels_;
  std::vector<bool> lines_;  // pixels last drawn by a line
  std::vector<TextCellChar> text_;
  std::vector<PaletteColour> palette_;
  PixelRect view_;
  bool world_ = false;
  double worldLeft_ = 0, worldBottom_ = 0, worldRight_ = 1, worldTop_ = 1;
};

}  // namespace fin
