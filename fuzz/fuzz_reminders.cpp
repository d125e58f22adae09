// REMIND.DAT in either layout. A file of the older layout, once converted, is
// always taken for the current layout; reminders read back as they were.
#include "fuzz_support.h"
#include "store/reminder_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fin;
  if (size < 1) return 0;
  int month = data[0] % 12 + 1;
  std::string bytes = fuzz::Bytes(data + 1, size - 1);
  ReminderLayout layout = DetectReminderLayout(bytes);
  LedgerState st;
  FileProblems problems;
  DecodeReminders(bytes, layout, month, st, problems);
  fuzz::Check(st.ReminderCount >= 0 && st.ReminderCount <= kMaxReminders, "count within bounds");
  for (int i = 1; i <= st.ReminderCount; ++i) fuzz::Check(st.Reminders[i].size() == 72, "72-character lines");
  if (problems.Any()) return 0;
  RecordImage fresh(std::string(), kReminderRecord);
  EncodeReminders(st, fresh);
  if (layout == ReminderLayout::Older)
    fuzz::Check(DetectReminderLayout(fresh.Bytes()) == ReminderLayout::Current, "a converted file is current");
  LedgerState st2;
  FileProblems second;
  DecodeReminders(fresh.Bytes(), ReminderLayout::Current, month, st2, second);
  fuzz::Check(!second.Any() && st2.ReminderCount == st.ReminderCount, "stored reminders read back");
  for (int i = 1; i <= st.ReminderCount; ++i) fuzz::Check(st2.Reminders[i] == st.Reminders[i], "reminder round trip");
  return 0;
}
