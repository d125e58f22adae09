/*
 * Checks the fixed greeting and bills-due texts, and the rule that refuses a working month and
 * year earlier than the last run's date while ignoring its day.
 */
#include "shell/greeting.h"

#include <gtest/gtest.h>

#include "base/dates.h"

namespace fin {
namespace {

TEST(Greeting, Texts) {
  EXPECT_EQ(GreetingFor(11), " Good Morning ");
  EXPECT_EQ(GreetingFor(12), " Good Afternoon ");
  EXPECT_EQ(GreetingFor(18), " Good Evening ");
  EXPECT_EQ(BillsDueMessage(0), "There are no bills which need to be paid.");
  EXPECT_EQ(BillsDueMessage(1), "You have 1 bill that needs to be paid.");
  EXPECT_EQ(BillsDueMessage(3), "You have 3 bills that need to be paid.");
}

TEST(Greeting, TheDateRuleComparesYearsAndMonthsOnly) {
  DateParts last = SplitDate("03-20-1991");
  struct Case {
    int month, year;
    bool refused;
  } cases[] = {{3, 1991, false}, {2, 1991, true}, {12, 1990, true}, {1, 1992, false}, {4, 1991, false}};
  // With 03-20-1991 stored, February 1991 and December 1990 are refused, and March 1991 is
  // accepted because the day plays no part.
  for (const Case& c : cases) EXPECT_EQ(EarlierThanLastRun(last, c.month, c.year), c.refused) << c.month << c.year;
}

}  // namespace
}  // namespace fin
