#pragma once
// The question asked after a payment from the check-writing account. Check
// printing is not part of the program yet, so no check is offered for printing;
// transaction entry, group entries and automatic payments all ask through here.

#include "ledger/record_transaction.h"
#include "ui/ui.h"

namespace fin {

inline void OfferCheckPrinting(Ui&, const TransactionInput&) {}

}  // namespace fin
