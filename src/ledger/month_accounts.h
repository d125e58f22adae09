#pragma once
// Changing the accounts of another month's file while the working month stays
// loaded: the working month's account table is kept aside, month m's accounts
// are read into the tables, changed, stored, and the working month's table is
// put back as it was, also when reading or storing fails.

#include <functional>

#include "model/ledger_state.h"
#include "store/data_store.h"

namespace fin {

// The accounts are stored only when `change` returns true.
void ChangeMonthAccounts(LedgerState& st, DataStore& ds, int month, const std::function<bool(LedgerState&)>& change);

// Reads month m's transactions into the table, lets `change` edit them, and
// stores them when it returns true. The working month's transaction table and
// month number are put back afterwards.
void ChangeMonthTransactions(LedgerState& st, DataStore& ds, int month, const std::function<bool(LedgerState&)>& change);

// Read month m's account file or transaction file and throw the damage found
// in it, changing nothing: a change that spans several months checks them all
// before it writes the first.
void CheckMonthAccountFile(DataStore& ds, int month);
void CheckMonthTransactionFile(DataStore& ds, int month);

}  // namespace fin
