/*
 * Turns the framebuffer into one Epson bit-image print job. Each 8-pixel screen column becomes one
 * printed line, built from the bottom screen row to the top. Each row gives two bytes, merged from
 * the bit planes. Screens under 480 rows get a solid frame and are centred with leading spaces.
 */
#include "graphs/graph_print.h"

#include <cmath>

#include "platform/devices.h"

namespace fin {

namespace {

constexpr char kEsc = 27;
constexpr int kFullLine = 960;  // dot columns of a line in double density
constexpr int kFrame = 8;

// The byte of 8 pixels starting at (8 * column, row) as one bit plane holds it.
uint8_t PlaneByte(const Framebuffer& fb, int plane, int row, int column) {
  uint8_t b = 0;
  for (int i = 0; i < 8; ++i)
    if ((fb.Pixel(8 * column + i, row) >> plane) & 1) b |= static_cast<uint8_t>(0x80 >> i);
  return b;
}

void BitImage(std::string& out, int columns) {
  out += kEsc;
  out += 'L';
  // The column count follows the command as a low byte, then a high byte. For example, 960 is sent
  // as 0xC0 and 0x03.
  out += static_cast<char>(columns & 0xFF);
  out += static_cast<char>((columns >> 8) & 0xFF);
}

}  // namespace

int GraphPrintPlanes(int mode) { return mode == 10 || mode == 11 ? 2 : 4; }

std::string GraphPrintBytes(const Framebuffer& fb) {
  const int h = fb.Height(), bytesPerRow = fb.Width() / 8;
  const bool framed = h < 480;
  const int n = framed ? 2 * h + 2 * kFrame : kFullLine;
  // For example, a screen 200 rows high gives n = 2 * 200 + 16 = 416 columns and round(544 / 16) =
  // 34 spaces of margin.
  const std::string margin = framed ? std::string(static_cast<size_t>(std::lround((kFullLine - n) / 16.0)), ' ') : "";
  const bool fourPlanes = GraphPrintPlanes(fb.Mode()) == 4;

  std::string out;
  out += kEsc;
  out += 'A';
  out += static_cast<char>(8);
  auto frameLine = [&] {
    out += margin;
    BitImage(out, n);
    out.append(static_cast<size_t>(n), static_cast<char>(0xFF));
    out += "\r\n";
  };
  if (framed) frameLine();
  for (int c = 0; c < bytesPerRow; ++c) {
    out += margin;
    BitImage(out, n);
    if (framed) out.append(kFrame, static_cast<char>(0xFF));
    // Going from the bottom row up gives the quarter turn. In four-plane modes, planes 2 and 3 are
    // ORed into the same two columns as planes 0 and 1.
    for (int r = h - 1; r >= 0; --r) {
      uint8_t first = PlaneByte(fb, 0, r, c), second = PlaneByte(fb, 1, r, c);
      if (fourPlanes) {
        first |= PlaneByte(fb, 2, r, c);
        second |= PlaneByte(fb, 3, r, c);
      }
      out += static_cast<char>(first);
      out += static_cast<char>(second);
    }
    if (framed) out.append(kFrame, static_cast<char>(0xFF));
    out += "\r\n";
  }
  if (framed) frameLine();
  out += kEsc;
  out += '@';
  out += '\f';
  return out;
}

void PrintGraph(Printer& printer, const Framebuffer& fb) {
  printer.StartJob(JobKind::Graph);
  printer.Write(GraphPrintBytes(fb));
  printer.Close();
}

}  // namespace fin
