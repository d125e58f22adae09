#include "calc/tax_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "store/file_problems.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

std::string Shipped() {
  std::ifstream in(std::string(FINORAMA_SOURCE_DIR) + "/share/TAX.TBL", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TaxTable, TheShippedTableReads) {
  TaxTable t = ReadTaxTable(Shipped());
  EXPECT_EQ(t.name, "1990 Federal Tax Rate Schedules");
  EXPECT_DOUBLE_EQ(t.exemptionAmount, 2050);
  EXPECT_DOUBLE_EQ(t.standardDeduction[1], 3250);
  EXPECT_DOUBLE_EQ(t.standardDeduction[5], 5450);
  EXPECT_DOUBLE_EQ(t.schedules[1][1].rate, 0.28);
  EXPECT_DOUBLE_EQ(t.schedules[1][1].threshold, 19450);
  EXPECT_DOUBLE_EQ(t.schedules[1][1].baseTax, 2917.5);
  EXPECT_DOUBLE_EQ(t.schedules[4][3].baseTax, 37780.4);
  // Qualified widowers use the married filing jointly schedule.
  EXPECT_EQ(&ScheduleOf(t, 5), &t.schedules[2]);
  EXPECT_EQ(&ScheduleOf(t, 3), &t.schedules[3]);
}

TEST(TaxTable, ItemsMayRunAcrossLinesAndTheNameMayBeQuoted) {
  std::string text = "\"My table\"\r\n2000,5000\r\n5000,5000,5000,5000\r\n";
  for (int i = 0; i < 16; ++i) text += ".1\r\n" + std::to_string(i % 4 * 1000) + ",0\r\n";
  TaxTable t = ReadTaxTable(text);
  EXPECT_EQ(t.name, "My table");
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
  std::string shipped = Shipped();
  std::string withoutLastLine = shipped.substr(0, shipped.rfind(".28,134930"));
  std::string badNumber = shipped;
  badNumber.replace(badNumber.find("19450"), 5, "19,450");  // an item too many shifts a text into a number's place
  std::string shuffled = shipped;
  shuffled.replace(shuffled.find(".28,19450"), 9, ".28,99450");
  const BadTable cases[] = {
      {"empty", "", err::kInputPastEnd, "The tax table TAX.TBL is incomplete."},
      {"name only", "1990 rates\r\n", err::kInputPastEnd, "The tax table TAX.TBL is incomplete."},
      {"last bracket missing", withoutLastLine, err::kInputPastEnd, "The tax table TAX.TBL is incomplete."},
      {"a word for a number", "T\r\n2050,abc,1,1,1,1\r\n" + shipped.substr(shipped.find(".15")), kTypeMismatch,
       "The tax table TAX.TBL has a bad number in item 3."},
      {"exponent", "T\r\n2e3,1,1,1,1,1\r\n" + shipped.substr(shipped.find(".15")), kTypeMismatch,
       "The tax table TAX.TBL has a bad number in item 2."},
      {"comma in a number", badNumber, kTypeMismatch, ""},
      {"brackets out of order", shuffled, kTypeMismatch, "The tax table TAX.TBL has brackets out of order."},
      {"unclosed quote", "\"1990\r\n" + shipped.substr(shipped.find("2050")), kTypeMismatch,
       "The tax table TAX.TBL has a bad line 1."},
  };
  for (const BadTable& c : cases) {
    try {
      ReadTaxTable(c.text);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const TaxTableError& e) {
      EXPECT_EQ(e.Code(), c.code) << c.what;
      if (*c.message) {
        EXPECT_EQ(std::string(e.what()), c.message) << c.what;
      }
    }
  }
}

TEST(TaxTable, AMissingFileIsATableError) {
  TempDir dir;
  PosixFileSystem fs;
  try {
    LoadTaxTable(fs, dir.File("TAX.TBL"));
    ADD_FAILURE() << "a missing table was read";
  } catch (const TaxTableError& e) {
    EXPECT_EQ(e.Code(), err::kFileNotFound);
    EXPECT_EQ(std::string(e.what()), "The tax table TAX.TBL is missing.");
  }
  dir.Write("TAX.TBL", Shipped());
  EXPECT_EQ(LoadTaxTable(fs, dir.File("TAX.TBL")).name, "1990 Federal Tax Rate Schedules");
}

}  // namespace
}  // namespace fin
