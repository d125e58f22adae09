/*
 * Checks AccumulationLines, a schedule that grows an initial value at a yearly rate while adding a
 * deposit each year, with the figures for each year in fixed columns. Also checks
 * AccumulationYears, which reads the number of years from a field.
 */
#include "calc/accumulation.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace fin {
namespace {

// The three amounts of a schedule line.
struct Amounts {
  std::string initial, deposits, total;
};
// The three figures are 11-column money fields starting at columns 25, 42 and 59, with six blanks
// between them.
Amounts Of(const std::string& line) {
  return {Trim(Columns(line, 25, 11)), Trim(Columns(line, 42, 11)), Trim(Columns(line, 59, 11))};
}

TEST(Accumulation, WorkedExample) {
  std::vector<std::string> lines = AccumulationLines(1000, 10, 3, 100);
  ASSERT_EQ(lines.size(), 4u);
  const std::string gap(6, ' ');
  EXPECT_EQ(lines[0], " Initial Value   " + std::string(7, ' ') + "    1000.00" + gap + "       0.00" + gap + "    1000.00");
  EXPECT_EQ(lines[1], " Value after year" + std::string(" 1  ") + "   " + "    1100.00" + gap + "     100.00" + gap +
                          "    1200.00");
  struct Row {
    const char* initial;
    const char* deposits;
    const char* total;
  } rows[] = {{"1100.00", "100.00", "1200.00"}, {"1210.00", "210.00", "1420.00"}, {"1331.00", "331.00", "1662.00"}};
  for (int k = 1; k <= 3; ++k) {
    Amounts a = Of(lines[static_cast<size_t>(k)]);
    EXPECT_EQ(a.initial, rows[k - 1].initial) << k;
    EXPECT_EQ(a.deposits, rows[k - 1].deposits) << k;
    EXPECT_EQ(a.total, rows[k - 1].total) << k;
  }
}

TEST(Accumulation, YearNumbersTakeFourColumns) {
  std::vector<std::string> lines = AccumulationLines(1, 0, 100, 0);
  // The year number takes four columns, so the amounts stay aligned from year 1 to year 100.
  EXPECT_EQ(lines[10].substr(0, 24), " Value after year 10    ");
  EXPECT_EQ(lines[100].substr(0, 24), " Value after year 100   ");
}

TEST(Accumulation, RateZeroAddsTheDepositsOnly) {
  // At rate 0, four deposits of 250 make 1000 and the initial 500 stays as it is.
  std::vector<std::string> lines = AccumulationLines(500, 0, 4, 250);
  Amounts a = Of(lines[4]);
  EXPECT_EQ(a.initial, "500.00");
  EXPECT_EQ(a.deposits, "1000.00");
  EXPECT_EQ(a.total, "1500.00");
}

TEST(Accumulation, NoYearsGiveTheFirstLineOnly) {
  EXPECT_EQ(AccumulationLines(1000, 5, 0, 100).size(), 1u);
  // Zero or negative years give the starting line alone.
  EXPECT_EQ(AccumulationLines(1000, 5, -3, 100).size(), 1u);
}

TEST(Accumulation, DepositsAgreeWithTheClosedForm) {
  // After year k the deposits are worth A((1+r)^k - 1)/r.
  std::vector<std::string> lines = AccumulationLines(0, 7.5, 30, 1200);
  // 1200 × (1.075³⁰ − 1) / 0.075 = 124079.28.
  EXPECT_EQ(Of(lines[30]).deposits, "124079.28");
}

TEST(Accumulation, NumberOfYears) {
  struct Case {
    const char* text;
    bool fits;
    int years;
  } cases[] = {{"  3", true, 3},    {"2.5", true, 2},  {"3.5", true, 4},   {"  0", true, 0}, {" -5", true, 0},
               {"384", true, 384},  {"385", false, 0}, {"1e9", false, 0}, {"   ", true, 0}};
  // Fractions round to the nearest whole year with halves to the even one (2.5 gives 2, 3.5 gives
  // 4). Negative and blank fields give 0, and anything above 384 years does not fit.
  for (const Case& c : cases) {
    // Starting from -1 shows whether the call wrote the years; they are checked only when the text
    // fits.
    int years = -1;
    EXPECT_EQ(AccumulationYears(c.text, years), c.fits) << c.text;
    if (c.fits) {
      EXPECT_EQ(years, c.years) << c.text;
    }
  }
}

}  // namespace
}  // namespace fin
