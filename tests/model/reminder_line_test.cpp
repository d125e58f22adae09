/*
 * Checks that FormatReminderLine places each part of a reminder under the reminder heading's
 * columns.
 */
#include "model/reminder_line.h"

#include <gtest/gtest.h>

#include <string>

namespace fin {
namespace {

TEST(FormatReminderLine, PlacesEveryPieceUnderItsHeading) {
  std::string rt = std::string("Electric bill") + std::string(11, ' ') + "XXXPXXXXXXXX" + "CH";
  // rt holds the name in its first 24 characters, then the twelve month marks, and the source code
  // last.
  std::string line = FormatReminderLine(rt, 5, 7, 45.5, "UT");
  const std::string heading = "Payment Reminder              JFMAMJJASOND  Due Ntc Code     Amount  Source";
  ASSERT_EQ(line.size(), 72u);
  EXPECT_EQ(line.substr(0, 24), rt.substr(0, 24));
  EXPECT_EQ(line.substr(30, 12), "XXXPXXXXXXXX");
  EXPECT_EQ(heading.substr(30, 12), "JFMAMJJASOND");
  EXPECT_EQ(line.substr(42, 5), "   5 ");
  EXPECT_EQ(line.substr(49, 2), " 7");
  EXPECT_EQ(line.substr(53, 2), "UT");
  EXPECT_EQ(line.substr(56, 11), "      45.50");
  EXPECT_EQ(line.substr(70, 2), "CH");
  // Due and notice days are right-aligned, so 15 and 10 fill the same columns as 5 and 7.
  EXPECT_EQ(FormatReminderLine(rt, 15, 10, 0, "UT").substr(42, 10), "   15  10 ");
}

}  // namespace
}  // namespace fin
