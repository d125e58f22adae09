/*
 * Lets a caller change another month's accounts or transactions without touching the loaded
 * tables. That month's file is read into a fresh LedgerState, handed to the callback, and written
 * back only when the callback returns true. The two check functions read a file into a problem
 * list and throw what they find, writing nothing.
 */
#include "ledger/month_accounts.h"

#include <memory>

namespace fin {

namespace {

// A table of its own for another month, with the open month's place in the year.
std::unique_ptr<LedgerState> MonthTable(const LedgerState& st, int month) {
  // Only WorkingMonth and CurrentMonth are set here; every other field keeps its default until the
  // read fills it.
  auto table = std::make_unique<LedgerState>();
  table->WorkingMonth = month;
  table->CurrentMonth = st.CurrentMonth;
  return table;
}

}  // namespace

void ChangeMonthAccounts(LedgerState& st, DataStore& ds, int month, const std::function<bool(LedgerState&)>& change) {
  std::unique_ptr<LedgerState> table = MonthTable(st, month);
  ds.ReadAccountsInto(month, *table);
  // A callback returning false leaves the file as it was, and the table is dropped when the
  // function returns.
  if (change(*table)) ds.StoreAccountsFrom(month, *table);
}

void ChangeMonthTransactions(LedgerState& st, DataStore& ds, int month, const std::function<bool(LedgerState&)>& change) {
  std::unique_ptr<LedgerState> table = MonthTable(st, month);
  ds.ReadTransactionsInto(month, *table);
  if (change(*table)) ds.StoreTransactionsFrom(month, *table);
}

void CheckMonthAccountFile(DataStore& ds, int month) {
  FileProblems problems;
  ds.ReadMonthAccounts(month, problems);
  problems.ThrowIfAny();
}

void CheckMonthTransactionFile(DataStore& ds, int month) {
  FileProblems problems;
  ds.ReadMonthTransactions(month, problems);
  problems.ThrowIfAny();
}

}  // namespace fin
