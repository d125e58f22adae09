#pragma once
// Changing the accounts or transactions of another month's file while the
// working month stays loaded: month m's file is read into a table of its own,
// changed and stored; the working month's tables are never touched.

#include <functional>

#include "model/ledger_state.h"
#include "store/data_store.h"

namespace fin {

// The accounts are stored only when `change` returns true.
void ChangeMonthAccounts(LedgerState& st, DataStore& ds, int month, const std::function<bool(LedgerState&)>& change);

// Reads month m's transactions into a table of its own, lets `change` edit
// them, and stores them when it returns true.
void ChangeMonthTransactions(LedgerState& st, DataStore& ds, int month, const std::function<bool(LedgerState&)>& change);

// Read month m's account file or transaction file and throw the damage found
// in it, changing nothing: a change that spans several months checks them all
// before it writes the first.
void CheckMonthAccountFile(DataStore& ds, int month);
void CheckMonthTransactionFile(DataStore& ds, int month);

}  // namespace fin
