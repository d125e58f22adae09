/*
 * Checks that EncodePng and EncodeSvg reproduce a framebuffer pixel for pixel. Sample draws a
 * filled box, a line and text holding markup characters in mode 9. Expected maps each pixel
 * through the palette with RgbOf. Each test decodes its encoder's output back into pixels and
 * compares them: the PNG through libpng's simplified reading calls, the SVG by painting its
 * rectangles into an array.
 */
#include "platform/picture_files.h"

#include <png.h>

#include <gtest/gtest.h>

#include <regex>

namespace fin {

namespace {

// A small screen with a filled box, a line and a text.
Framebuffer Sample() {
  Framebuffer fb;
  // Mode 9 is 640 by 350, as the PNG test's size assertions show.
  EXPECT_TRUE(fb.SetMode(9));
  fb.FillBox(100, 100, 300, 200, 2);
  fb.Line(0, 250, 639, 250, 14);
  fb.PrintText(2, 5, "A&B <1>", 15);
  return fb;
}

// Each pixel as 8-bit red, green and blue.
std::vector<std::array<uint8_t, 3>> Expected(const Framebuffer& fb) {
  std::vector<std::array<uint8_t, 3>> rgb;
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x) rgb.push_back(RgbOf(fb.Palette(fb.Pixel(x, y))));
  return rgb;
}

}  // namespace

TEST(PictureFiles, PngHoldsEveryPixelInItsPaletteColour) {
  Framebuffer fb = Sample();
  std::string png = EncodePng(fb);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << image.message;
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 350u);
  // Asking for RGB before finishing the read makes PNG_IMAGE_SIZE three bytes per pixel, and a row
  // stride of 0 packs the rows, so pixel i starts at byte 3 * i.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
  std::vector<std::array<uint8_t, 3>> expected = Expected(fb);
  int wrong = 0;
  for (size_t i = 0; i < expected.size(); ++i)
    if (pixels[3 * i] != expected[i][0] || pixels[3 * i + 1] != expected[i][1] || pixels[3 * i + 2] != expected[i][2])
      ++wrong;
  EXPECT_EQ(wrong, 0);
  // Channels are six-bit values in the low byte first: 21 of 63 scales to 85, 42 to 170 and 63 to
  // 255.
  EXPECT_EQ(RgbOf(0x3F2A15), (std::array<uint8_t, 3>{85, 170, 255}));  // 21, 42, 63 of 63
}

TEST(PictureFiles, SvgRectanglesPaintThePixelsAndTheTextIsThere) {
  Framebuffer fb = Sample();
  std::string svg = EncodeSvg(fb);
  // Paint the rectangles (the first is the background) and compare.
  std::vector<std::array<uint8_t, 3>> painted(static_cast<size_t>(640 * 350));
  // The x and y attributes are optional; a rectangle without them starts at 0, 0, as the full-size
  // background does.
  std::regex rect(R"re(<rect (?:x="(\d+)" y="(\d+)" )?width="(\d+)" height="(\d+)" fill="#([0-9a-f]{6})"/>)re");
  int rects = 0;
  // Later rectangles overwrite earlier ones, so painting in document order reproduces what an SVG
  // viewer shows.
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), rect); m != std::sregex_iterator(); ++m, ++rects) {
    int x0 = (*m)[1].matched ? std::stoi((*m)[1]) : 0, y0 = (*m)[2].matched ? std::stoi((*m)[2]) : 0;
    int w = std::stoi((*m)[3]), h = std::stoi((*m)[4]);
    unsigned long c = std::stoul((*m)[5], nullptr, 16);
    std::array<uint8_t, 3> rgb{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) painted[static_cast<size_t>(y * 640 + x)] = rgb;
  }
  EXPECT_EQ(painted, Expected(fb));
  // Fewer than 200 rectangles means runs of equal pixels are merged across rows, not emitted row
  // by row.
  EXPECT_LT(rects, 200);  // the box is one rectangle, not a hundred rows
  // The text's &, < and > must come out escaped inside the text element.
  EXPECT_NE(svg.find(">A&amp;B &lt;1&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("width=\"640\" height=\"350\""), std::string::npos);
}

}  // namespace fin
