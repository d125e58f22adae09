#pragma once
// The kit's date check that speaks to the user.

#include "base/feedback.h"

namespace fin {

// 0 when the month and day are a date, 1 when refused (after the error beep and
// the alert "An invalid date was entered."). Days below 1 are refused too;
// February 29 is accepted when the caller says the year is a leap year.
int ValidateMonthDay(int month, int day, Feedback& feedback, bool leapYear = false);

}  // namespace fin
