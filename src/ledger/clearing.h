#pragma once
// Clearing transactions against the bank statement: the menu of Bank Account
// and Credit Card accounts, the clearing list of the working month (report
// kind 6) with the balance the statement should show, and the toggling of the
// cleared mark. The marks go back into the month's transaction file when the
// changed data sets are stored (data set "RECON").

#include <string>
#include <vector>

#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

// One item per Bank Account in slot order, then per Credit Card account: the
// account's 24-character name after the digit of its hot letter ("1" for names
// starting CHEC, SAVI, MAST, VISA, AMER, "IRA ", DISC or BANK; "4" for CERT
// and CASH; a blank otherwise).
std::vector<std::string> AccountMenuItems(const LedgerState& st);

// Transactions "Reconcile Account...": stores what changed, offers the
// accounts, builds the chosen account's clearing list and shows it.
void ReconcileAccount(Ui& ui, DataStore& ds);

// The clearing list of `code` opened after a statement's import whose
// balance (as the account keeps it) differs: the statement's balance is shown
// beside the bank balance while marks are ticked.
void ReconcileWithStatement(Ui& ui, DataStore& ds, const std::string& code, double statementBalance);

// Computes the bank balance and the clearing list of the account (reads the
// month files), and writes the list's marks into the working month's file.
void LoadClearing(DataStore& ds, const std::string& code);
void StoreClearing(DataStore& ds, const std::string& code);

// F1 or a mouse click on line `line` of the clearing list: clears or un-clears
// the transaction and moves the bank balance; shows the list again.
void ToggleCleared(Ui& ui, int line);

// Builds the clearing list (report kind 6) from the clearing table and shows it.
void ShowClearingList(Ui& ui);

// The status line while the clearing list is shown.
std::string ClearingListHint(const LedgerState& st);

}  // namespace fin
