#pragma once
// Month names and lengths, the leap-year rule, and the date text "MM-DD-YYYY"
// the ledger keeps today's date in: its columns are cut here and nowhere else.

#include <array>
#include <string>
#include <string_view>

namespace fin {

// Index 1-12.
extern const std::array<std::string, 13> MonthNames;
// The name of month 1-12 ("March"); empty for any other number.
std::string MonthName(int month);
extern const std::array<int, 13> DaysInMonth;  // February 28

bool IsLeapYear(int year);

// The last day of a month 1-12 (February 29 in a leap year); 0 for no month.
int LastDayOf(int month, bool leapYear);

// True when the month and day are a date; days below 1 are not. February 29
// is one when the caller says the year is a leap year.
bool IsValidMonthDay(int month, int day, bool leapYear = false);

// The month, day and year texts of a date text "MM-DD-YYYY", each cut at its
// columns as written (blank-padded where the text is short).
struct DateTexts {
  std::string month, day, year;
};
DateTexts DateTextsOf(std::string_view date);

// Month, day and year of a date text "MM-DD-YYYY"; 0 where a part is not a number.
struct DateParts {
  int month = 0, day = 0, year = 0;
};
DateParts SplitDate(std::string_view date);

// True when the text is a date of the form MM-DD-YYYY with a real month and day.
bool IsDateText(std::string_view date);

// "MM-DD-YYYY" from its parts.
std::string JoinDate(int month, int day, int year);
// A date from the clock's date.
std::string DateFromClock(int year, int month, int day);

}  // namespace fin
