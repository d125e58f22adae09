/*
 * Checks that Framebuffer honours mode and custom geometry, clips to a viewport, maps world
 * coordinates with y growing upwards, flood-fills with a tile pattern, clips the text grid, and
 * renders text into pixels through the mode's font cell. Small builds a custom geometry so whole
 * pictures stay readable. Picture turns the pixels into rows of hex digits, so a whole screen
 * compares as one string. Each test drives the framebuffer only through its public calls and reads
 * back Pixel, TextAt, OnLine or InTextCell.
 */
#include "platform/framebuffer.h"

#include <gtest/gtest.h>

#include "platform/bitmap_font.h"
#include "support/glyph_reader.h"

namespace fin {

namespace {

Framebuffer Small(int w, int h, int colours = 16) {
  Framebuffer fb;
  // The 4 and 2 give a text grid of 4 columns and 2 rows, as TextIsCutAtTheRowsEnd shows on an 8
  // by 8 picture.
  EXPECT_TRUE(fb.SetGeometry({99, w, h, 4, 2, colours}));
  return fb;
}

// The picture as rows of hexadecimal attribute digits.
std::string Picture(const Framebuffer& fb) {
  std::string s;
  for (int y = 0; y < fb.Height(); ++y) {
    // Masking with 15 keeps one hex digit per pixel, so a stored attribute above 15 would show as
    // its low four bits.
    for (int x = 0; x < fb.Width(); ++x) s += "0123456789ABCDEF"[fb.Pixel(x, y) & 15];
    s += "\n";
  }
  return s;
}

}  // namespace

TEST(Framebuffer, ModesHaveTheirGeometryAndUnknownModesAreRefused) {
  Framebuffer fb;
  ASSERT_TRUE(fb.SetMode(12));
  EXPECT_EQ(fb.Width(), 640);
  EXPECT_EQ(fb.Height(), 480);
  EXPECT_EQ(fb.TextRows(), 30);
  ASSERT_TRUE(fb.SetMode(1));
  EXPECT_EQ(fb.TextColumns(), 40);
  EXPECT_EQ(fb.Colours(), 4);
  // A refused mode leaves the previous mode and geometry in place.
  EXPECT_FALSE(fb.SetMode(4));
  EXPECT_EQ(fb.Mode(), 1);  // unchanged
  EXPECT_FALSE(fb.SetGeometry({99, 0, 10, 1, 1, 2}));
}

TEST(Framebuffer, ViewportFillsFramesAndClips) {
  Framebuffer fb = Small(8, 6);
  // The expected picture shows the viewport covering columns 2 to 5 and rows 1 to 3 inclusive,
  // with a one-pixel frame in attribute 14 drawn just outside it.
  fb.SetViewport({2, 1, 5, 3}, 5, 14);
  fb.FillBox(-10, -10, 100, 100, 9);  // pixels from the viewport's corner, cut at its edges
  EXPECT_EQ(Picture(fb),
            "0EEEEEE0\n"
            "0E9999E0\n"
            "0E9999E0\n"
            "0E9999E0\n"
            "0EEEEEE0\n"
            "00000000\n");
}

TEST(Framebuffer, WorldCoordinatesGrowUpwards) {
  Framebuffer fb = Small(5, 5);
  // With bottom 0 and top 4, world y 0 lands on pixel row 4 and world y 4 on pixel row 0, so the
  // box at the world origin fills the bottom left 2 by 2 corner.
  fb.SetWorld(0, 0, 4, 4);
  fb.FillBox(0, 0, 1, 1, 3);  // the lower left corner
  fb.Line(0, 4, 4, 4, 2);     // the top row
  EXPECT_EQ(Picture(fb),
            "22222\n"
            "00000\n"
            "00000\n"
            "33000\n"
            "33000\n");
  // A world whose y runs downwards (top 0, bottom 4).
  fb.SetWorld(0, 4, 4, 0);
  // With top 0 and bottom 4 the world maps one to one onto pixel rows.
  EXPECT_EQ(fb.PixelY(0), 0);
  EXPECT_EQ(fb.PixelY(4), 4);
}

TEST(Framebuffer, PaintFillsInsideTheBorderWithTheTile) {
  Framebuffer fb = Small(8, 6, 2);
  fb.Box(1, 1, 6, 4, 1);
  // Tile rows alternate with y: row 2 uses 0xAA and row 3 uses 0x55, and within a row the set bits
  // count from the high bit, so x 2 and 4 are drawn on row 2 but x 3 and 5 on row 3.
  fb.Paint(3, 2, {0xAA, 0x55}, 1);
  EXPECT_EQ(Picture(fb),
            "00000000\n"
            "01111110\n"
            "01101010\n"
            "01010110\n"
            "01111110\n"
            "00000000\n");
  // Started on the border, nothing is painted; attributes above the highest draw in it.
  Framebuffer other = Small(4, 4, 2);
  // Attribute 7 in this two-colour geometry is read back as 1.
  other.Box(0, 0, 3, 3, 7);
  other.Paint(0, 0, {0xFF}, 1);
  EXPECT_EQ(Picture(other), "1111\n1001\n1001\n1111\n");
}

TEST(Framebuffer, TextIsCutAtTheRowsEnd) {
  Framebuffer fb = Small(8, 8);
  // PrintText takes row then column, both counted from 1.
  fb.PrintText(2, 3, "ABC");
  EXPECT_EQ(fb.TextAt(2, 3).ch, 'A');
  EXPECT_EQ(fb.TextAt(2, 4).ch, 'B');
  // Text printed without a colour gets 15.
  EXPECT_EQ(fb.TextAt(2, 4).colour, 15);
  EXPECT_EQ(fb.TextAt(2, 5).ch, 0);  // beyond the 4 columns
  fb.PrintText(3, 1, "X");           // no third row
  EXPECT_EQ(fb.TextAt(3, 1).ch, 0);
}

TEST(Framebuffer, TextIsDrawnIntoThePixelsInTheModesCharacterCells) {
  const struct {
    int mode, cellWidth, cellHeight;
  } cases[] = {{1, 8, 8}, {2, 8, 8}, {9, 8, 14}, {10, 8, 14}, {12, 8, 16}, {3, 9, 14}};
  for (const auto& c : cases) {
    Framebuffer fb;
    ASSERT_TRUE(fb.SetMode(c.mode));
    EXPECT_EQ(fb.CellWidth(), c.cellWidth) << c.mode;
    EXPECT_EQ(fb.CellHeight(), c.cellHeight) << c.mode;
    // Filling the screen with 1 first shows that printing clears the whole cell to 0, not only the
    // glyph's dots.
    fb.FillBox(0, 0, fb.Width() - 1, fb.Height() - 1, 1);
    fb.Line(0, 2 * c.cellHeight, fb.Width() - 1, 2 * c.cellHeight, 1);  // through text row 3
    fb.PrintText(3, 5, "Ag7", fb.TextColour());
    // The cell's pixels: the glyph in the text colour on attribute 0.
    const BitmapFont font = FontForCellHeight(c.cellHeight);
    // Row 3 column 5 starts two cell heights down and four cell widths across, because text rows
    // and columns count from 1.
    const int x0 = 4 * c.cellWidth, y0 = 2 * c.cellHeight;
    int mismatches = 0;
    for (int y = 0; y < c.cellHeight; ++y)
      for (int x = 0; x < c.cellWidth; ++x) {
        int expected = font.Bit('A', x, y) ? fb.TextColour() : 0;
        if (fb.Pixel(x0 + x, y0 + y) != expected) ++mismatches;
      }
    EXPECT_EQ(mismatches, 0) << c.mode;
    // The line drawn through row 3 was overwritten by the cell, so OnLine is false inside it but
    // still true at x 0, left of the text.
    EXPECT_FALSE(fb.OnLine(x0, y0));  // the line under the text is gone there
    EXPECT_TRUE(fb.OnLine(0, y0));
    // The three characters span exactly three cells; the first pixel after them is outside.
    EXPECT_TRUE(fb.InTextCell(x0 + 3 * c.cellWidth - 1, y0));
    EXPECT_FALSE(fb.InTextCell(x0 + 3 * c.cellWidth, y0));
    // ReadTextCells recognises glyphs from the pixels in the text colour alone, so grid index 2 is
    // text row 3 and offset 4 is column 5.
    std::vector<std::string> grid = testing::ReadTextCells(
        [&](int x, int y) { return fb.Pixel(x, y) == fb.TextColour(); }, fb.Width(), fb.Height(), fb.TextColumns(),
        fb.TextRows());
    EXPECT_EQ(grid[2].substr(4, 3), "Ag7") << c.mode;
  }
}

}  // namespace fin
