#pragma once
// Starting a new year: the old year's data directory is copied into the new
// year's directory without its transactions; January's accounts are
// December's, month balances are 0, income and expense accounts start the
// year at 0 and balance-sheet accounts keep their December balance as
// January's opening figure (0 in the later months until they are carried);
// every reminder that was paid is due again. The old directory is not changed.

#include <string>

#include "base/feedback.h"
#include "store/data_copy.h"
#include "store/file_system.h"

namespace fin {

// The account file of month m (1-12) of the new year, made from the old
// year's file `bytes` (December's for January): every account's month balance
// 0; its year-to-date 0 when it is an income or expense account or m is not
// January; budgets, names and codes as they were. A damaged file is reported
// as an AppError.
std::string NewYearAccountFile(const std::string& bytes, int month, const std::string& fileName);

// The reminder file with every paid month ("P") due again ("X"); an older
// layout comes back in the current one, due in every month. A damaged file is
// reported as an AppError.
std::string NewYearReminderFile(const std::string& bytes);

// True for a month's transaction file name ("JanDAY.DAT" ...), case ignored.
bool IsMonthTransactionFile(const std::string& name);
// True for a month's account file name ("JanBUD.DAT" ...), case ignored.
bool IsMonthAccountFile(const std::string& name);

// Makes `to` (an existing directory) the new year's data directory from the
// data directory `from`, its "LAST.DAT" holding `newDate`. "LAST.DAT" goes
// first and is written last, so that a transfer that fails half way never
// leaves `to` looking like a data directory. Each file is one step of `run`.
void StartNewYear(FileSystem& fs, Feedback& feedback, const std::string& from, const std::string& to,
                  const std::string& newDate, const StepRunner& run);

}  // namespace fin
