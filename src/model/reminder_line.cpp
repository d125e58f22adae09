/*
 * Reads and writes the columns of a reminder's list line and totals the bills due. Every field is
 * addressed by 1-based column through Columns and SetColumns. A month's mark sits at column 30
 * plus the month, inside the mask that starts at column 31.
 */
#include "model/reminder_line.h"

#include <algorithm>

#include "base/money.h"
#include "base/text.h"

namespace fin {

namespace {

constexpr size_t kMaskColumn = 31;

}  // namespace

ReminderColumns ReadReminderLine(std::string_view line) {
  return {Columns(line, 1, 24), Columns(line, kMaskColumn, 12), Columns(line, 46, 2), Columns(line, 50, 2),
          Columns(line, 54, 2), Columns(line, 57, 11),         Columns(line, 71, 2)};
}

double ReminderAmount(std::string_view line) { return ParseNumber(Columns(line, 57, 11)); }

std::string MonthMark(std::string_view line, int month) {
  // Month 1 lands on column 31 and month 12 on column 42.
  return Columns(line, kMaskColumn - 1 + static_cast<size_t>(month), 1);
}

void SetMonthMark(std::string& line, int month, std::string_view mark) {
  SetColumns(line, kMaskColumn - 1 + static_cast<size_t>(month), mark);
}

double BillsDueTotal(const LedgerState& st) {
  // The count is clamped to the table and the month to 0-12, so a bad value reads no slot outside
  // the table; a current month of 0 gives a total of 0.
  const int count = std::clamp(st.ReminderCount, 0, kMaxReminders);
  double total = 0;
  for (int m = 1; m <= std::clamp(st.CurrentMonth, 0, 12); ++m)
    for (int r = 1; r <= count; ++r)
      if (MonthMark(st.Reminders[r], m) == "X") total += ReminderAmount(st.Reminders[r]);
  return total;
}

std::string FormatReminderLine(std::string_view reminderText, int dueDay, int noticeDays, double amount,
                               std::string_view code) {
  std::string rt(reminderText);
  // Padding to 38 (payee 24, mask 12, source 2) keeps the substrings below valid for a short text.
  // The source is always the text's last two characters.
  if (rt.size() < 38) rt.resize(38, ' ');
  std::string due = RightAlign(Pad(std::to_string(dueDay), 2), 5);
  std::string notice = RightAlign(std::to_string(noticeDays), 2);
  // The pieces land in the header's columns. Payee and 6 blanks reach column 30, and the mask
  // fills 31-42. The due day, right-aligned in five, ends at 47. Two blanks put the notice at
  // 50-51, two more put the code at 54-55, and one blank starts the money at 57.
  return rt.substr(0, 24) + std::string(6, ' ') + rt.substr(24, 12) + due + "  " + notice + "  " + Pad(code, 2) +
         " " + FormatMoney(amount) + "   " + rt.substr(rt.size() - 2);
}

}  // namespace fin
