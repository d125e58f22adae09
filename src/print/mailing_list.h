#pragma once
// The mailing list: up to 75 names and addresses in the order they were
// added, shown as the main list (report kind 15, five lines an entry), kept
// through one form, and printed one at a time on an envelope or a label.

#include <string>
#include <vector>

#include "model/ledger_state.h"
#include "store/data_copy.h"
#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

// Each entry's four lines, then a rule of 40 "-".
std::vector<std::string> MailingListLines(const LedgerState& st);

// Fills the main list with the mailing list and shows it.
void ShowMailingList(Ui& ui);

// The entry a line of the list stands for: line / 5 + 1, at most the number
// of entries (so a rule stands for the entry under it, and the last rule for
// the last entry). 0 when the list is empty.
int MailingEntryOfLine(const LedgerState& st, int line);

// Takes an entry out; the later ones move up one place. Marks the list changed.
void RemoveMailingEntry(LedgerState& st, int entry);

enum class MailingMode { New, Edit, Delete };

// Reports "Mailing list" (New: one address after another until Esc), F1 on
// line `line` of the list (Edit) and the list's delete command after its
// confirmation (Delete). F9 records the entry and stores the list at once;
// F1 prints the address on an envelope, F5 on a label.
void MailingDialog(Ui& ui, DataStore& ds, const StepRunner& retry, MailingMode mode, int line = 0);

}  // namespace fin
