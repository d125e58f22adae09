/*
 * Keeps an in-memory graphics screen: a pixel array of palette attributes, a parallel flag per
 * pixel marking pixels drawn as lines, a grid of text cells and a palette. A mode number picks a
 * geometry from a fixed table, and SetGeometry resets every buffer to it, so it comes before any
 * drawing. All drawing is clipped to a viewport, which can carry a world coordinate system mapped
 * onto it. Lines, boxes, fills and printed glyphs all write the pixel array, and printed text also
 * fills the cell grid.
 */
#include "platform/framebuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/bitmap_font.h"

namespace fin {

namespace {

// Read in the field order SetGeometry uses: mode number, pixel width and height, text columns and
// rows, colours. For example, 640 by 350 pixels with 80 by 25 text gives cells 8 wide and 14 high,
// so PrintText picks the 14-row font.
constexpr std::array<FramebufferMode, 10> kModes{{
    {1, 320, 200, 40, 25, 4},
    {2, 640, 200, 80, 25, 2},
    {3, 720, 348, 80, 25, 2},
    {7, 320, 200, 40, 25, 16},
    {8, 640, 200, 80, 25, 16},
    {9, 640, 350, 80, 25, 16},
    {10, 640, 350, 80, 25, 4},
    {11, 640, 480, 80, 30, 2},
    {12, 640, 480, 80, 30, 16},
    {13, 320, 200, 40, 25, 256},
}};

// Packs a colour as blue*65536 + green*256 + red, with each component 0-63 in the standard table;
// Rgb(42, 21, 0) is 21*256 + 42 = 5418.
constexpr PaletteColour Rgb(int red, int green, int blue) {
  return static_cast<PaletteColour>(blue) * 65536 + green * 256 + red;
}

// The sixteen colours of the colour adapters.
constexpr std::array<PaletteColour, 16> kStandardColours{
    Rgb(0, 0, 0),    Rgb(0, 0, 42),   Rgb(0, 42, 0),   Rgb(0, 42, 42),   Rgb(42, 0, 0),   Rgb(42, 0, 42),
    Rgb(42, 21, 0),  Rgb(42, 42, 42), Rgb(21, 21, 21), Rgb(21, 21, 63),  Rgb(21, 63, 21), Rgb(21, 63, 63),
    Rgb(63, 21, 21), Rgb(63, 21, 63), Rgb(63, 63, 21), Rgb(63, 63, 63)};

// Modes of sixteen or more colours start with the standard sixteen and leave the rest black. Mode
// 10 uses entries 0, 7, 7 and 15, and other four-colour modes use 0, 11, 13 and 15. The remaining
// modes make entry 0 black and every other entry standard colour 15.
std::vector<PaletteColour> DefaultPalette(const FramebufferMode& m) {
  std::vector<PaletteColour> p(static_cast<size_t>(m.colours), 0);
  if (m.colours >= 16) {
    std::copy(kStandardColours.begin(), kStandardColours.end(), p.begin());
  } else if (m.mode == 10) {
    p = {kStandardColours[0], kStandardColours[7], kStandardColours[7], kStandardColours[15]};
  } else if (m.colours == 4) {
    p = {kStandardColours[0], kStandardColours[11], kStandardColours[13], kStandardColours[15]};
  } else {
    p[0] = kStandardColours[0];
    for (size_t i = 1; i < p.size(); ++i) p[i] = kStandardColours[15];
  }
  return p;
}

// Far-away points are brought near the screen so that no pixel loop runs long.
int ToPixel(double v) {
  // NaN is not greater than 0, so it goes to -20000, as does minus infinity.
  if (!std::isfinite(v)) return v > 0 ? 20000 : -20000;
  // Clamping before rounding keeps the int cast in range; a point at 1e9 lands at 20000.
  return static_cast<int>(std::lround(std::clamp(v, -20000.0, 20000.0)));
}

}  // namespace

// Linear search of the ten modes; an unknown number gives null, which SetMode turns into false.
const FramebufferMode* FindFramebufferMode(int mode) {
  for (const FramebufferMode& m : kModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

bool Framebuffer::SetMode(int mode) {
  const FramebufferMode* m = FindFramebufferMode(mode);
  return m && SetGeometry(*m);
}

bool Framebuffer::SetGeometry(const FramebufferMode& geometry) {
  const FramebufferMode* m = &geometry;
  // Out-of-limit geometry is refused before any buffer changes, so the old screen stays as it was.
  // Zero text columns or rows are allowed: CellWidth and CellHeight are then 0, and PrintText and
  // InTextCell do nothing.
  if (m->width < 1 || m->height < 1 || m->width > 4096 || m->height > 4096 || m->textColumns < 0 ||
      m->textRows < 0 || m->textColumns > 256 || m->textRows > 256 || m->colours < 2 || m->colours > 256)
    return false;
  geometry_ = *m;
  // All buffers are sized together, so pixels_ and lines_ share the index y*width+x; 4096*4096
  // still fits an int.
  pixels_.assign(static_cast<size_t>(m->width * m->height), 0);
  lines_.assign(pixels_.size(), false);
  text_.assign(static_cast<size_t>(m->textColumns * m->textRows), TextCellChar{});
  palette_ = DefaultPalette(*m);
  // The viewport goes back to the whole screen and any world mapping is dropped.
  view_ = {0, 0, m->width - 1, m->height - 1};
  world_ = false;
  return true;
}

uint8_t Framebuffer::Pixel(int x, int y) const {
  // Reading outside the screen gives attribute 0 rather than failing.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  return pixels_[static_cast<size_t>(y * Width() + x)];
}

void Framebuffer::SetPalette(int attribute, PaletteColour colour) {
  // An attribute outside the palette is ignored.
  if (attribute >= 0 && attribute < static_cast<int>(palette_.size())) palette_[static_cast<size_t>(attribute)] = colour;
}

PaletteColour Framebuffer::Palette(int attribute) const {
  if (attribute < 0 || attribute >= static_cast<int>(palette_.size())) return 0;
  return palette_[static_cast<size_t>(attribute)];
}

void Framebuffer::SetViewport(PixelRect rect, int fill, int border) {
  // Corners given in any order are sorted, then clamped into the screen, so the viewport always
  // lies inside the pixel array.
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  rect.left = std::clamp(rect.left, 0, std::max(0, Width() - 1));
  rect.right = std::clamp(rect.right, 0, std::max(0, Width() - 1));
  rect.top = std::clamp(rect.top, 0, std::max(0, Height() - 1));
  rect.bottom = std::clamp(rect.bottom, 0, std::max(0, Height() - 1));
  // A new viewport always works in pixels; SetWorld must be called again after it.
  world_ = false;
  if (border >= 0) {
    // The frame lies just outside the viewport; drawn before the viewport narrows.
    view_ = {0, 0, Width() - 1, Height() - 1};
    // Here view_ starts at 0,0 and world_ is off, so PixelX and PixelY pass these as plain pixels.
    // The frame's pixels are marked as line pixels, and parts past the screen edge are still
    // clipped.
    Outline(rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1, border, true);
  }
  view_ = rect;
  // A negative fill leaves the viewport's pixels as they were.
  if (fill >= 0)
    for (int y = rect.top; y <= rect.bottom; ++y)
      for (int x = rect.left; x <= rect.right; ++x) Plot(x, y, fill);
}

void Framebuffer::SetWorld(double left, double bottom, double right, double top) {
  world_ = true;
  worldLeft_ = left;
  // A zero-width or zero-height world is widened to one unit, so the mappings never divide by
  // zero.
  worldRight_ = right == left ? left + 1 : right;
  worldBottom_ = bottom;
  worldTop_ = top == bottom ? bottom + 1 : top;
}

int Framebuffer::PixelX(double x) const {
  if (!world_) return ToPixel(view_.left + x);
  // Maps the world's left-right span onto the viewport's pixel span. World 0..100 on viewport
  // columns 10..210 puts x=50 at 10 + 50*200/100 = 110.
  return ToPixel(view_.left + (x - worldLeft_) * (view_.right - view_.left) / (worldRight_ - worldLeft_));
}

int Framebuffer::PixelY(double y) const {
  if (!world_) return ToPixel(view_.top + y);
  // Y is flipped, so the world's bottom maps to the viewport's bottom row and larger y goes up.
  // World 0..10 over rows 0..199 puts y=10 at 199 - 10*199/10 = 0.
  return ToPixel(view_.bottom - (y - worldBottom_) * (view_.bottom - view_.top) / (worldTop_ - worldBottom_));
}

bool Framebuffer::InViewport(int x, int y) const {
  return x >= view_.left && x <= view_.right && y >= view_.top && y <= view_.bottom;
}

// Out-of-range colours clamp to the nearest attribute; 20 in a 16-colour mode draws 15.
int Framebuffer::Attribute(int colour) const { return std::clamp(colour, 0, std::max(0, Colours() - 1)); }

void Framebuffer::Plot(int x, int y, int colour, bool line) {
  if (!InViewport(x, y)) return;
  pixels_[static_cast<size_t>(y * Width() + x)] = static_cast<uint8_t>(Attribute(colour));
  // The line flag is written on every plot, so a fill drawn over a line clears its mark.
  lines_[static_cast<size_t>(y * Width() + x)] = line;
}

bool Framebuffer::OnLine(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
  return lines_[static_cast<size_t>(y * Width() + x)];
}

// Line marks its pixels as line pixels, while Box does not; they share Stroke and Outline.
void Framebuffer::Line(double x1, double y1, double x2, double y2, int colour) { Stroke(x1, y1, x2, y2, colour, true); }

void Framebuffer::Stroke(double x1, double y1, double x2, double y2, int colour, bool line) {
  // Bresenham's algorithm on the mapped endpoints: the error term decides whether each step moves
  // x, y or both, and both endpoints are plotted.
  int ax = PixelX(x1), ay = PixelY(y1), bx = PixelX(x2), by = PixelY(y2);
  int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
  int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(ax, ay, colour, line);
    if (ax == bx && ay == by) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      err += dx;
      ay += sy;
    }
  }
}

void Framebuffer::Box(double x1, double y1, double x2, double y2, int colour) { Outline(x1, y1, x2, y2, colour, false); }

// The four sides in turn; each corner is plotted twice, with the same result.
void Framebuffer::Outline(double x1, double y1, double x2, double y2, int colour, bool line) {
  Stroke(x1, y1, x2, y1, colour, line);
  Stroke(x2, y1, x2, y2, colour, line);
  Stroke(x2, y2, x1, y2, colour, line);
  Stroke(x1, y2, x1, y1, colour, line);
}

void Framebuffer::FillBox(double x1, double y1, double x2, double y2, int colour) {
  int ax = PixelX(x1), ay = PixelY(y1), bx = PixelX(x2), by = PixelY(y2);
  // Corners are sorted and cut to the viewport before the loops, so a huge box visits only visible
  // pixels.
  int left = std::max(std::min(ax, bx), view_.left), right = std::min(std::max(ax, bx), view_.right);
  int top = std::max(std::min(ay, by), view_.top), bottom = std::min(std::max(ay, by), view_.bottom);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) Plot(x, y, colour);
}

void Framebuffer::Paint(double x, double y, const std::vector<uint8_t>& tile, int border) {
  int sx = PixelX(x), sy = PixelY(y);
  // The border colour is clamped like any drawing colour, so it compares with the attributes
  // actually stored.
  int edge = Attribute(border);
  if (!InViewport(sx, sy) || tile.empty()) return;
  auto at = [&](int px, int py) { return static_cast<size_t>(py * Width() + px); };
  // Starting on a border pixel paints nothing.
  if (pixels_[at(sx, sy)] == edge) return;
  // The area is found first and painted afterwards, so that the pattern's own
  // pixels never stop or extend the search.
  std::vector<bool> seen(pixels_.size(), false);
  std::vector<std::pair<int, int>> todo{{sx, sy}}, area;
  seen[at(sx, sy)] = true;
  // A depth-first search over four neighbours with an explicit stack, bounded by the viewport and
  // the border colour. The seen flags keep any pixel from being queued twice.
  while (!todo.empty()) {
    auto [px, py] = todo.back();
    todo.pop_back();
    area.emplace_back(px, py);
    const std::pair<int, int> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
    for (auto [nx, ny] : next) {
      if (!InViewport(nx, ny) || seen[at(nx, ny)] || pixels_[at(nx, ny)] == edge) continue;
      seen[at(nx, ny)] = true;
      todo.emplace_back(nx, ny);
    }
  }
  int ink = Colours() - 1;
  for (auto [px, py] : area) {
    // The tile's rows repeat down the screen, and each row's most significant bit is leftmost; px
    // 10 reads bit 7 - 2 = 5. Set bits get the highest attribute and clear bits get 0.
    uint8_t row = tile[static_cast<size_t>(py) % tile.size()];
    bool set = (row >> (7 - px % 8)) & 1;
    pixels_[at(px, py)] = static_cast<uint8_t>(set ? ink : 0);
    // Painted pixels stop counting as line pixels.
    lines_[at(px, py)] = false;
  }
}

void Framebuffer::PrintText(int row, int column, std::string_view text, int colour) {
  if (row < 1 || row > TextRows()) return;
  // A negative colour means the current text colour. The cell keeps this value clamped to a byte,
  // while its pixels use it clamped to the mode's colours.
  uint8_t attr = static_cast<uint8_t>(std::clamp(colour < 0 ? TextColour() : colour, 0, 255));
  const BitmapFont font = FontForCellHeight(CellHeight());
  for (size_t i = 0; i < text.size(); ++i) {
    int c = column + static_cast<int>(i);
    // Characters left of column 1 are skipped and the rest still print; the first one past the
    // last column ends the loop.
    if (c < 1) continue;
    if (c > TextColumns()) break;
    const uint8_t ch = static_cast<uint8_t>(text[i]);
    // The grid keeps each byte and attribute so that TextAt and InTextCell can answer later.
    text_[static_cast<size_t>((row - 1) * TextColumns() + c - 1)] = {ch, attr};
    // The glyph at the cell's top left; the rest of the cell (a cell wider
    // or taller than the font) is background.
    const int x0 = (c - 1) * CellWidth(), y0 = (row - 1) * CellHeight();
    for (int y = 0; y < CellHeight(); ++y)
      for (int x = 0; x < CellWidth(); ++x) {
        const int px = x0 + x, py = y0 + y;
        // Cells that run past the pixel area are cut at its edge.
        if (px >= Width() || py >= Height()) continue;
        const size_t at = static_cast<size_t>(py * Width() + px);
        pixels_[at] = font.Bit(ch, x, y) ? static_cast<uint8_t>(Attribute(attr)) : 0;
        lines_[at] = false;
      }
  }
}

// Integer division: 720 pixels over 80 columns gives 9.
int Framebuffer::CellWidth() const { return TextColumns() > 0 ? Width() / TextColumns() : 0; }

int Framebuffer::CellHeight() const {
  // Rounded rather than truncated: 350 rows over 25 give 14, 200 over 25 give 8, and 480 over 30
  // give 16.
  return TextRows() > 0 ? static_cast<int>(std::lround(static_cast<double>(Height()) / TextRows())) : 0;
}

bool Framebuffer::InTextCell(int x, int y) const {
  if (CellWidth() < 1 || CellHeight() < 1 || x < 0 || y < 0) return false;
  // Maps the pixel to its cell, counted from 1; the pixel is in text only where that cell's
  // character is nonzero.
  return TextAt(y / CellHeight() + 1, x / CellWidth() + 1).ch != 0;
}

TextCellChar Framebuffer::TextAt(int row, int column) const {
  // Outside the grid gives a default cell.
  if (row < 1 || row > TextRows() || column < 1 || column > TextColumns()) return {};
  return text_[static_cast<size_t>((row - 1) * TextColumns() + column - 1)];
}

}  // namespace fin
