// The printer stream followed as an ESC/P printer follows it: text at its
// pitch and line, the control codes the program sends, form feeds, bit images.

#include "platform/printed_pages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/pdf_pages.h"
#include "support/pdf_text.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

constexpr double kLine = 1.0 / 6;

TEST(LayOutPages, TextStandsAtItsColumnAndLine) {
  PrintedPages p = LayOutPages(JobKind::Report, "AB CD\r\n\xC4\xCD\xB3\r\n\r   X");
  ASSERT_EQ(p.pages.size(), 1u);
  const auto& t = p.pages[0].text;
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, U"AB");
  EXPECT_DOUBLE_EQ(t[0].x, 0.25);
  EXPECT_DOUBLE_EQ(t[0].y, 0.5);
  EXPECT_DOUBLE_EQ(t[0].pitch, 0.1);
  EXPECT_EQ(t[1].text, U"CD");
  EXPECT_DOUBLE_EQ(t[1].x, 0.55);
  EXPECT_EQ(t[2].text, U"\u2500\u2550\u2502") << "code page 437";
  EXPECT_DOUBLE_EQ(t[2].y, 0.5 + kLine);
  EXPECT_EQ(t[3].text, U"X");
  EXPECT_DOUBLE_EQ(t[3].x, 0.55);
  EXPECT_DOUBLE_EQ(t[3].y, 0.5 + 2 * kLine);
}

TEST(LayOutPages, ControlCodesOfPrintAndSpacing) {
  struct Case {
    const char* name;
    std::string bytes;  // then "Z"
    double pitch;
    bool bold, italic;
    char32_t shown;
    double y;  // of the line after one line feed
    std::string printed = "Z";
  } cases[] = {
      {"plain", "", 0.1, false, false, U'Z', kLine},
      {"emphasized", "\x1b" "E", 0.1, true, false, U'Z', kLine},
      {"emphasized off", "\x1b" "E\x1b" "F", 0.1, false, false, U'Z', kLine},
      {"italic", "\x1b" "4", 0.1, false, true, U'Z', kLine},
      {"condensed", "\x0f", 126.0 / 2160, false, false, U'Z', kLine},
      {"condensed off", "\x0f\x12", 0.1, false, false, U'Z', kLine},
      {"elite", "\x1bM", 1.0 / 12, false, false, U'Z', kLine},
      {"master select", std::string("\x1b!\x09", 3), 1.0 / 12, true, false, U'Z', kLine},
      {"reset", "\x1b" "E\x0f\x1b" "A\x08\x1b@", 0.1, false, false, U'Z', kLine},
      {"8/72 in", "\x1b" "A\x08", 0.1, false, false, U'Z', 8.0 / 72},
      {"1/8 in", "\x1b" "0", 0.1, false, false, U'Z', 1.0 / 8},
      {"n/216 in", "\x1b" "3\x24", 0.1, false, false, U'Z', 36.0 / 216},
      {"italic table", "\x1bt0", 0.1, false, true, U'D', kLine, "\xC4"},
      {"graphics table", "\x1bt1", 0.1, false, false, U'\u2500', kLine, "\xC4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintedPages p = LayOutPages(JobKind::Report, c.bytes + c.printed + "\n\r" + c.printed);
    ASSERT_EQ(p.pages.size(), 1u);
    const auto& t = p.pages[0].text;
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text[0], c.shown);
    EXPECT_NEAR(t[0].pitch, c.pitch, 1e-9);
    EXPECT_EQ(t[0].bold, c.bold);
    EXPECT_EQ(t[0].italic, c.italic);
    EXPECT_NEAR(t[1].y - t[0].y, c.y, 1e-9);
  }
}

TEST(LayOutPages, FormFeedsAndFullPagesStartNewPages) {
  EXPECT_TRUE(LayOutPages(JobKind::Report, "").pages.empty());
  EXPECT_TRUE(LayOutPages(JobKind::Report, "   \r\n\f\r\n").pages.empty()) << "nothing printed";
  PrintedPages p = LayOutPages(JobKind::Report, "one\r\n\f\r\ntwo\r\n\f\r\n");
  ASSERT_EQ(p.pages.size(), 2u) << "the closing form feed leaves no empty page";
  EXPECT_DOUBLE_EQ(p.pages[1].text[0].y, 0.5 + kLine);
  // A page holds 63 lines; the 64th goes on at the top of the next.
  std::string lines;
  for (int i = 0; i < 64; ++i) lines += "L\r\n";
  p = LayOutPages(JobKind::Report, lines);
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(p.pages[0].text.size(), 63u);
  EXPECT_DOUBLE_EQ(p.pages[1].text[0].y, 0.5);
}

TEST(LayOutPages, BitImagesKeepTheirDotsAndDensity) {
  // ESC L (120 dpi, 8 pins) of 3 columns, then text after it on the same line.
  std::string bytes = std::string("\x1bL\x03\x00\x80\x01\xFF", 7) + "A";
  // ESC * 39 (180 dpi, 24 pins) of 1 column; ESC K (60 dpi) cut short by the end of the stream.
  bytes += std::string("\r\n\x1b*\x27\x01\x00\x00\x80\x01", 10) + std::string("\r\n\x1bK\x05\x00\xFF", 7);
  PrintedPages p = LayOutPages(JobKind::Graph, bytes);
  ASSERT_EQ(p.pages.size(), 1u);
  const auto& imgs = p.pages[0].images;
  ASSERT_EQ(imgs.size(), 3u);
  EXPECT_EQ(imgs[0].columns, 3);
  EXPECT_EQ(imgs[0].rows, 8);
  EXPECT_DOUBLE_EQ(imgs[0].dotWidth, 1.0 / 120);
  EXPECT_DOUBLE_EQ(imgs[0].dotHeight, 1.0 / 72);
  auto dot = [&](const PrintedImage& i, int row, int column) { return i.dots[static_cast<size_t>(row * i.columns + column)]; };
  EXPECT_TRUE(dot(imgs[0], 0, 0));
  EXPECT_FALSE(dot(imgs[0], 1, 0));
  EXPECT_TRUE(dot(imgs[0], 7, 1));
  EXPECT_FALSE(dot(imgs[0], 0, 1));
  for (int r = 0; r < 8; ++r) EXPECT_TRUE(dot(imgs[0], r, 2));
  ASSERT_EQ(p.pages[0].text.size(), 1u);
  EXPECT_DOUBLE_EQ(p.pages[0].text[0].x, 0.25 + 3.0 / 120);
  EXPECT_EQ(imgs[1].rows, 24);
  EXPECT_DOUBLE_EQ(imgs[1].dotWidth, 1.0 / 180);
  EXPECT_TRUE(dot(imgs[1], 8, 0));
  EXPECT_TRUE(dot(imgs[1], 23, 0));
  EXPECT_FALSE(dot(imgs[1], 0, 0));
  EXPECT_EQ(imgs[2].columns, 5);
  EXPECT_DOUBLE_EQ(imgs[2].dotWidth, 1.0 / 60);
  // Streams cut anywhere are read without harm.
  for (size_t n = 0; n <= bytes.size(); ++n) LayOutPages(JobKind::Label, bytes.substr(0, n), 29);
}

// The dots of a bit image are dark in the drawn page, the gaps between them light.
TEST(PdfDocument, BitImagesAreDrawnAtTheirDots) {
  TempDir dir;
  // Two columns at 60 dpi: the first all dark, the second with only its top pin.
  dir.Write("img.pdf", PrinterStreamPdf(JobKind::Graph, std::string("\x1bK\x02\x00\xFF\x80", 6)));
  RunCommand("pdftoppm -r 360 -gray -x 0 -y 0 -W 200 -H 300 '" + dir.File("img.pdf") + "' '" + dir.File("img") + "'");
  GrayPicture picture = ReadGrayPicture(dir.File("img-1.pgm"));
  ASSERT_FALSE(picture.pixels.empty()) << "not a gray picture";
  // At 360 dpi: the image's top left at (90, 180); a dot is 6 x 5 pixels.
  auto at = [&](int x, int y) { return picture.At(x, y); };
  EXPECT_LT(at(92, 182), 64) << "first column, top pin";
  EXPECT_LT(at(92, 180 + 7 * 5 + 2), 64) << "first column, bottom pin";
  EXPECT_LT(at(98, 182), 64) << "second column, top pin";
  EXPECT_GT(at(98, 180 + 3 * 5 + 2), 192) << "second column, a blank pin";
  EXPECT_GT(at(80, 170), 192) << "outside the image";
}

}  // namespace
}  // namespace fin
