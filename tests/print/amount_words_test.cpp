// The amount of a check in words and in figures.

#include "print/amount_words.h"

#include <gtest/gtest.h>

namespace fin {
namespace {

// One row of the table: the amount passed in and the two parts expected back, the millions text
// and the rest of the wording.
struct WordsCase {
  double amount;
  const char* millions;
  const char* words;
};

// Below a million the millions part stays empty. At a million or more it ends in a blank, and the
// rest may begin directly with AND, as for 1000000. Where the tens stand alone before THOUSAND
// (20000, 1050000.01), the expected wording holds two blanks.
TEST(AmountInWords, Table) {
  const WordsCase cases[] = {
      {0, "", "ZERO AND 00/100"},
      {0.05, "", "ZERO AND 05/100"},
      {0.5, "", "ZERO AND 50/100"},
      {0.999, "", "ONE AND 00/100"},  // rounded as the money text rounds it
      {15, "", "FIFTEEN AND 00/100"},
      {19, "", "NINETEEN AND 00/100"},
      {20, "", "TWENTY AND 00/100"},
      {100, "", "ONE HUNDRED AND 00/100"},
      {110, "", "ONE HUNDRED TEN AND 00/100"},
      {1005.20, "", "ONE THOUSAND FIVE AND 20/100"},
      {1234.56, "", "ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100"},
      {15000, "", "FIFTEEN THOUSAND AND 00/100"},
      {19019.19, "", "NINETEEN THOUSAND NINETEEN AND 19/100"},
      {20000, "", "TWENTY  THOUSAND AND 00/100"},
      {21000, "", "TWENTY ONE THOUSAND AND 00/100"},
      {100000, "", "ONE HUNDRED THOUSAND AND 00/100"},
      {105000, "", "ONE HUNDRED FIVE THOUSAND AND 00/100"},
      {110000, "", "ONE HUNDRED TEN THOUSAND AND 00/100"},
      {1000000, "ONE MILLION ", "AND 00/100"},
      {1050000.01, "ONE MILLION ", "FIFTY  THOUSAND AND 01/100"},
      {2000300, "TWO MILLION ", "THREE HUNDRED AND 00/100"},
      {9999999.99, "NINE MILLION ", "NINE HUNDRED NINETY NINE THOUSAND NINE HUNDRED NINETY NINE AND 99/100"},
      // Money texts stop at 9999999.99, and so does the check.
      {25000000, "NINE MILLION ", "NINE HUNDRED NINETY NINE THOUSAND NINE HUNDRED NINETY NINE AND 99/100"},
      // No check is written for less than nothing: the size counts.
      {-25.5, "", "TWENTY FIVE AND 50/100"},
  };
  // Streaming the amount after each check names the row that failed.
  for (const WordsCase& c : cases) {
    AmountWordsText w = AmountInWords(c.amount);
    EXPECT_EQ(w.millions, c.millions) << c.amount;
    EXPECT_EQ(w.words, c.words) << c.amount;
  }
}

// Each cent from 0 to 99 is added to 7 as a floating value, e.g. 7 + 5/100 must read SEVEN AND
// 05/100. ASSERT stops at the first cent whose sum rounds to the wrong figure.
TEST(AmountInWords, CentsAreAlwaysTwoDigitsOverHundred) {
  for (int cents = 0; cents < 100; ++cents) {
    std::string words = AmountInWords(7 + cents / 100.0).words;
    std::string expected = (cents < 10 ? "0" : "") + std::to_string(cents) + "/100";
    ASSERT_EQ(words, "SEVEN AND " + expected) << cents;
  }
}

// FigureText gives zero, and anything that rounds to zero such as 0.004, as "0.00" with no leading
// blank. Every other amount gets one leading blank. 9999999.995 stays at 9999999.99 instead of
// rounding up to eight integer digits.
TEST(FigureText, Table) {
  EXPECT_EQ(FigureText(0), "0.00");
  EXPECT_EQ(FigureText(0.004), "0.00");
  EXPECT_EQ(FigureText(0.05), " 0.05");
  EXPECT_EQ(FigureText(123.45), " 123.45");
  EXPECT_EQ(FigureText(1000000), " 1000000.00");
  EXPECT_EQ(FigureText(9999999.995), " 9999999.99");
}

}  // namespace
}  // namespace fin
