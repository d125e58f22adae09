#pragma once
// Carries one change of the chart of accounts into all twelve month files of
// the year, leaving the working month loaded with the change applied.

#include <string_view>

#include "base/feedback.h"
#include "model/ledger_state.h"
#include "store/data_store.h"

namespace fin {

// mode "ADD", "EDIT" or "DELETE". For "EDIT" and "DELETE" `codeText` is the
// old code followed by the new one (4 characters; "DELETE" uses only the old).
// "ADD": the new account's year-to-date balance is `firstAmount` in the
// working month and 0 elsewhere; its monthly budget is `secondAmount` in every month.
// `type` is in-out: "DELETE" sets it to 7 when it refuses.
void SaveAccount(LedgerState& st, DataStore& ds, Feedback& feedback, std::string_view mode, int& type,
                 std::string_view name, std::string_view codeText, double firstAmount, double secondAmount);

}  // namespace fin
