#pragma once
// The posting rule: how one transaction moves the balances of its two accounts,
// in the working month and in the year-to-date figures of the later months up
// to today's month.

#include <string_view>

#include "model/accounts.h"
#include "model/ledger_state.h"
#include "store/data_store.h"

namespace fin {

// Working-month part of the rule, no files: with s = amount for direction 1
// and -amount for direction 0, the counterpart's year-to-date balance and month
// balance grow by its counterpart sign times s, the entry account's by its
// entry sign times s. Codes that are no account receive nothing.
void PostToWorkingMonth(LedgerState& st, double amount, std::string_view counterpart, std::string_view entry,
                        int direction);

// Reads the account files of the months after the working month up to today's
// month and throws the first damage found in them. A posting checks them first
// so that a month it cannot reach stops it before any table or file changes.
void CheckLaterMonths(const LedgerState& st, DataStore& ds);

// The whole rule: the working month in memory, then in the account files of
// the months after the working month up to today's month the year-to-date
// balances of the counterpart and then of the entry account (month balances of
// later months stay). A positive amount also completes the text of the last
// transaction of the table (columns 43-84); a negative amount (a reversal) adds no text.
// Without `laterMonths` only the working month is posted: a caller recording
// many transactions carries their sum into the later months itself, once.
void PostTransaction(LedgerState& st, DataStore& ds, double amount, std::string_view counterpart,
                     std::string_view entry, int direction, int bankFlag, bool laterMonths = true);

}  // namespace fin
