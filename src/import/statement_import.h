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

// A transaction of the year: its month and its place (from 1) in the month's
// list, as YearTransactions holds it (the file's order).
struct TransactionRef {
  int month = 0;
  int index = 0;
  bool operator==(const TransactionRef&) const = default;
  explicit operator bool() const { return month != 0; }
};

// A share of a split line on its way to the ledger: recorded as a
// transaction of its own, as the split form records one.
struct ImportShare {
  std::string category;     // as the file gives it
  std::string counterpart;  // 2, blank when no account has the category's name
  std::string memo;         // 24 characters at most
  double amount = 0;        // with its sign
};

// One statement line on its way to the ledger.
struct ImportLine {
  StatementLine source;
  std::string memo;         // 24 characters at most: the payee, else the bank's memo
  std::string counterpart;  // 2, blank when none was found
  bool guessed = false;     // the counterpart is a proposal from the words of earlier memos
  bool duplicate = false;   // recorded before: the same FITID, or the same day and amount as a transaction
                            // recorded from (or matched to) a statement line
  std::string duplicateOf;  // the transaction it was recorded as, "MM-DD check memo", when known
  bool keep = true;         // the user's choice; duplicates and check conflicts start skipped
  std::string blocked;      // why it cannot be recorded; empty when it can
  // The transaction already in the year that the line is (a match records
  // nothing new: it clears that transaction), and the others it could be, best first.
  TransactionRef match;
  std::string matchText;    // "MM-DD check memo" of the match
  std::vector<TransactionRef> candidates;
  // Transactions of the entry account that carry the line's check number.
  std::vector<TransactionRef> sameCheck;
  std::string checkConflict;  // "MM-DD check memo" of one of them, when the line would be new
  std::vector<ImportShare> shares;  // a split line's shares; the counterpart is then unused
};

// The account a statement's category names: "[Name]" a transfer to the
// account of that name; else the stored rule for the category, else the
// account of that name (letter case and blanks around it ignored), else that
// of its last or first part ("Food:Groceries"). Two blanks when none.
std::string CategoryAccount(const LedgerState& st, const ImportSettings& settings, const std::string& category);

// The year of the data directory (of today's date).
int LedgerYear(const LedgerState& st);

// The counterpart for a line of `entry`: the payee's rule, else the account of
// the payment reminder named like the memo, else that of the latest earlier
// transaction with the same memo, else two blanks.
std::string ProposeCounterpart(const LedgerState& st, const ImportSettings& settings, const YearTransactions& year,
                               const std::string& entry, const StatementLine& line, const std::string& memo);

// "MM-DD check memo" of a transaction of month `month`.
std::string DescribeTransaction(int month, const TransactionFields& f);

// The statement's lines with their memos, counterparts and marks. Each line
// that is not a duplicate is matched, where it can be, to a transaction of the
// entry account already in the year, of the same amount and direction, not
// matched to a statement line before: one with the same check number first,
// else one dated within the settings' date window, the nearest date first and
// the likeness of the memos breaking ties. A transaction goes to one line at
// most; the pairs are taken best first over the whole statement.
std::vector<ImportLine> ProposeImport(const LedgerState& st, const ImportSettings& settings,
                                      const YearTransactions& year, const std::string& entry,
                                      const Statement& statement);

// F6 in the review list: line `at` takes its next candidate that no other line
// holds; after the last, none (the line is then recorded as new); from none,
// the first free one again.
void NextCandidate(const YearTransactions& year, std::vector<ImportLine>& lines, size_t at);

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
  int matched = 0;                 // lines that cleared a transaction already in the year
  int blocked = 0;                 // kept but not recordable
  double balanceAfter = 0;         // the entry account's balance in today's month afterwards
  // The account's balance counting only the transactions dated on or before
  // the statement's balance date, when that date is in the year.
  bool asOfKnown = false;
  double balanceAsOf = 0;
};

// Records every line that WillRecord into the month of its date, as the
// transaction form records a transaction (the amount's sign gives the
// direction) and marked cleared, as the statement shows it cleared; a matched
// line instead marks its transaction cleared. The FITIDs and the transactions
// are remembered in `settings` and "IMPORT.DAT" is staged. The working month
// is loaded again afterwards. Nothing is committed. `balanceDate`
// (MM-DD-YYYY, or empty) is the date the statement's balance is of.
ImportOutcome RecordImport(LedgerState& st, DataStore& ds, Speaker& speaker, const std::string& entry,
                           const std::vector<ImportLine>& lines, ImportSettings& settings,
                           const std::string& balanceDate = "");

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
