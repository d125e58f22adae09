/*
 * Decides whether a reminder line is due in a given month from its month mask, due day and days of
 * notice. It also counts the due reminder-months from January through today's month.
 */
#include "ledger/reminder_due.h"

#include <algorithm>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "model/reminder_line.h"

namespace fin {

bool ReminderDueIn(std::string_view line, int month, int currentMonth, int todayDay) {
  if (month < 1 || month > 12 || month > currentMonth) return false;
  if (MonthMark(line, month) != "X") return false;
  // An earlier month still marked "X" is overdue, so it counts whatever today's day is.
  if (month < currentMonth) return true;
  const ReminderColumns r = ReadReminderLine(line);
  const int dueDay = static_cast<int>(ParseNumber(r.due));
  const int notice = static_cast<int>(ParseNumber(r.notice));
  // Due 15 with 3 days of notice: due from day 12 on, so day 11 gives false and day 12 true.
  return todayDay >= dueDay - notice;
}

int TodayDay(const LedgerState& st) { return SplitDate(st.TodayDate).day; }

int CountBillsDue(const LedgerState& st) {
  const int today = TodayDay(st);
  const int count = std::clamp(st.ReminderCount, 0, kMaxReminders);
  int bills = 0;
  // Each reminder can count once per overdue month, so one reminder unpaid since March in May
  // counts three times.
  for (int m = 1; m <= std::clamp(st.CurrentMonth, 0, 12); ++m)
    for (int r = 1; r <= count; ++r)
      if (ReminderDueIn(st.Reminders[r], m, st.CurrentMonth, today)) ++bills;
  return bills;
}

}  // namespace fin
