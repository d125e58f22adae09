#include "ledger/reminder_due.h"

#include <algorithm>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"

namespace fin {

bool ReminderDueIn(std::string_view line, int month, int currentMonth, int todayDay) {
  if (month < 1 || month > 12 || month > currentMonth) return false;
  if (Columns(line, static_cast<size_t>(30 + month), 1) != "X") return false;
  if (month < currentMonth) return true;
  const int dueDay = static_cast<int>(ParseNumber(Columns(line, 46, 2)));
  const int notice = static_cast<int>(ParseNumber(Columns(line, 50, 2)));
  return todayDay >= dueDay - notice;
}

int TodayDay(const LedgerState& st) { return SplitDate(st.TodayDate).day; }

int CountBillsDue(const LedgerState& st) {
  const int today = TodayDay(st);
  const int count = std::clamp(st.ReminderCount, 0, kMaxReminders);
  int bills = 0;
  for (int m = 1; m <= std::clamp(st.CurrentMonth, 0, 12); ++m)
    for (int r = 1; r <= count; ++r)
      if (ReminderDueIn(st.Reminders[r], m, st.CurrentMonth, today)) ++bills;
  return bills;
}

double BillsDueTotal(const LedgerState& st) {
  const int count = std::clamp(st.ReminderCount, 0, kMaxReminders);
  double total = 0;
  for (int m = 1; m <= std::clamp(st.CurrentMonth, 0, 12); ++m)
    for (int r = 1; r <= count; ++r)
      if (Columns(st.Reminders[r], static_cast<size_t>(30 + m), 1) == "X") total += ParseNumber(Columns(st.Reminders[r], 57, 11));
  return total;
}

}  // namespace fin
