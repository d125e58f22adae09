#pragma once
// Options "Check/Print...": whether envelopes carry the return address, the
// main checking account and the account whose payments print checks.

#include "store/data_copy.h"
#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

// The options form (form 21). F9 stores the three settings ("SETTINGS")
// after both codes were found among the accounts (two blanks stand for
// none); a code not found is told and the form comes back with the settings
// as stored. Esc or a menu key changes nothing.
void CheckOptions(Ui& ui, DataStore& ds, const StepRunner& retry);

}  // namespace fin
