#pragma once
// The payment reminder file "REMIND.DAT": record 1 the count, then one 53-byte
// record per reminder (bill name 24, month marks 12, source code 2, due day as
// an integer field, days of notice 2, amount, code paid to 2). An older layout
// of 40-byte records without month marks or source code is still read and is
// then replaced by the current one.

#include <string>
#include <string_view>

#include "model/ledger_state.h"
#include "store/file_problems.h"
#include "store/record_image.h"

namespace fin {

constexpr const char* kReminderFile = "REMIND.DAT";
constexpr size_t kReminderRecord = 53;
constexpr size_t kOldReminderRecord = 40;

enum class ReminderLayout { Current, Older };

// Tells the layouts apart. A length that is a whole multiple of 40 alone does
// not decide it: current files of 39 or 79 reminders have such lengths too. A
// file is taken as current whenever it is plausible as current (its length a
// whole multiple of 53, its count within 0-100 and inside the file, the blank
// after every reminder's due day, month marks of "X", "P" or blank), and as
// older only when it is not and it is plausible as older (length a whole
// multiple of 40, count within 0-100 and inside the file). Anything else is
// read as current and its damage reported.
ReminderLayout DetectReminderLayout(std::string_view image);

// Fills the reminder table. Reminders of the older layout are due ("X") from
// `currentMonth` through December and have no source account.
void DecodeReminders(std::string_view image, ReminderLayout layout, int currentMonth, LedgerState& st,
                     FileProblems& problems);

std::string EncodeReminderRecord(std::string_view reminderText);
void EncodeReminders(const LedgerState& st, RecordImage& image);

}  // namespace fin
