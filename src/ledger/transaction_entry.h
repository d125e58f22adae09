#pragma once
// The transaction commands: entering a month's transactions for one entry
// account, modifying and deleting one from the transaction list, and the list itself.

#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

// Transactions menu: records transactions of the entry account (type, slot)
// one after the other until the user cancels.
void EnterTransactions(Ui& ui, DataStore& ds, int type, int slot);

// F1 on line `selectedLine` of the transaction list: the form filled from that
// transaction; recording it reverses the old posting and posts the new one.
void EditTransaction(Ui& ui, DataStore& ds, int selectedLine);

// The delete command on the transaction list (after its confirmation).
void DeleteTransaction(Ui& ui, DataStore& ds, int selectedLine);

// Rebuilds and shows the working month's transaction list (report kind 1).
void ShowTransactionList(Ui& ui, DataStore& ds);

}  // namespace fin
