/*
 * Tests for reading tax tables from text and choosing one for a tax year. Shipped and fixture
 * files are read from the source tree and their parsed years, deductions and brackets are checked,
 * including base taxes derived from the rates. Two formats are accepted: the older positional
 * four-bracket layout and the "Year, ..." tax-year blocks, and both must give the same 1990
 * figures. Malformed text must raise TaxTableError with a specific code and, where one is given,
 * an exact message. TableForYear and TableUsedText are checked together, and LoadTaxTables is
 * checked against a missing file and then a written one.
 */
#include "calc/tax_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "store/file_problems.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

std::string SourceFile(const std::string& name) {
  // Opened in binary so the CRLF line ends reach the parser unchanged; a file that cannot be
  // opened gives an empty string.
  std::ifstream in(std::string(FINORAMA_SOURCE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The table the program ships, and the four-bracket 1990 table it shipped before.
std::string Shipped() { return SourceFile("share/TAX.TBL"); }
std::string Old1990() { return SourceFile("tests/support/TAX1990.TBL"); }

TEST(TaxTable, TheShippedTableHoldsTheYears2026And1990) {
  std::vector<TaxTable> tables = ReadTaxTables(Shipped());
  ASSERT_EQ(tables.size(), 2u);
  // Index 1 is the second table in the file; index 0 holds the 1990 block (checked in the next
  // test).
  const TaxTable& t = tables[1];
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.name, "2026 Federal Tax Rate Schedules");
  EXPECT_DOUBLE_EQ(t.exemptionAmount, 0);
  // Indexed by filing status 1 to 5, with slot 0 unused; married filing separately equals single,
  // and status 5 equals joint.
  const double deductions[] = {0, 16100, 32200, 16100, 24150, 32200};
  for (int s = 1; s <= 5; ++s) EXPECT_DOUBLE_EQ(t.standardDeduction[static_cast<size_t>(s)], deductions[s]) << s;
  // Only statuses 1 to 4 carry schedules; status 5 borrows one, as the check below shows.
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(t.schedules[static_cast<size_t>(s)].size(), 7u) << s;
  const TaxBracket& top = t.schedules[3].back();  // married filing separately
  EXPECT_DOUBLE_EQ(top.rate, 0.37);
  EXPECT_DOUBLE_EQ(top.threshold, 384350);
  // 1,240 + 4,560 + 12,166 + 23,058 + 17,424 up to 256,225, then 35 % of 128,125.
  EXPECT_NEAR(top.baseTax, 103291.75, 1e-6);
  // Comparing addresses proves ScheduleOf returns the joint schedule itself, not a copy of it.
  EXPECT_EQ(&ScheduleOf(t, 5), &t.schedules[2]);  // qualifying widow(er)s: the joint brackets
}

// The old four-bracket file still reads as it always did, and the shipped
// file's 1990 block, written as tax years, holds the same figures.
TEST(TaxTable, TheFourBracketTableStillReadsAndAgreesWithThe1990Year) {
  std::vector<TaxTable> old = ReadTaxTables(Old1990());
  ASSERT_EQ(old.size(), 1u);
  const TaxTable& t = old[0];
  EXPECT_EQ(t.name, "1990 Federal Tax Rate Schedules");
  EXPECT_EQ(t.year, 1990);
  EXPECT_DOUBLE_EQ(t.exemptionAmount, 2050);
  EXPECT_DOUBLE_EQ(t.standardDeduction[1], 3250);
  EXPECT_DOUBLE_EQ(t.schedules[1][1].rate, 0.28);
  EXPECT_DOUBLE_EQ(t.schedules[1][1].threshold, 19450);
  EXPECT_DOUBLE_EQ(t.schedules[1][1].baseTax, 2917.5);
  // Schedule 4 is head of household, and index 3 is its last bracket in the four-bracket layout.
  EXPECT_DOUBLE_EQ(t.schedules[4][3].baseTax, 37780.4);

  const std::vector<TaxTable> years = ReadTaxTables(Shipped());
  const TaxTable& y = years[0];
  EXPECT_EQ(y.year, 1990);
  EXPECT_EQ(y.name, t.name);
  EXPECT_EQ(y.exemptionAmount, t.exemptionAmount);
  EXPECT_EQ(y.standardDeduction, t.standardDeduction);
  for (size_t s = 1; s <= 4; ++s) {
    ASSERT_EQ(y.schedules[s].size(), t.schedules[s].size()) << s;
    for (size_t b = 0; b < t.schedules[s].size(); ++b) {
      EXPECT_DOUBLE_EQ(y.schedules[s][b].rate, t.schedules[s][b].rate) << s << "/" << b;
      EXPECT_DOUBLE_EQ(y.schedules[s][b].threshold, t.schedules[s][b].threshold) << s << "/" << b;
      // A tied tolerance is used here because the tax-year form states no base tax and it is
      // summed from the rates, whereas the old file stores it.
      EXPECT_NEAR(y.schedules[s][b].baseTax, t.schedules[s][b].baseTax, 1e-6) << s << "/" << b;
    }
  }
}

TEST(TaxTable, FourBracketItemsMayRunAcrossLinesAndTheNameMayBeQuoted) {
  // The name line comes first, then six numbers: the exemption and five deductions, here spread
  // over two lines. Then 16 brackets of rate, threshold and base tax follow, four per schedule.
  std::string text = "\"My table\"\r\n2000,5000\r\n5000,5000,5000,5000\r\n";
  // i % 4 * 1000 gives the thresholds 0, 1000, 2000 and 3000 within each schedule, so
  // schedules[4][3] ends at 3000.
  for (int i = 0; i < 16; ++i) text += ".1\r\n" + std::to_string(i % 4 * 1000) + ",0\r\n";
  TaxTable t = ReadTaxTables(text).at(0);
  EXPECT_EQ(t.name, "My table");
  EXPECT_EQ(t.year, 0);  // the name names no year: the table serves any
  EXPECT_DOUBLE_EQ(t.standardDeduction[5], 5000);
  EXPECT_DOUBLE_EQ(t.schedules[4][3].threshold, 3000);
}

struct BadTable {
  const char* what;
  std::string text;
  int code;
  const char* message;
};

TEST(TaxTable, ATableThatCannotServeIsRefusedWithAClearMessage) {
  const std::string old = Old1990();
  // Cuts the text at the final bracket, so the reader runs out of input partway through.
  std::string withoutLastLine = old.substr(0, old.rfind(".28,134930"));
  std::string badNumber = old;
  badNumber.replace(badNumber.find("19450"), 5, "19,450");  // an item too many shifts a text into a number's place
  std::string shuffled = old;
  // Gives a bracket a threshold above the brackets after it.
  shuffled.replace(shuffled.find(".28,19450"), 9, ".28,99450");

  const std::string head = "Year, 2030, Rates\r\nPersonal exemption, 0\r\nStandard deduction, 1, 2, 3, 4, 5\r\n";
  const std::string rest =
      "Married filing jointly, 10% over 0\r\nMarried filing separately, 10% over 0\r\nHead of household, 10% over 0\r\n";
  // A valid 2030 block; it must load, so each case below fails only through its own change.
  const std::string years = head + "Single, 10% over 0, 20% over 1000\r\n" + rest;
  ASSERT_NO_THROW(ReadTaxTables(years));
  const BadTable cases[] = {
      {"empty", "", err::kInputPastEnd, "The tax table TAX.TBL is incomplete."},
      {"name only", "1990 rates\r\n", err::kInputPastEnd, "The tax table TAX.TBL is incomplete."},
      {"last bracket missing", withoutLastLine, err::kInputPastEnd, "The tax table TAX.TBL is incomplete."},
      {"a word for a number", "T\r\n2050,abc,1,1,1,1\r\n" + old.substr(old.find(".15")), kTypeMismatch,
       "The tax table TAX.TBL has a bad number in item 3."},
      {"exponent", "T\r\n2e3,1,1,1,1,1\r\n" + old.substr(old.find(".15")), kTypeMismatch,
       "The tax table TAX.TBL has a bad number in item 2."},
      {"comma in a number", badNumber, kTypeMismatch, ""},
      {"brackets out of order", shuffled, kTypeMismatch, "The tax table TAX.TBL has brackets out of order."},
      {"unclosed quote", "\"1990\r\n" + old.substr(old.find("2050")), kTypeMismatch,
       "The tax table TAX.TBL has a bad line 1."},
      // Tax years: the line that is wrong is named by its number in the file.
      {"a schedule missing", head + rest, err::kInputPastEnd, "The tax table TAX.TBL lacks the single brackets of 2030."},
      {"no deductions", "; mine\r\n\r\nYear, 2030, R\r\nPersonal exemption, 0\r\n", err::kInputPastEnd,
       "The tax table TAX.TBL lacks the standard deduction of 2030."},
      {"brackets descend", head + "Single, 10% over 0, 20% over 1000, 30% over 900\r\n" + rest, kTypeMismatch,
       "The tax table TAX.TBL has brackets out of order on line 4."},
      {"a rate without percent", head + "Single, .10 over 0\r\n" + rest, kTypeMismatch,
       "The tax table TAX.TBL has a bad bracket on line 4 (write it as \"22% over 50400\")."},
      {"thousands separator", head + "Single, 10% over 1,000\r\n" + rest, kTypeMismatch, ""},
      {"a deduction short", "Year, 2030, R\r\nStandard deduction, 1, 2\r\n", kTypeMismatch,
       "The tax table TAX.TBL has too few items on line 2."},
      {"an unknown line", head + "Single filers, 10% over 0\r\n", kTypeMismatch,
       "The tax table TAX.TBL has an unknown line 4."},
      {"a year twice", years + years, kTypeMismatch, "The tax table TAX.TBL has two tables for 2030."},
      {"a year that is none", "Year, 20.5, R\r\n", kTypeMismatch, "The tax table TAX.TBL has a bad year on line 1."},
  };
  for (const BadTable& c : cases) {
    try {
      ReadTaxTables(c.text);
      // ADD_FAILURE does not stop the test, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const TaxTableError& e) {
      EXPECT_EQ(e.Code(), c.code) << c.what;
      // An empty message means only the error code is checked.
      if (*c.message) {
        EXPECT_EQ(std::string(e.what()), c.message) << c.what;
      }
    }
  }
}

TEST(TaxTable, AYearTakesItsOwnTableOrTheNewestBeforeIt) {
  const std::vector<TaxTable> tables = ReadTaxTables(Shipped());
  const struct {
    int year;
    // 0 means TableForYear must return null because no table covers the year.
    int used;  // 0: none
    const char* words;
  } cases[] = {
      {2026, 2026, "2026 Federal Tax Rate Schedules"},
      {2027, 2026, "2026 Federal Tax Rate Schedules (no table for 2027)"},
      {2000, 1990, "1990 Federal Tax Rate Schedules (no table for 2000)"},
      {1990, 1990, "1990 Federal Tax Rate Schedules"},
      {1989, 0, ""},
      {0, 2026, "2026 Federal Tax Rate Schedules"},  // no year known: the newest
  };
  for (const auto& c : cases) {
    // The result is the year's own table, or else the newest one before it. For year 0 it is the
    // newest table, and for a year before every table it is null.
    const TaxTable* t = TableForYear(tables, c.year);
    if (!c.used) {
      EXPECT_EQ(t, nullptr) << c.year;
      continue;
    }
    ASSERT_NE(t, nullptr) << c.year;
    EXPECT_EQ(t->year, c.used) << c.year;
    EXPECT_EQ(TableUsedText(*t, c.year), c.words) << c.year;
  }
  // A table whose name does not carry its year is named with it; one without
  // a year serves every year.
  TaxTable plain;
  plain.name = "Federal rates";
  plain.year = 2031;
  // The name lacks the year, so the year is appended in parentheses; names that already hold it,
  // as above, get no suffix.
  EXPECT_EQ(TableUsedText(plain, 2031), "Federal rates (2031)");
  plain.year = 0;
  const std::vector<TaxTable> any{plain};
  // A table with year 0 matches even a year earlier than any other table, and its text carries no
  // year.
  ASSERT_NE(TableForYear(any, 1800), nullptr);
  EXPECT_EQ(TableUsedText(*TableForYear(any, 1800), 1800), "Federal rates");
}

TEST(TaxTable, AMissingFileIsATableError) {
  TempDir dir;
  PosixFileSystem fs;
  try {
    // The fresh TempDir has no TAX.TBL yet, so this load must raise kFileNotFound.
    LoadTaxTables(fs, dir.File("TAX.TBL"));
    ADD_FAILURE() << "a missing table was read";
  } catch (const TaxTableError& e) {
    EXPECT_EQ(e.Code(), err::kFileNotFound);
    EXPECT_EQ(std::string(e.what()), "The tax table TAX.TBL is missing.");
  }
  dir.Write("TAX.TBL", Shipped());
  // back() is the 2026 table because it is the last block in the shipped file.
  EXPECT_EQ(LoadTaxTables(fs, dir.File("TAX.TBL")).back().name, "2026 Federal Tax Rate Schedules");
}

}  // namespace
}  // namespace fin
