#pragma once
// Carries one change of the chart of accounts into all twelve month files of
// the year, leaving the working month loaded with the change applied.

#include <string_view>

#include "base/feedback.h"
#include "model/ledger_state.h"
#include "store/data_store.h"

namespace fin {

// A change of the chart of accounts.
enum class AccountChange { Add, Edit, Delete };
// Whether it was made: Delete refuses an account that transactions use.
enum class AccountChangeResult { Saved, Refused };

// For Edit and Delete `codeText` is the old code followed by the new one (4
// characters; Delete uses only the old). Add: the new account's year-to-date
// balance is `firstAmount` in the working month and 0 elsewhere; its monthly
// budget is `secondAmount` in every month. A type outside 1-6 changes nothing.
AccountChangeResult SaveAccount(LedgerState& st, DataStore& ds, Feedback& feedback, AccountChange change, int type,
                                std::string_view name, std::string_view codeText, double firstAmount,
                                double secondAmount);

}  // namespace fin
