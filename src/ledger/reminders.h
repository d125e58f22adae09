#pragma once
// Payment reminders: their list (report kind 5) with the total of the bills
// due, and the dialog that adds, modifies and deletes them.

#include <string>

#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

// Shows the reminders as the main list, and the hint with the total due.
void ShowReminders(Ui& ui);

// "Press F1 to edit or delete.  Total Bills due in " + the working month + " is " + the total.
std::string ReminderListHint(const LedgerState& st);

enum class ReminderAction { New, Modify, Delete };

// Reports "Payment Reminders" (New: one reminder after another until Esc),
// F1 on line `line` of the list (Modify) and the list's delete command after
// its confirmation (Delete). Needs a data directory.
void ReminderDialog(Ui& ui, DataStore& ds, ReminderAction action, int line = 0);

// Takes reminder `line` out of the table and shows the list again.
void DeleteReminder(Ui& ui, int line);

}  // namespace fin
