/*
 * Reads and writes the reminder file in either of its layouts. DetectReminderLayout tries the
 * current layout first and falls back to the older one. DecodeReminders turns each record into a
 * display line through FormatReminderLine, cutting the count down to the records actually present.
 * EncodeReminderRecord and EncodeReminders always write the current layout.
 */
#include "store/reminder_file.h"

#include <algorithm>

#include "base/error.h"
#include "base/money.h"
#include "base/text.h"
#include "model/reminder_line.h"
#include "store/year_files.h"

namespace fin {

namespace {

// Uses count + 1 because record 1 holds the count; for example, 3 reminders need 4 whole records.
bool CountFits(const RecordImage& image, int count) {
  return count >= 0 && count <= kMaxReminders && count + 1 <= image.WholeRecords();
}

bool PlausibleCurrent(std::string_view bytes) {
  if (bytes.size() % kReminderRecord != 0) return false;
  RecordImage image{std::string(bytes), kReminderRecord};
  int count = image.GetCount(1);
  if (!CountFits(image, count)) return false;
  for (int i = 1; i <= count; ++i) {
    std::string rec = image.Get(i + 1);
    // Byte 40 is the blank that IntField writes after the due day at bytes 38-39.
    if (rec[40] != ' ') return false;
    for (size_t m = 24; m < 36; ++m)
      if (rec[m] != 'X' && rec[m] != 'P' && rec[m] != ' ') return false;
  }
  return true;
}

bool PlausibleOlder(std::string_view bytes) {
  if (bytes.size() % kOldReminderRecord != 0) return false;
  RecordImage image{std::string(bytes), kOldReminderRecord};
  return CountFits(image, image.GetCount(1));
}

}  // namespace

ReminderLayout DetectReminderLayout(std::string_view bytes) {
  // An empty file is read as current, with no reminders.
  if (bytes.empty() || PlausibleCurrent(bytes)) return ReminderLayout::Current;
  return PlausibleOlder(bytes) ? ReminderLayout::Older : ReminderLayout::Current;
}

void DecodeReminders(std::string_view bytes, ReminderLayout layout, int currentMonth, LedgerState& st,
                     FileProblems& problems) {
  bool older = layout == ReminderLayout::Older;
  RecordImage image{std::string(bytes), older ? kOldReminderRecord : kReminderRecord};
  int count = problems.Count(image.GetCount(1), kMaxReminders, kReminderFile);
  // The number of whole records after the count record; a count above it is cut down to it and
  // reported.
  int held = std::max(0, image.WholeRecords() - 1);
  if (count > held) {
    problems.Note(err::kInputPastEnd,
                  std::string(kReminderFile) + ": the file ends before its " + std::to_string(count) + " reminders.");
    count = held;
  }
  int month = std::clamp(currentMonth, 1, 12);
  for (int i = 1; i <= count; ++i) {
    std::string rec = image.Get(i + 1);
    if (older) {
      int v = FieldInt(rec, 24);
      // For example, month 4 gives 3 blanks, then 9 "X" marks, then 2 blanks for the missing
      // source code. That makes 38 characters, the same width the current layout reads.
      std::string text = FieldText(rec, 0, 24) + std::string(static_cast<size_t>(month - 1), ' ') +
                         std::string(static_cast<size_t>(13 - month), 'X') + "  ";
      double amount = problems.Real(FieldReal(rec, 29), kReminderFile, i + 1);
      st.Reminders[i] =
          FormatReminderLine(text, v % 100, SmallNumber(FieldText(rec, 27, 2)), amount, FieldText(rec, 37, 2));
    } else {
      double amount = problems.Real(FieldReal(rec, 43), kReminderFile, i + 1);
      st.Reminders[i] = FormatReminderLine(FieldText(rec, 0, 38), FieldInt(rec, 38), SmallNumber(FieldText(rec, 41, 2)),
                                           amount, FieldText(rec, 51, 2));
    }
  }
  st.ReminderCount = count;
}

std::string EncodeReminderRecord(std::string_view text) {
  const ReminderColumns r = ReadReminderLine(text);
  // The field widths 24, 12, 2, 3, 2, 8 and 2 put the due day at 38, notice at 41, amount at 43
  // and code at 51, matching the decode offsets.
  return r.payee + r.mask + r.source + IntField(SmallNumber(r.due)) + r.notice + RealField(ParseNumber(r.amount)) +
         r.code;
}

void EncodeReminders(const LedgerState& st, RecordImage& image) {
  int count = std::clamp(st.ReminderCount, 0, kMaxReminders);
  // Records after the count are left as they were, because the image is never shortened.
  image.PutCount(1, count);
  for (int i = 1; i <= count; ++i) image.Put(i + 1, EncodeReminderRecord(st.Reminders[i]));
}

}  // namespace fin
