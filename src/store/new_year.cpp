/*
 * Builds a new year's data directory from the old year's. StartNewYear runs each file operation as
 * one step of `run`. It first clears the target's kLastFile, month transaction files and undo
 * file. It then copies the year-wide files except the month, reminder and undo files. Next it
 * rebuilds all twelve account files through NewYearAccountFile and rewrites the reminders through
 * NewYearReminderFile. Last, it writes kLastFile holding the new date.
 */
#include "store/new_year.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/dates.h"
#include "base/error.h"
#include "base/feedback.h"
#include "base/text.h"
#include "model/ledger_state.h"
#include "store/account_file.h"
#include "store/atomic_store.h"
#include "store/file_names.h"
#include "store/file_problems.h"
#include "store/record_image.h"
#include "store/reminder_file.h"
#include "store/transaction_file.h"
#include "store/undo_history.h"
#include "store/year_files.h"

namespace fin {

namespace {

// The 8-byte year-to-date field of an account record, the same bytes 26-33 that CarryBalances
// writes.
constexpr size_t kNewYearToDateAt = 26;
// The 8-byte month balance field, bytes 42-49, which is zeroed in every month.
constexpr size_t kNewYearMonthBalanceAt = 42;
constexpr size_t kMarksAt = 24;  // the twelve month marks of a reminder record
// One mark per month, so the marks span bytes 24-35.
constexpr size_t kMarks = 12;

// Checks the name against all twelve month names built with `suffix`, so only those exact names
// match, with case ignored.
bool IsMonthFile(const std::string& name, const char* suffix) {
  for (int m = 1; m <= 12; ++m)
    if (SameNameIgnoringCase(name, MonthFileName(m, suffix))) return true;
  return false;
}

}  // namespace

// Works on the record image in place, so only the two balance fields of each decoded account
// change. The count record, names, codes and budgets keep their bytes.
std::string NewYearAccountFile(const std::string& bytes, int month, const std::string& fileName) {
  RecordImage image(bytes, kMonthRecord);
  FileProblems problems;
  AccountFileLayout layout = DecodeAccountFile(image, fileName, problems);
  problems.ThrowIfAny();
  for (int t = 1; t <= kAccountTypes; ++t) {
    // For example, a bank account keeps its December year-to-date in January but gets 0 in March.
    // An income or expense account gets 0 in every month.
    bool startsAtZero = t == kIncome || t == kExpense || month != 1;
    for (const AccountEntry& e : layout.accounts[static_cast<size_t>(t)]) {
      std::string rec = image.Get(e.record);
      rec.replace(kNewYearMonthBalanceAt, 8, RealField(0));
      if (startsAtZero) rec.replace(kNewYearToDateAt, 8, RealField(0));
      image.Put(e.record, rec);
    }
  }
  return image.Bytes();
}

std::string NewYearReminderFile(const std::string& bytes) {
  ReminderLayout layout = DetectReminderLayout(bytes);
  auto st = std::make_unique<LedgerState>();
  FileProblems problems;
  // An older file's reminders are due from January on.
  DecodeReminders(bytes, layout, 1, *st, problems);
  problems.ThrowIfAny();
  // An older file is re-encoded in the current layout into a fresh image. Decoded with month 1,
  // every reminder is due ("X") in all twelve months.
  if (layout == ReminderLayout::Older) {
    RecordImage fresh(std::string(), kReminderRecord);
    EncodeReminders(*st, fresh);
    return fresh.Bytes();
  }
  // Only the month marks change; every other byte stays as it was.
  RecordImage image(bytes, kReminderRecord);
  for (int i = 1; i <= st->ReminderCount; ++i) {
    // Reminder i is record i+1, because record 1 holds the count.
    std::string rec = image.Get(i + 1);
    for (size_t k = kMarksAt; k < kMarksAt + kMarks; ++k)
      if (rec[k] == 'P') rec[k] = 'X';
    image.Put(i + 1, rec);
  }
  return image.Bytes();
}

bool IsMonthTransactionFile(const std::string& name) { return IsMonthFile(name, kTransactionSuffix); }
bool IsMonthAccountFile(const std::string& name) { return IsMonthFile(name, kAccountSuffix); }

void StartNewYear(FileSystem& fs, Feedback& feedback, const std::string& from, const std::string& to,
                  const std::string& newDate, const StepRunner& run) {
  // The target holds no date until it is complete.
  std::vector<std::string> existing;
  run([&] {
    CheckDirectory(fs, to, "target directory");
    existing = DataFileNames(fs, to);
  });
  // Month account files in the target are not removed here, because all twelve are rewritten
  // below.
  for (const std::string& name : existing)
    if (SameNameIgnoringCase(name, kLastFile) || IsMonthTransactionFile(name) || SameNameIgnoringCase(name, kUndoFile))
      run([&] { fs.Remove(to + "/" + name); });

  // The year-wide files as they are; no transactions, and no history of the
  // old year's actions (they cannot be undone in the new one).
  std::vector<std::string> names;
  run([&] { names = DataFileNames(fs, from); });
  for (const std::string& name : names) {
    if (SameNameIgnoringCase(name, kLastFile) || IsMonthTransactionFile(name) || IsMonthAccountFile(name) ||
        SameNameIgnoringCase(name, kReminderFile) || SameNameIgnoringCase(name, kUndoFile))
      continue;
    feedback.ShowStatusLine("Copying " + name + " . . .");
    run([&] { CopyDataFile(fs, from, to, name); });
  }

  for (int m = 1; m <= 12; ++m) {
    // January is built from December's file; every other month is built from the same month's
    // file, e.g. month 5 from month 5.
    std::string sourceName = MonthFileName(m == 1 ? 12 : m, kAccountSuffix);
    std::string targetName = MonthFileName(m, kAccountSuffix);
    feedback.ShowStatusLine("Starting " + MonthNames[static_cast<size_t>(m)] + " of the new year . . .");
    run([&] {
      std::string source = ResolveFile(fs, from, sourceName);
      auto bytes = fs.Read(source);
      // A missing source account file fails this month's step, and nothing is written for it.
      if (!bytes) throw AppError(err::kFileNotFound, "The file " + source + " was not found.");
      WriteFileAtomically(fs, ResolveFile(fs, to, targetName), NewYearAccountFile(*bytes, m, sourceName));
    });
  }

  run([&] {
    auto bytes = fs.Read(ResolveFile(fs, from, kReminderFile));
    // When the old directory has no reminder file, none is written into the new one.
    if (bytes) WriteFileAtomically(fs, ResolveFile(fs, to, kReminderFile), NewYearReminderFile(*bytes));
  });

  run([&] {
    // The record starts from an empty image, so the file holds exactly one record with the date
    // padded to the record length.
    RecordImage last(std::string(), kLastRecord);
    last.Put(1, Pad(newDate, kLastRecord));
    WriteFileAtomically(fs, ResolveFile(fs, to, kLastFile), last.Bytes());
  });
}

}  // namespace fin
