#pragma once
// The tax commands: the Options menu's "Tax ID codes..." (filing status,
// exemptions and the accounts linked to the 34 lines of the return) and the
// Reports menu's "Tax Estimator" (report kind 13).

#include "store/data_store.h"
#include "store/file_system.h"
#include "ui/ui.h"

namespace fin {

// Filing status and exemptions, then the codes of the income, adjustments and
// itemized lines; stored (data set "TAXID") once all four forms are recorded.
// Esc in any of them leaves the settings as they were.
void TaxSettings(Ui& ui, DataStore& ds, FileSystem& fs);

// Asks for a year-to-date or year-end estimate, fills the three forms of line
// amounts from the linked accounts, and shows the estimate. Cancelled, the
// banner is shown.
void EstimateTax(Ui& ui, DataStore& ds, FileSystem& fs);

}  // namespace fin
