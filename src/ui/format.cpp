/*
 * Checks a month and day, and on refusal beeps and shows the invalid-date alert.
 */
#include "ui/format.h"

#include "base/dates.h"
#include "model/form_numbers.h"

namespace fin {

int ValidateMonthDay(int month, int day, Feedback& feedback, bool leapYear) {
  if (IsValidMonthDay(month, day, leapYear)) return 0;
  feedback.ErrorBeep();
  feedback.Alert("An invalid date was entered.", kMessageForm);
  return 1;
}

}  // namespace fin
