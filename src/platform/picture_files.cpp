/*
 * Writes a framebuffer out as PNG, through libpng's simplified write API, and as SVG text. Both
 * map palette entries to 8-bit colours through RgbOf. The SVG fills the background with palette
 * entry 0, merges same-coloured pixel runs that repeat on the rows below into single rectangles,
 * and then lays each text row's characters over them as transparent text, so that a viewer can
 * find and copy the words.
 */
#include "platform/picture_files.h"

#include <png.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/cp437.h"

namespace fin {

namespace {

std::string HexColour(PaletteColour colour) {
  std::array<uint8_t, 3> rgb = RgbOf(colour);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return text;
}

void AppendEscaped(std::string& out, std::string_view cp437) {
  for (char c : cp437) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  }
}

}  // namespace

std::array<uint8_t, 3> RgbOf(PaletteColour colour) {
  // Each component is a 6-bit field: bits 0-5 red, 8-13 green, 16-21 blue. Scaling by 255/63 maps
  // 63 to 255 and 32 to 129.
  auto eight = [](long v) { return static_cast<uint8_t>((v & 63) * 255 / 63); };
  return {eight(colour), eight(colour >> 8), eight(colour >> 16)};
}

std::string EncodePng(const Framebuffer& fb) {
  const int w = fb.Width(), h = fb.Height();
  std::vector<uint8_t> pixels(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = fb.Pixel(x, y);
  std::vector<uint8_t> colormap;
  for (int a = 0; a < fb.Colours(); ++a) {
    std::array<uint8_t, 3> rgb = RgbOf(fb.Palette(a));
    colormap.insert(colormap.end(), rgb.begin(), rgb.end());
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(fb.Colours());
  png_alloc_size_t size = 0;
  // This first call has no buffer and only reports the size it needs. The second call writes into
  // a buffer of that size, and the resize then keeps only the bytes actually written.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, colormap.data()))
    throw std::runtime_error(std::string("PNG: ") + image.message);
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, colormap.data()))
    throw std::runtime_error(std::string("PNG: ") + image.message);
  out.resize(size);
  png_image_free(&image);
  return out;
}

std::string EncodeSvg(const Framebuffer& fb) {
  const int w = fb.Width(), h = fb.Height();
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
         "\" shape-rendering=\"crispEdges\">\n";
  out += "<rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" +
         HexColour(fb.Palette(0)) + "\"/>\n";
  // Runs of one colour along each row; a run that repeats in the rows below
  // grows into one rectangle.
  using Run = std::tuple<int, int, int>;  // left, right (exclusive), attribute
  std::map<Run, int> open;                // run -> first row
  auto emit = [&](const Run& run, int top, int bottom) {
    auto [left, right, attr] = run;
    out += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
           std::to_string(right - left) + "\" height=\"" + std::to_string(bottom - top) + "\" fill=\"" +
           HexColour(fb.Palette(attr)) + "\"/>\n";
  };
  // The loop runs one row past the end with no runs, so every rectangle still open is emitted with
  // its bottom at h.
  for (int y = 0; y <= h; ++y) {
    std::map<Run, int> next;
    for (int x = 0; y < h && x < w;) {
      int attr = fb.Pixel(x, y), end = x + 1;
      while (end < w && fb.Pixel(end, y) == attr) ++end;
      // Attribute 0 is left out because the background rectangle already covers it.
      if (attr != 0) {
        Run run{x, end, attr};
        auto found = open.find(run);
        // A run carries on only if its left, right and attribute all match a run from the row
        // above. For example, runs (2,5,3) on rows 0 and 1 and none on row 2 give one rectangle at
        // y 0 with a height of 2.
        next[run] = found != open.end() ? found->second : y;
      }
      x = end;
    }
    for (const auto& [run, top] : open)
      if (!next.count(run)) emit(run, top, y);
    open = std::move(next);
  }
  // The texts, invisible over their own pixels.
  const int cellW = fb.CellWidth(), cellH = fb.CellHeight();
  for (int r = 1; r <= fb.TextRows(); ++r) {
    for (int c = 1; c <= fb.TextColumns(); ++c) {
      if (fb.TextAt(r, c).ch == 0) continue;
      int start = c;
      std::string text;
      while (c <= fb.TextColumns() && fb.TextAt(r, c).ch != 0) text += static_cast<char>(fb.TextAt(r, c++).ch);
      // The baseline sits a quarter cell above the bottom of the cell, and textLength stretches
      // the text to exactly one cell per character.
      out += "<text x=\"" + std::to_string((start - 1) * cellW) + "\" y=\"" + std::to_string(r * cellH - cellH / 4) +
             "\" font-family=\"monospace\" font-size=\"" + std::to_string(cellH) + "\" textLength=\"" +
             std::to_string(cellW * static_cast<int>(text.size())) + "\" fill-opacity=\"0\" xml:space=\"preserve\">";
      AppendEscaped(out, text);
      out += "</text>\n";
    }
  }
  out += "</svg>\n";
  return out;
}

}  // namespace fin
