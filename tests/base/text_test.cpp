/*
 * Checks the fixed-width text helpers and WrapText's line breaking.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fin {
namespace {

TEST(Text, FixedWidthHelpers) {
  EXPECT_EQ(Pad("ab", 4), "ab  ");
  EXPECT_EQ(Pad("abcdef", 4), "abcd");
  EXPECT_EQ(RightAlign("ab", 4), "  ab");
  // On overflow RightAlign keeps the rightmost columns, where Pad keeps the leftmost.
  EXPECT_EQ(RightAlign("abcdef", 4), "cdef");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Upper("gr1"), "GR1");
  // Columns takes a 1-based start and a width, padding with blanks past the end: "abc" from column
  // 2 for 4 is "bc  ".
  EXPECT_EQ(Columns("abc", 2, 4), "bc  ");
  std::string s = "abc";
  // Writing at column 5 of a 3-character string first pads it with blanks up to column 4.
  SetColumns(s, 5, "xy");
  EXPECT_EQ(s, "abc xy");
  SetColumns(s, 1, "Z");
  EXPECT_EQ(s, "Zbc xy");
}

TEST(Text, WrapTextBreaksAtBlanksAndCutsOnlyAWordTooLong) {
  const struct {
    const char* text;
    size_t width;
    std::vector<std::string> rows;
  } cases[] = {
      {"fits as it is  ", 15, {"fits as it is  "}},
      {"one two three", 7, {"one two", "three"}},
      {"one two  three four", 8, {"one two", "three", "four"}},
      {"abcdefghij kl", 4, {"abcd", "efgh", "ij", "kl"}},
      {"a b", 1, {"a", "b"}},
  };
  // A break drops the blanks at it, and only a word wider than the line is cut, into pieces of the
  // full width.
  for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, c.width), c.rows) << c.text;
}

}  // namespace
}  // namespace fin
