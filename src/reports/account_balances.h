#pragma once
// The account balances list (report kind 4): every account with its
// year-to-date balance and the open month's movement, and the account
// commands that act on its lines.

#include <string>
#include <vector>

#include "ledger/account_dialog.h"
#include "model/ledger_state.h"
#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

// One line per account, types in the order Income, Expense, Bank Account,
// Asset, Credit Card, Liability: name (24), type word (14), code (2),
// year-to-date balance and month balance (11 each); 62 characters.
std::vector<std::string> AccountBalanceLines(const LedgerState& st);

// Builds the list into the report buffer and shows it.
void ShowAccountBalances(Ui& ui);

// The account dialog as the menus and the list run it: afterwards the list is
// rebuilt when it is on screen, and always after a delete.
AccountDialogResult RunAccountDialog(Ui& ui, DataStore& ds, AccountDialogMode mode, int selectedLine = 0);

}  // namespace fin
