#pragma once
// From statement lines to transactions: the counterpart each line is posted
// to, the marks that say a line is a duplicate or cannot be recorded, and the
// recording of the kept lines, month by month, through the transaction form's
// own RecordTransaction. Proposing and marking are pure functions over the
// ledger state; recording stages every change in the data store, and the
// caller commits them as one action (or drops them all).

#include <array>
#include <string>
#include <vector>

#include "import/import_file.h"
#include "import/statement.h"
#include "ledger/transaction_text.h"
#include "model/ledger_state.h"
#include "platform/devices.h"
#include "store/data_store.h"

namespace fin {

// The transactions of months 1 to today's month, the working month's as the
// table holds them.
struct YearTransactions {
  std::array<std::vector<TransactionFields>, 13> months;
};
YearTransactions ReadYearTransactions(const LedgerState& st, DataStore& ds);

// One statement line on its way to the ledger.
struct ImportLine {
  StatementLine source;
  std::string memo;         // 24 characters at most: the payee, else the bank's memo
  std::string counterpart;  // 2, blank when none was found
  bool duplicate = false;   // recorded before: the same FITID, or the same day, amount and entry account
  bool keep = true;         // the user's choice; duplicates start skipped
  std::string blocked;      // why it cannot be recorded; empty when it can
};

// The year of the data directory (of today's date).
int LedgerYear(const LedgerState& st);

// The counterpart for a line of `entry`: the payee's rule, else the account of
// the payment reminder named like the memo, else that of the latest earlier
// transaction with the same memo, else two blanks.
std::string ProposeCounterpart(const LedgerState& st, const ImportSettings& settings, const YearTransactions& year,
                               const std::string& entry, const StatementLine& line, const std::string& memo);

// The statement's lines with their memos, counterparts and marks.
std::vector<ImportLine> ProposeImport(const LedgerState& st, const ImportSettings& settings,
                                      const YearTransactions& year, const std::string& entry,
                                      const Statement& statement);

// Sets each line's `blocked` again (after the user changed counterparts or
// kept lines): an unreadable line, a date outside the year or after today's
// month, a counterpart that is no account (or the entry account itself), and
// kept lines beyond a month's 360 transactions.
void MarkImport(const LedgerState& st, const YearTransactions& year, const std::string& entry,
                std::vector<ImportLine>& lines);

// A line is recorded when kept and not blocked.
inline bool WillRecord(const ImportLine& l) { return l.keep && l.blocked.empty(); }

struct ImportOutcome {
  int recorded = 0;
  std::array<int, 13> perMonth{};  // lines recorded into each month
  int skippedByUser = 0;           // not kept, duplicates included
  int duplicatesSkipped = 0;
  int blocked = 0;                 // kept but not recordable
  double balanceAfter = 0;         // the entry account's balance in today's month afterwards
};

// Records every line that WillRecord into the month of its date, as the
// transaction form records a transaction (the amount's sign gives the
// direction), remembers their FITIDs in `settings` and stages "IMPORT.DAT".
// The working month is loaded again afterwards. Nothing is committed.
ImportOutcome RecordImport(LedgerState& st, DataStore& ds, Speaker& speaker, const std::string& entry,
                           const std::vector<ImportLine>& lines, ImportSettings& settings);

// What the outcome says, in lines for the user: how many were recorded and
// into which months, how many were skipped and why, and, for a statement that
// gives its balance, the difference from the account's.
std::vector<std::string> DescribeOutcome(const ImportOutcome& o, const LedgerState& st, const std::string& entry,
                                         const Statement& statement);

// The statement's balance as the account keeps it: a card's balance is what
// is owed, which the bank writes as a negative number.
double StatementBalanceAsAccount(const LedgerState& st, const std::string& entry, double balance);

// "IMPORT.DAT" through the data store (staged changes seen, stores staged).
ImportSettings LoadImportSettings(DataStore& ds);
void StoreImportSettings(DataStore& ds, const ImportSettings& settings);

}  // namespace fin
