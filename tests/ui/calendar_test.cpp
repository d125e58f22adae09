/*
 * Checks the month calendar: day counts and first weekdays numbered 1 for Sunday to 7 for
 * Saturday, the centred title, the rows of the month grid and the check of the month and year
 * fields. It then runs the form itself on the KitTest screen with scripted keys, where each Ctrl+P
 * calls the tools.calculator hook to look at the screen at that point.
 */
#include "ui/calendar.h"

#include <chrono>

#include "kit_fixture.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace fin {
namespace {

TEST(Calendar, DaysAndFirstWeekdayOfKnownMonths) {
  struct Case {
    int month, year, days, weekday;
  } cases[] = {
      {1, 1989, 31, 1},  // the calendar's first month starts on a Sunday
      {2, 1991, 28, 6},  // Friday
      {2, 1992, 29, 7},  // Saturday
      {3, 1992, 31, 1},
      {12, 1999, 31, 4},
      {2, 2000, 29, 3},  // divisible by 400: a leap year
      {3, 2000, 31, 4},
      {2, 2100, 28, 2},  // divisible by 100 only: not a leap year
      {3, 2100, 31, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysOfMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
    EXPECT_EQ(FirstWeekday(c.month, c.year), c.weekday) << c.month << "/" << c.year;
  }
  EXPECT_EQ(DaysOfMonth(2, 1900), 28);
  EXPECT_EQ(DaysOfMonth(2, 1996), 29);
  // A month outside 1 to 12 has no days.
  EXPECT_EQ(DaysOfMonth(13, 1996), 0);
}

TEST(Calendar, FirstWeekdayAgreesWithTheCivilCalendarOverFourCenturies) {
  using namespace std::chrono;
  for (int y = kCalendarFirstYear; y <= 2400; ++y)
    for (unsigned m = 1; m <= 12; ++m) {
      // c_encoding counts Sunday as 0, hence the +1; the years up to 2400 take in 2000, 2100 and
      // 2400.
      int expected = static_cast<int>(weekday{sys_days{year{y} / month{m} / 1}}.c_encoding()) + 1;
      ASSERT_EQ(FirstWeekday(static_cast<int>(m), y), expected) << m << "/" << y;
    }
}

TEST(Calendar, TitleCentredWithHalvesToEven) {
  // Length 11, half 5.5 -> 6; length 9, half 4.5 -> 4; length 10, half 5.
  EXPECT_EQ(CalendarTitle(3, 1991), "    " + Rep(' ', 7) + "March, 1991");
  EXPECT_EQ(CalendarTitle(5, 1991), "    " + Rep(' ', 9) + "May, 1991");
  EXPECT_EQ(CalendarTitle(7, 1991), "    " + Rep(' ', 8) + "July, 1991");
  EXPECT_EQ(CalendarTitle(9, 1991), "    " + Rep(' ', 5) + "September, 1991");
}

TEST(Calendar, GridOfFebruary1992) {
  // Rows 1 and 3 are rules around the weekday names, and week rows start at 4 with each day four
  // columns wide. February 1992 begins on a Saturday, weekday 7, so day 1 sits (7-1)*4 = 24 spaces
  // in; its 29 days fill five weeks, rows 4 to 8, and row 9 stays empty.
  std::vector<std::string> rows = CalendarRows(2, 1992);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[1], "    " + Rep('\xC4', 27));
  EXPECT_EQ(rows[2], "    Su  M   T   W   Th  F   Sa");
  EXPECT_EQ(rows[3], rows[1]);
  EXPECT_EQ(rows[4], "    " + Rep(' ', 24) + "1   ");
  EXPECT_EQ(rows[5], "    2   3   4   5   6   7   8   ");
  EXPECT_EQ(rows[8], "    23  24  25  26  27  28  29  ");
  EXPECT_EQ(rows[9], "");
}

TEST(Calendar, SixWeekRowsWhenTheMonthNeedsThem) {
  // August 1992 starts on a Saturday and has 31 days.
  std::vector<std::string> rows = CalendarRows(8, 1992);
  ASSERT_EQ(rows.size(), 10u);
  // Weeks 1, 2-8, 9-15, 16-22 and 23-29 fill rows 4 to 8; 30 and 31 need row 9.
  EXPECT_EQ(rows[9], "    30  31  ");
}

TEST(Calendar, MonthAndYearFields) {
  struct Case {
    const char* month;
    const char* year;
    bool valid;
  } cases[] = {
      {" 3", "1991", true},  {"12", "1989", true}, {" 1", "9999", true}, {" 0", "1991", false},
      {"13", "1991", false}, {"-1", "1991", false}, {" 2", "1988", false}, {"1.5", "1991", false},
      {"  ", "    ", false},  {" 2", "9e99", false},
  };
  // Refused here: month 0, 13, negative or a fraction, year 1988 before the calendar's first,
  // blank fields, and a year written as 9e99.
  for (const Case& c : cases) {
    int m = 0, y = 0;
    EXPECT_EQ(CalendarMonthValid(c.month, c.year, m, y), c.valid) << c.month << " " << c.year;
  }
}

class CalendarForm : public KitTest {
 protected:
  CalendarForm() { DrawMainScreen(ui); }
  bool Shown(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (h.Row(r).find(text) != std::string::npos) return true;
    return false;
  }
  // Runs the calendar; `during` looks at the screen when the script reaches
  // its end marker (a Ctrl+P, answered by the scripted calculator hook).
  void Run(const std::string& script) {
    h.Type(script);
    ShowCalendar(ui);
  }
};

TEST_F(CalendarForm, OpensOnTodaysMonthAndShowsAnotherOnF9) {
  std::vector<bool> seen;
  tools.calculator = [&](Ui&) {
    seen.push_back(Shown("December, 2026"));
    seen.push_back(Shown("February, 1992"));
  };
  // The calendar's fields are Month and Year; Ctrl+P in a field looks at the screen.
  Run("<Ctrl-P> 21992<F9><Ctrl-P><Esc>");
  // Each Ctrl+P adds two entries, whether today's month is shown and whether February 1992 is
  // shown; the first pair comes from the opening screen, the second from after F9.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0]);
  EXPECT_FALSE(seen[1]);
  EXPECT_FALSE(seen[2]);
  EXPECT_TRUE(seen[3]);
  EXPECT_EQ(ui.WindowDepth, 0);
}

TEST_F(CalendarForm, AMonthItCannotShowBeepsAndKeepsTheForm) {
  std::string monthField;
  tools.calculator = [&](Ui&) { monthField = Shown("Month 13") ? "13" : "?"; };
  Run("13<F9><Ctrl-P><Esc>");
  EXPECT_EQ(monthField, "13");
  ASSERT_FALSE(h.Tones().empty());
  EXPECT_EQ(h.Tones().back().first, 349);
}

TEST_F(CalendarForm, TodayBeforeTheFirstMonthShowsJanuary1989) {
  // A today earlier than the first month opens on that first month.
  st.TodayDate = "06-15-1985";
  bool shown = false;
  tools.calculator = [&](Ui&) { shown = Shown("January, 1989"); };
  Run("<Ctrl-P><Esc>");
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace fin
