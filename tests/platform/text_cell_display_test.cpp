#include "platform/text_cell_display.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace fin {

TEST(TextCellDisplay, HalfBlocksCarryTheUpperAndLowerPixelsColours) {
  HeadlessPlatform h;
  Framebuffer fb;
  ASSERT_TRUE(fb.SetMode(12));  // 640 x 480: a cell is 8 x 19.2 pixels, two halves of 9.6
  fb.FillBox(0, 0, 7, 9, 4);    // the upper half of cell (1, 1) red
  fb.FillBox(8, 0, 15, 19, 1);  // all of cell (1, 2) blue
  fb.PrintText(30, 80, "X", 14);
  RenderFramebuffer(fb, h.platform().console.Screen());
  EXPECT_EQ(h.At(1, 1), (Cell{kUpperHalfBlock, 4, 0}));
  EXPECT_EQ(h.At(1, 2), (Cell{kFullBlock, 1, 1}));
  EXPECT_EQ(h.At(25, 80), (Cell{'X', 14, 0}));  // text row 30 of 30 on the last row
  EXPECT_EQ(h.Row(1).substr(0, 9), "▀██");
}

TEST(TextCellDisplay, FortyColumnTextTakesEveryOtherCellAndColoursStayReadable) {
  HeadlessPlatform h;
  Framebuffer fb;
  ASSERT_TRUE(fb.SetMode(7));
  fb.FillBox(0, 0, 319, 199, 15);
  fb.PrintText(1, 2, "AB", 0);  // black on the cells' black would not show
  RenderFramebuffer(fb, h.platform().console.Screen());
  EXPECT_EQ(h.At(1, 3).ch, 'A');
  EXPECT_EQ(h.At(1, 5).ch, 'B');
  EXPECT_EQ(h.At(1, 3).bg, 0);  // a printed character's cell is cleared
  EXPECT_EQ(h.At(1, 3).fg, 15);
  EXPECT_EQ(h.At(1, 4).ch, kFullBlock);  // its second cell: the cleared pixels
  EXPECT_EQ(h.At(1, 4).fg, 0);
  EXPECT_EQ(h.At(1, 7).fg, 15);  // beyond the text, the white picture
}

TEST(TextCellDisplay, PaletteColoursShowAsTheNearestTextColour) {
  EXPECT_EQ(NearestTextColour(0x2A0000), 1);   // blue 42
  EXPECT_EQ(NearestTextColour(0x3F3F3F), 15);
  EXPECT_EQ(NearestTextColour(0x00002A), 4);   // red 42
  EXPECT_EQ(NearestTextColour(0x2F2408), 3);   // the high-resolution MCGA foreground
}

}  // namespace fin
