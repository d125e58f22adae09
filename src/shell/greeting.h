#pragma once
// The texts and the date rule of the start-up greeting, as plain functions.

#include <string>
#include <string_view>

#include "base/dates.h"

namespace fin {

// " Good Morning " (0-11), " Good Afternoon " (12-17), " Good Evening " (18-23).
std::string GreetingFor(int hour);
// "There are no bills which need to be paid.", "You have 1 bill that needs to
// be paid.", "You have 3 bills that need to be paid."
std::string BillsDueMessage(int count);

// The date dialog refuses a date in an earlier year, or in an earlier month of
// the same year, than the last run (the days are not compared).
bool EarlierThanLastRun(const DateParts& last, int month, int year);

}  // namespace fin
