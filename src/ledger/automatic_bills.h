#pragma once
// The automatic payment run made once at start-up, after today's date is confirmed.

#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

// For each month from January to today's month, oldest first, and each
// reminder in list order that is due in that month and names an automatic
// source account: records the payment from the source account with today's
// day, as the transaction form's F9 would (a group or loan code is split with
// its remembered amounts). Each payment marks the reminder's oldest unpaid
// month paid. Returns the number of payments recorded.
int PayAutomaticBills(Ui& ui, DataStore& ds);

}  // namespace fin
