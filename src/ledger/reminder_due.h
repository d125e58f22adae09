#pragma once
// When a payment reminder is due, how many bills need paying, and the total of
// the bills due (model/reminder_line.h). Pure rules over the reminder lines and today's date.

#include <string_view>

#include "model/ledger_state.h"

namespace fin {

// A reminder line (72 characters) is due in month m (1 to today's month) when
// its mask has "X" for m and either m is before today's month, or m is today's
// month and today's day is at least the due day minus the days of notice.
bool ReminderDueIn(std::string_view line, int month, int currentMonth, int todayDay);

// Today's day of the month, from the confirmed date (MM-DD-YYYY).
int TodayDay(const LedgerState& st);

// The bills that need paying today: one for each reminder and each month from
// January to today's month in which it is due. Used by the start-up greeting.
int CountBillsDue(const LedgerState& st);

}  // namespace fin
