#include "base/text.h"

#include <gtest/gtest.h>

namespace fin {
namespace {

TEST(Text, FixedWidthHelpers) {
  EXPECT_EQ(Pad("ab", 4), "ab  ");
  EXPECT_EQ(Pad("abcdef", 4), "abcd");
  EXPECT_EQ(RightAlign("ab", 4), "  ab");
  EXPECT_EQ(RightAlign("abcdef", 4), "cdef");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Upper("gr1"), "GR1");
  EXPECT_EQ(Columns("abc", 2, 4), "bc  ");
  std::string s = "abc";
  SetColumns(s, 5, "xy");
  EXPECT_EQ(s, "abc xy");
  SetColumns(s, 1, "Z");
  EXPECT_EQ(s, "Zbc xy");
}

}  // namespace
}  // namespace fin
