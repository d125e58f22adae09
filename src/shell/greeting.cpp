/*
 * Start-up greeting texts chosen by hour and bill count, and the month-and-year test against the
 * last run.
 */
#include "shell/greeting.h"

#include "base/dates.h"
#include "base/money.h"

namespace fin {

std::string GreetingFor(int hour) {
  if (hour < 12) return " Good Morning ";
  if (hour < 18) return " Good Afternoon ";
  return " Good Evening ";
}

std::string BillsDueMessage(int count) {
  if (count == 0) return "There are no bills which need to be paid.";
  if (count == 1) return "You have 1 bill that needs to be paid.";
  return "You have" + NumberText(static_cast<long long>(count)) + " bills that need to be paid.";
}

// Equal month and year give false, so an earlier day in the last run's month still passes.
bool EarlierThanLastRun(const DateParts& last, int month, int year) {
  return year < last.year || (year == last.year && month < last.month);
}

}  // namespace fin
