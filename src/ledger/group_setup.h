#pragma once
// File "Setup Group...": names groups 1-5 and their account codes.

#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

// Asks for a group number, then edits that group's name and up to 15 codes.
// A blank name leaves the group undefined. Needs a data directory.
void GroupSetup(Ui& ui, DataStore& ds);

}  // namespace fin
