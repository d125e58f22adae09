#pragma once
// The loan commands: setting up loans 1-8 (File menu) and the loan
// amortization schedule (Reports menu, report kind 11).

#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

// File "Setup Loan...": asks for a loan number, then edits that loan. Needs a
// data directory (help topic 20 otherwise).
void LoanSetup(Ui& ui, DataStore& ds);

// Reports "Loan Amortization": the schedule of the loan typed in its form,
// starting from loan slot 9. Works without a data directory; keeps nothing.
void AmortizationSchedule(Ui& ui);

}  // namespace fin
