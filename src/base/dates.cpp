/*
 * Holds the month tables and the leap-year rule, and cuts and builds the "MM-DD-YYYY" text.
 * SplitDate reads the parts through DateTextsOf's fixed columns, IsDateText adds the dash and
 * calendar checks, and JoinDate writes the parts back in that layout.
 */
#include "base/dates.h"

#include <cctype>
#include <cstdio>

#include "base/text.h"

namespace fin {

// Index 0 is empty so that a month number indexes the table directly.
const std::array<std::string, 13> MonthNames = {"",     "January", "February",  "March",   "April",    "May",
                                                "June", "July",    "August",    "September", "October", "November",
                                                "December"};

std::string MonthName(int month) { return month >= 1 && month <= 12 ? MonthNames[static_cast<size_t>(month)] : ""; }
const std::array<int, 13> DaysInMonth = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int LastDayOf(int month, bool leapYear) {
  if (month < 1 || month > 12) return 0;
  // LastDayOf(2, true) is 28 + 1 = 29; only February gains a day.
  return DaysInMonth[static_cast<size_t>(month)] + (month == 2 && leapYear ? 1 : 0);
}

bool IsValidMonthDay(int month, int day, bool leapYear) { return day >= 1 && day <= LastDayOf(month, leapYear); }

DateTexts DateTextsOf(std::string_view date) { return {Columns(date, 1, 2), Columns(date, 4, 2), Columns(date, 7, 4)}; }

namespace {

// Any non-digit makes the whole part 0, including a blank from a short or padded text, so " 5"
// reads as 0, and so does an empty text.
int Digits(std::string_view s) {
  if (s.empty()) return 0;
  int v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

DateParts SplitDate(std::string_view date) {
  DateParts p;
  // A text shorter than 10 gives all zeros; the dashes are not checked here, only in IsDateText.
  if (date.size() < 10) return p;
  const DateTexts t = DateTextsOf(date);
  p.month = Digits(t.month);
  p.day = Digits(t.day);
  p.year = Digits(t.year);
  return p;
}

bool IsDateText(std::string_view date) {
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return false;
  DateParts p = SplitDate(date);
  // Year 0 is refused, and "02-29-2023" fails because 2023 is not a leap year.
  return p.year >= 1 && IsValidMonthDay(p.month, p.day, IsLeapYear(p.year));
}

std::string JoinDate(int month, int day, int year) {
  char buf[32];
  // Each part is cut to its width so the text stays ten characters: JoinDate(3, 5, 12024) gives
  // "03-05-2024".
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month % 100, day % 100, year % 10000);
  return buf;
}

// The clock gives year first; JoinDate takes month, day, year.
std::string DateFromClock(int year, int month, int day) { return JoinDate(month, day, year); }

}  // namespace fin
