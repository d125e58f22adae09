#pragma once
// Opening a data directory reads the year's month files once: damage in any
// of them keeps the directory closed with a message naming the file; the last
// check number is taken from them; and balances that do not agree with the
// transactions are named, with the offer to rebuild them from the
// transactions after a backup copy of the directory.

#include "ledger/year_check.h"

namespace fin {

class App;

// Reads the account files of months 1 to `lastMonth` (the month of the last
// run, today's month when the files were last written) and the transaction
// files up to the later of it and today's month, and sets LastCheckNumber from
// those up to today's month. A damaged file closes the data directory and is
// thrown with its message.
YearMonths ReadYearAtOpen(App& app, int lastMonth);

// When months 1 to `lastMonth` do not agree with their transactions: names
// the months and accounts and offers the rebuild. Declined, the files stay as
// they are; confirmed, the data directory is copied, the balances rebuilt and
// stored, the working month loaded again and the copy's place shown.
void OfferBalanceRebuild(App& app, const YearMonths& year, int lastMonth);

}  // namespace fin
