#pragma once
// The payment reminder's 72-character list line, as the reminder table holds it.

#include <string>
#include <string_view>

namespace fin {

// The 72-character list line of a payment reminder. `reminderText` holds the
// payee (1-24), the month mask (25-36) and the source code in its last two characters.
std::string FormatReminderLine(std::string_view reminderText, int dueDay, int noticeDays, double amount,
                               std::string_view code);

}  // namespace fin
