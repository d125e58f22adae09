#pragma once
// The question asked after a payment is recorded: when the money came from
// the check-writing account, the user is offered to print the check.
// Transaction entry, group entries and automatic payments all ask through
// here; check printing itself answers through the interface kit's tools.

#include "ledger/posting.h"
#include "ledger/record_transaction.h"
#include "ui/ui.h"

namespace fin {

// The transaction's source account as recording decides it: the entry account
// for a payment, the counterpart for money coming in (an Income counterpart
// always brings money in; an Income entry account always pays out).
inline std::string SourceOf(const LedgerState& st, const TransactionInput& t) {
  int direction = t.direction;
  if (AccountTypeOfCode(st, t.counterpart) == kIncome) direction = 0;
  if (AccountTypeOfCode(st, t.entry) == kIncome) direction = 1;
  return direction == 1 ? t.entry : t.counterpart;
}

inline void OfferCheckPrinting(Ui& ui, const TransactionInput& t) {
  ui.Tools().OfferCheckPrint(ui, t.memo, t.amount, t.check, SourceOf(ui.state, t));
}

}  // namespace fin
