#pragma once
// The texts and the date rule of the start-up greeting, as plain functions.

#include <string>
#include <string_view>

namespace fin {

// " Good Morning " (0-11), " Good Afternoon " (12-17), " Good Evening " (18-23).
std::string GreetingFor(int hour);
// "There are no bills which need to be paid.", "You have 1 bill that needs to
// be paid.", "You have 3 bills that need to be paid."
std::string BillsDueMessage(int count);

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

// The date dialog refuses a date in an earlier year, or in an earlier month of
// the same year, than the last run (the days are not compared).
bool EarlierThanLastRun(const DateParts& last, int month, int year);

}  // namespace fin
