// The check's preview rows and printed page.

#include "print/check_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"

namespace fin {
namespace {

// A run of n blanks, for building expected lines column by column.
std::string B(size_t n) { return std::string(n, ' '); }

// Splits printer bytes at each CR LF. The check on start fails if any bytes trail the last CR LF.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(bytes.substr(start, at - start));
  EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
  return lines;
}

// A check face with a fixed date and a payee of four 30-column lines, the last all blank. The
// number defaults to "0124".
CheckFace Face(double amount, std::string number = "0124") {
  CheckFace c;
  c.checkNumber = std::move(number);
  c.date = "04-15-26";
  c.amount = amount;
  c.payee = {Pad("Power Company", 30), Pad("12 Main Street", 30), Pad("Springfield", 30), B(30)};
  return c;
}

// The expected page is 42 lines. In order: 2 empty, the stub line, 3 lines of 25 blanks, the
// figure, 13 empty, the date, 4 empty, the starred amount, 2 empty, the wording, 2 empty, 4 payee
// lines and 7 empty.
TEST(CheckPrintout, ByteForByte) {
  std::vector<std::string> e;
  e.insert(e.end(), 2, "");
  e.push_back("0124   04-15-26" + B(10) + Pad("Power Company", 30));
  e.insert(e.end(), 3, B(25));
  // The figure is right-aligned in 11 columns after 55 blanks, so it ends at column 66.
  e.push_back(B(55) + "    1234.56");
  e.insert(e.end(), 13, "");
  e.push_back(B(70) + "04-15-26");
  e.insert(e.end(), 4, "");
  // Four stars come before the figures, as also seen for 0.00 and 1000000.00.
  e.push_back(B(60) + "****1234.56");
  e.insert(e.end(), 2, "");
  const std::string words = "ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100";
  // The 47-character wording is followed by a blank and 63 - 47 = 16 stars. With the 5-blank
  // indent and " Dollars", the line is 5 + 47 + 1 + 16 + 8 = 77 columns, which the last check
  // confirms for index 28.
  e.push_back(B(5) + words + " " + std::string(63 - words.size(), '*') + " Dollars");
  e.insert(e.end(), 2, "");
  e.push_back(B(5) + Pad("Power Company", 30));
  e.push_back(B(5) + Pad("12 Main Street", 30));
  e.push_back(B(5) + Pad("Springfield", 30));
  e.push_back(B(5) + B(30));
  e.insert(e.end(), 7, "");
  std::string expected;
  for (const std::string& line : e) expected += line + "\r\n";

  EXPECT_EQ(CheckPrintout(Face(1234.56)), expected);
  ASSERT_EQ(e.size(), 42u);
  EXPECT_EQ(e[28].size(), 77u);
}

// A two-digit number is right-aligned in four columns ("  12") before the three blanks. Index 25
// is the starred amount and index 28 the wording.
TEST(CheckPrintout, ZeroAndShortCheckNumbers) {
  std::vector<std::string> lines = Lines(CheckPrintout(Face(0, "12")));
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[2].substr(0, 7), "  12   ");
  EXPECT_EQ(lines[25], B(60) + "****0.00");
  EXPECT_EQ(lines[28].substr(0, 20), B(5) + "ZERO AND 00/100");
  // A longer number only moves the rest of the line along.
  EXPECT_EQ(Lines(CheckPrintout(Face(1, "123456")))[2].substr(0, 17), "123456   04-15-26");
}

TEST(CheckPrintout, MillionsTakeTheirOwnLine) {
  std::vector<std::string> lines = Lines(CheckPrintout(Face(1000000)));
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[25], B(60) + "****1000000.00");
  EXPECT_EQ(lines[28], B(5) + "ONE MILLION ");
  EXPECT_EQ(lines[29], B(5) + "AND 00/100 " + std::string(53, '*') + " Dollars");
  EXPECT_EQ(lines[32], B(5) + Pad("Power Company", 30));
}

// Wording too long for one line of 80 columns is broken at a blank; nothing
// of it is lost, and no line of any check runs past 80 columns.
TEST(CheckPrintout, LongWordingStaysWithinTheLine) {
  // Hand-picked long wordings, then 3000 repeatable amounts. These come from a fixed-seed linear
  // congruential sequence, are capped at 9999999.99 and are divided by 1 to 128, so small amounts
  // are covered too.
  std::vector<double> amounts{777777.77, 373373.73, 7777777.77, 9999999.99, 1777777.77, 123456.78, 1.0};
  // And a spread of amounts of every size.
  unsigned seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    amounts.push_back(static_cast<double>(seed % 1000000000u) / 100.0 / static_cast<double>(1u << (i % 8)));
  }
  for (double amount : amounts) {
    std::vector<std::string> lines = Lines(CheckPrintout(Face(amount)));
    AmountWordsText w = AmountInWords(amount);
    // 66 is the widest wording that still fits one line: 5 + 66 + 1 + 8 = 80 columns.
    const bool oneLine = w.millions.empty() && w.words.size() <= 66;
    EXPECT_EQ(lines.size(), oneLine ? 42u : 43u) << amount;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << amount << ": " << line;
    std::string printed;
    // The wording lines run from index 28 to just before the last 13 lines. Those 13 are 2 empty
    // lines, 4 payee lines and 7 empty lines.
    for (size_t i = 28; i < lines.size() - 13; ++i) printed += Trim(lines[i]) + " ";
    const std::string last = lines[lines.size() - 14];
    EXPECT_EQ(last.substr(last.size() - 8), " Dollars") << amount;
    std::string all = w.millions + w.words;
    std::string squeezed;
    for (char c : all)
      if (c != ' ') squeezed += c;
    std::string printedSqueezed;
    for (char c : printed)
      if (c != ' ' && c != '*') printedSqueezed += c;
    // Squeezing out blanks and stars ignores where lines break and how many stars fill them. It
    // still requires every word, in order, exactly once.
    EXPECT_EQ(printedSqueezed, squeezed + "Dollars") << amount;
  }
}

// 777777.77 breaks at the last blank before "77/100". The second line is 5 + 6 + 1 + 57 + 8 = 77
// columns.
TEST(CheckPrintout, TheLongestWordingBelowAMillionBreaksInTwo) {
  std::vector<std::string> lines = Lines(CheckPrintout(Face(777777.77)));
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[28], B(5) + "SEVEN HUNDRED SEVENTY SEVEN THOUSAND SEVEN HUNDRED SEVENTY SEVEN AND");
  EXPECT_EQ(lines[29], B(5) + "77/100 " + std::string(63 - 6, '*') + " Dollars");
}

// The owner lines are padded to 24 columns after 4 blanks. "No. 0124" starts 30 blanks later, and
// the date is 6 columns closer so both end at the same column. The wording is star-filled to 53
// columns, e.g. 47 + 6. Values are empty on the first six rows; the payee lines fill rows 6 to 9
// beside the blank labels.
TEST(CheckPreview, RowsOfTheForm) {
  std::array<std::string, 4> owner = {"Pat Smith", "1 Elm Road", "Shelbyville", ""};
  CheckPreviewForm f = CheckPreview(owner, Face(1234.56));
  const std::string words = "ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100";
  std::vector<std::string> labels{
      B(4) + Pad("Pat Smith", 24) + B(30) + "No. 0124",
      B(4) + Pad("1 Elm Road", 24) + B(24) + "04-15-26",
      B(4) + Pad("Shelbyville", 24),
      B(4) + B(24),
      "PAY : " + words + std::string(53 - words.size(), '*') + " Dollars",
      "TO THE",
      "ORDER OF :",
      B(10),
      B(10),
      B(9)};
  EXPECT_EQ(f.labels, labels);
  ASSERT_EQ(f.values.size(), 10u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(f.values[i], "") << i;
  EXPECT_EQ(f.firstPayeeRow, 6u);
  EXPECT_EQ(f.values[6], Pad("Power Company", 30));
  EXPECT_EQ(f.values[9], B(30));
}

// With a million, the millions text and the rest join with a single blank into 22 characters,
// followed by 31 stars. Longer wordings take an eleventh row, so the payee starts at row 7 and "
// Dollars" ends row 5. Label plus value never exceeds 76 columns.
TEST(CheckPreview, MillionsAndLongWordingFitTheWindow) {
  std::array<std::string, 4> owner;
  CheckPreviewForm million = CheckPreview(owner, Face(1000000));
  EXPECT_EQ(million.labels[4], "PAY : ONE MILLION AND 00/100" + std::string(53 - 22, '*') + " Dollars");
  for (double amount : {777777.77, 7777777.77, 9999999.99, 123456.78, 3373373.73}) {
    CheckPreviewForm f = CheckPreview(owner, Face(amount));
    EXPECT_EQ(f.labels.size(), 11u) << amount;
    EXPECT_EQ(f.firstPayeeRow, 7u);
    for (size_t i = 0; i < f.labels.size(); ++i) EXPECT_LE(f.labels[i].size() + f.values[i].size(), 76u) << amount;
    EXPECT_EQ(f.labels[5].substr(f.labels[5].size() - 8), " Dollars");
  }
}

// Only the year is shortened, to its last two digits.
TEST(CheckDate, TwoDigitYear) { EXPECT_EQ(CheckDate("04-15-2026"), "04-15-26"); }

TEST(FindPayeeEntry, FirstTenLettersInAnyCase) {
  LedgerState st;
  auto add = [&st](const std::string& name) {
    ++st.MailingCount;
    st.MailingEntries[st.MailingCount][1] = Pad(name, 30);
    for (int i = 2; i <= 4; ++i) st.MailingEntries[st.MailingCount][i] = B(30);
  };
  add("");
  add("Springfield Power Co");
  add("SPRINGFIELD POWER AND LIGHT");
  EXPECT_EQ(FindPayeeEntry(st, "springfield power"), 2);
  EXPECT_EQ(FindPayeeEntry(st, "  Springfield Gas"), 0);  // the ten characters include the blanks
  EXPECT_EQ(FindPayeeEntry(st, "Springfiel"), 2);
  EXPECT_EQ(FindPayeeEntry(st, "Shelbyville"), 0);
  // A payee without a name is not matched with an entry without one.
  EXPECT_EQ(FindPayeeEntry(st, B(24)), 0);
}

}  // namespace
}  // namespace fin
