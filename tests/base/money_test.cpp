/*
 * Checks the money helpers. FormatMoney gives an 11-column field that clamps what it cannot hold.
 * ParseNumber reads as much of a text as forms a number, and ParseFieldNumber accepts a whole
 * field or nothing. NumberText keeps a sign column, and MoneyColumn shows a marker instead of
 * clamping.
 */
#include "base/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace fin {
namespace {

struct MoneyCase {
  double amount;
  const char* text;
};

TEST(FormatMoney, ExamplesAndRoundingRules) {
  // Rounding is to cents. Negative results that round to zero, such as -0.004, show no sign.
  // Magnitudes beyond 9999999.99, including the infinities, clamp to that figure with their sign.
  // NaN shows 0.00.
  const MoneyCase cases[] = {
      {0, "       0.00"},         {1234.5, "    1234.50"},  {-0.5, "      -0.50"},
      {0.999, "       1.00"},     {12345678, " 9999999.99"}, {-12.34, "     -12.34"},
      {100, "     100.00"},       {0.125, "       0.12"},   {0.135, "       0.14"},
      {1.005, "       1.01"},     {-1.005, "      -1.00"},  {0.494995, "       0.50"},
      {2.0049, "       2.00"},    {9999999.994, " 9999999.99"}, {9999999.996, " 9999999.99"},
      {-0.004, "       0.00"},    {-9999999.99, "-9999999.99"}, {-1e12, "-9999999.99"},
      {-0.999, "      -1.00"},    {0.01, "       0.01"},   {-0.05, "      -0.05"},
      {std::numeric_limits<double>::infinity(), " 9999999.99"},
      {-std::numeric_limits<double>::infinity(), "-9999999.99"},
      {std::nan(""), "       0.00"},
  };
  for (const auto& c : cases) {
    std::string t = FormatMoney(c.amount);
    EXPECT_EQ(t, c.text) << "amount " << c.amount;
    // Every result is exactly 11 characters, whatever the amount.
    EXPECT_EQ(t.size(), 11u);
  }
}

TEST(ParseNumber, ReadsAsFarAsTheNumberGoes) {
  // Reading stops at the first character that cannot continue the number. Commas between digit
  // groups and blanks inside digits are skipped, and 'd' works like 'E' as an exponent. A text
  // with no digits, or a value that overflows such as 1e999999, reads as 0.
  const std::vector<std::pair<const char*, double>> cases = {
      {" 12 ", 12},  {"1 234", 1234}, {"1,234", 1234}, {"12.5x", 12.5}, {"", 0},     {"abc", 0},
      {"1,234.56", 1234.56}, {"1,234,567", 1234567}, {"12,", 12}, {",5", 0}, {"1.5,5", 1.5},
      {"-7.25", -7.25}, {"1E3", 1000}, {"2d2", 200}, {"1.5.5", 1.5}, {"\t-\n3", -3}, {"+.5", 0.5},
      {"1e", 1},     {"1e999999", 0}, {"-", 0},      {"    1234.50", 1234.5},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ParseNumber(text), value) << '"' << text << '"';
}

// Blanks may surround the number, commas must split the integer part into groups of three, and a
// lone point on either side of the digits is allowed.
TEST(ParseFieldNumber, NumbersWithBlanksAroundAndThousandsCommas) {
  const std::vector<std::pair<const char*, double>> cases = {
      {"950        ", 950},  {"    1234.50", 1234.5}, {"1,234.56   ", 1234.56}, {"1,234,567", 1234567},
      {"-12.34", -12.34},    {"+5", 5},               {".5", 0.5},             {"5.", 5},
      {"           ", 0},    {"", 0},                 {"0", 0},                {"999,999.99", 999999.99},
  };
  for (const auto& [text, value] : cases) {
    std::optional<double> v = ParseFieldNumber(text);
    ASSERT_TRUE(v.has_value()) << '"' << text << '"';
    EXPECT_DOUBLE_EQ(*v, value) << '"' << text << '"';
    // Every text the strict reader accepts gives the same value through the lenient one.
    EXPECT_DOUBLE_EQ(ParseNumber(text), value) << "the lenient reader agrees on \"" << text << '"';
  }
}

TEST(ParseFieldNumber, AnythingElseIsNoNumber) {
  // Refused: letters or symbols, a second point, signs anywhere but first and directly before the
  // number, blanks inside, comma groups not of three digits, exponents, a bare sign or point, and
  // overflow.
  for (const char* text : {"12a", "abc", "1.2.3", "12-5", "1+", "- 5", "1 234", "1,23", "12,3456", ",123", "1,,234",
                           "1,234,56", "1.234,56", "1E3", "2d2", "-", ".", "+.", "$12", "12%", "1e999999"})
    EXPECT_FALSE(ParseFieldNumber(text).has_value()) << '"' << text << '"';
}

TEST(NumberText, LeadingBlankForZeroAndPositive) {
  EXPECT_EQ(NumberText(5LL), " 5");
  EXPECT_EQ(NumberText(-5LL), "-5");
  // Zero and positive numbers get a blank where the minus sign would go, and negative zero counts
  // as zero.
  EXPECT_EQ(NumberText(0LL), " 0");
  EXPECT_EQ(NumberText(-0.0), " 0");
  EXPECT_EQ(NumberText(1234.0), " 1234");
}

// A report column shows a figure it cannot hold as a marker of its width,
// never as a clamped (wrong) figure.
TEST(MoneyColumn, AFigureTooLargeForTheColumnShowsTheMarker) {
  // 9999999.994 rounds to 9999999.99 and fits, but 9999999.996 rounds up to 10000000.00 and gets
  // the marker, a blank then ten stars, for either sign.
  const MoneyCase cases[] = {
      {9999999.99, " 9999999.99"},  {-9999999.99, "-9999999.99"}, {9999999.994, " 9999999.99"},
      {-19999999.98, " **********"}, {10000000, " **********"},   {9999999.996, " **********"},
      {std::numeric_limits<double>::infinity(), " **********"},  {-12.34, "     -12.34"},
  };
  for (const auto& c : cases) {
    std::string t = MoneyColumn(c.amount);
    EXPECT_EQ(t, c.text) << "amount " << c.amount;
    EXPECT_EQ(t.size(), 11u);
  }
}

}  // namespace
}  // namespace fin
