#pragma once
// The payment reminder's 72-character list line, as the reminder table holds
// it: payee 1-24, the month mask 31-42 (one mark a month: "X" due, "P" paid),
// due day 46-47, days of notice 50-51, code 54-55, amount 57-67, source 71-72.
// Its columns are read and written here and nowhere else.

#include <string>
#include <string_view>

#include "model/ledger_state.h"

namespace fin {

// The pieces of a reminder line as written in their columns.
struct ReminderColumns {
  std::string payee;   // 24
  std::string mask;    // 12
  std::string due;     // 2
  std::string notice;  // 2
  std::string code;    // 2
  std::string amount;  // 11: the money text
  std::string source;  // 2
};
ReminderColumns ReadReminderLine(std::string_view line);

// The amount of a reminder line.
double ReminderAmount(std::string_view line);
// The mark of month 1-12 in the line's mask; SetMonthMark writes one.
std::string MonthMark(std::string_view line, int month);
void SetMonthMark(std::string& line, int month, std::string_view mark);

// The total of the bills due: the amount of every reminder for every month
// from January to today's month marked "X", whether its notice has begun or not.
double BillsDueTotal(const LedgerState& st);

// The 72-character list line of a payment reminder. `reminderText` holds the
// payee (1-24), the month mask (25-36) and the source code in its last two characters.
std::string FormatReminderLine(std::string_view reminderText, int dueDay, int noticeDays, double amount,
                               std::string_view code);

}  // namespace fin
