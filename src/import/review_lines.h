#pragma once
// The review list's texts: one 78-character row per statement line, its
// heading, and the longer note on the line under the bar.

#include <string>

#include "import/statement_import.h"
#include "model/ledger_state.h"

namespace fin {

// " Date  Memo ... Amount  Account ... Mark", over the columns of ReviewRow.
std::string ReviewHeading();

// Columns 2-6 the date (MM-DD), 8-31 the memo, 33-43 the amount with its sign,
// 46-47 the counterpart code, 49-64 its name, 66-78 the mark: blank when the
// line will be recorded, else "skipped", "duplicate", "dup. kept" or "can't record".
std::string ReviewRow(const LedgerState& st, const ImportLine& line);

// The mark alone.
std::string ReviewMark(const ImportLine& line);

// What the user should know of the line under the bar: why it cannot be
// recorded, that it was recorded before, or the payee and the bank's memo in full.
std::string ReviewNote(const ImportLine& line);

}  // namespace fin
