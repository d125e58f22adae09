#include "model/reminder_line.h"

#include "base/money.h"
#include "base/text.h"

namespace fin {

std::string FormatReminderLine(std::string_view reminderText, int dueDay, int noticeDays, double amount,
                               std::string_view code) {
  std::string rt(reminderText);
  if (rt.size() < 38) rt.resize(38, ' ');
  std::string due = RightAlign(Pad(std::to_string(dueDay), 2), 5);
  std::string notice = RightAlign(std::to_string(noticeDays), 2);
  return rt.substr(0, 24) + std::string(6, ' ') + rt.substr(24, 12) + due + "  " + notice + "  " + Pad(code, 2) +
         " " + FormatMoney(amount) + "   " + rt.substr(rt.size() - 2);
}

}  // namespace fin
