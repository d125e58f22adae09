/*
 * Checks MM-DD-YYYY date texts: validity including leap days, joining and splitting into numbers,
 * and the padded column texts of a date.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

#include <string>

namespace fin {
namespace {

TEST(Dates, DateTexts) {
  EXPECT_TRUE(IsDateText("02-29-2024"));
  // 2026 is no leap year, so February 29 is refused.
  EXPECT_FALSE(IsDateText("02-29-2026"));
  EXPECT_FALSE(IsDateText(std::string(10, '\0')));
  EXPECT_FALSE(IsDateText("13-01-2026"));
  // Each field must fill its columns: a one-digit month or day is no date.
  EXPECT_FALSE(IsDateText("3-1-2026"));
  EXPECT_EQ(JoinDate(3, 1, 2026), "03-01-2026");
  DateParts p = SplitDate("03-20-1991");
  EXPECT_EQ(p.month, 3);
  EXPECT_EQ(p.day, 20);
  EXPECT_EQ(p.year, 1991);
}

TEST(Dates, TheColumnsOfADateText) {
  const DateTexts t = DateTextsOf("03-20-1991");
  EXPECT_EQ(t.month, "03");
  EXPECT_EQ(t.day, "20");
  EXPECT_EQ(t.year, "1991");
  // Missing columns of a short text come back as blanks padded to the field's width, while
  // SplitDate gives month 0.
  const DateTexts shortText = DateTextsOf("03-2");
  EXPECT_EQ(shortText.day, "2 ");
  EXPECT_EQ(shortText.year, "    ");
  EXPECT_EQ(SplitDate("03-2").month, 0) << "a short text is no date";
}

TEST(Dates, MonthDaysAndLeapYears) {
  struct Case {
    int month, day;
    bool leap, valid;
  };
  const Case cases[] = {{2, 29, false, false}, {2, 29, true, true}, {4, 31, false, false}, {12, 31, false, true},
                        {1, 0, false, false},  {13, 1, false, false}, {0, 5, false, false}};
  for (const Case& c : cases) EXPECT_EQ(IsValidMonthDay(c.month, c.day, c.leap), c.valid) << c.month << "/" << c.day;
  EXPECT_TRUE(IsLeapYear(2000));
  // 1900 is divisible by 100 but not by 400.
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
}

}  // namespace
}  // namespace fin
