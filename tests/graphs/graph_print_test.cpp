#include "graphs/graph_print.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace fin {

namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int x : b) s += static_cast<char>(x);
  return s;
}
std::string Ff(size_t n) { return std::string(n, '\xFF'); }

// 16 x 2 pixels: row 0 has colours 1, 2 at x 0, 1 and 4, 8 at x 8, 15; row 1 colour 3 at x 0.
Framebuffer Tiny(int mode) {
  Framebuffer fb;
  EXPECT_TRUE(fb.SetGeometry({mode, 16, 2, 2, 1, 16}));
  fb.FillBox(0, 0, 0, 0, 1);
  fb.FillBox(1, 0, 1, 0, 2);
  fb.FillBox(8, 0, 8, 0, 4);
  fb.FillBox(15, 0, 15, 0, 8);
  fb.FillBox(0, 1, 0, 1, 3);
  return fb;
}

}  // namespace

TEST(GraphPrint, TinyPictureByteForByte) {
  // Two rows: 2 x 2 + 16 frame columns, a margin of (960 - 20) / 16 = 58.75 -> 59 spaces.
  const std::string margin(59, ' ');
  const std::string head = margin + Bytes({27, 'L', 20, 0});
  const std::string frame = head + Ff(20) + "\r\n";
  std::string expected = Bytes({27, 'A', 8}) + frame;
  // Byte column 0, bottom row first: (planes 0|2, planes 1|3) per row.
  expected += head + Ff(8) + Bytes({0x80, 0x80, 0x80, 0x40}) + Ff(8) + "\r\n";
  expected += head + Ff(8) + Bytes({0x00, 0x00, 0x80, 0x01}) + Ff(8) + "\r\n";
  expected += frame + Bytes({27, '@', 12});
  EXPECT_EQ(GraphPrintBytes(Tiny(9)), expected);

  // Two planes (mode 10): colours 4 and 8 leave no dots.
  std::string twoPlanes = GraphPrintBytes(Tiny(10));
  EXPECT_NE(twoPlanes.find(Ff(8) + Bytes({0x00, 0x00, 0x00, 0x00}) + Ff(8)), std::string::npos);
  EXPECT_EQ(twoPlanes.size(), expected.size());
}

TEST(GraphPrint, ModeGeometry) {
  Framebuffer fb;
  ASSERT_TRUE(fb.SetMode(9));
  std::string bytes = GraphPrintBytes(fb);
  // 716 columns (8 + 700 + 8) after 15 spaces; framed: 80 lines and two frame lines.
  EXPECT_EQ(bytes.substr(3, 19), std::string(15, ' ') + Bytes({27, 'L', 0xCC, 0x02}));
  EXPECT_EQ(bytes.size(), 3 + 82 * (15 + 4 + 716 + 2) + 3u);
  ASSERT_TRUE(fb.SetMode(12));
  EXPECT_EQ(GraphPrintBytes(fb).substr(3, 4), Bytes({27, 'L', 0xC0, 0x03}));
  EXPECT_EQ(GraphPrintPlanes(10), 2);
  EXPECT_EQ(GraphPrintPlanes(11), 2);
  EXPECT_EQ(GraphPrintPlanes(12), 4);
}

TEST(GraphPrint, PrinterGetsTheBytesOrTheFailure) {
  HeadlessPlatform h;
  Framebuffer fb = Tiny(9);
  PrintGraph(h.platform().printer, fb);
  EXPECT_EQ(h.Printed(), GraphPrintBytes(fb));
  h.FailPrinter(1);
  EXPECT_ANY_THROW(PrintGraph(h.platform().printer, fb));
}

}  // namespace fin
