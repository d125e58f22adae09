/*
 * Applies the posting rule for one transaction. PostToWorkingMonth moves both accounts'
 * year-to-date and month balances in memory. PostTransaction then optionally carries the same
 * signed change into the year-to-date balances of later months' account files, through a separate
 * table per month. Last, it completes the newest transaction's text. CheckLaterMonths reads the
 * same range of files beforehand, so a damaged one throws before anything is changed.
 */
#include "ledger/posting.h"

#include "ledger/account_types.h"
#include "ledger/month_accounts.h"
#include "ledger/transaction_text.h"
#include "model/accounts.h"

namespace fin {

void PostToWorkingMonth(LedgerState& st, double amount, std::string_view counterpart, std::string_view entry,
                        int direction) {
  // Direction 1 posts the amount as given and any other direction posts it negated; for example,
  // amount 50 with direction 0 gives s = -50.
  double s = direction == 1 ? amount : -amount;
  if (Account* a = AccountByCode(st, counterpart)) {
    double change = CounterpartSign(AccountTypeOfCode(st, counterpart)) * s;
    a->YearToDate += change;
    a->MonthBalance += change;
  }
  if (Account* a = AccountByCode(st, entry)) {
    double change = EntrySign(AccountTypeOfCode(st, entry)) * s;
    a->YearToDate += change;
    a->MonthBalance += change;
  }
}

void CheckLaterMonths(const LedgerState& st, DataStore& ds) {
  // The range runs from the month after the working month up to today's month, never past 12; it
  // is empty when the working month is today's month or later.
  for (int m = st.WorkingMonth + 1; m <= st.CurrentMonth && m <= 12; ++m) CheckMonthAccountFile(ds, m);
}

void PostTransaction(LedgerState& st, DataStore& ds, double amount, std::string_view counterpart,
                     std::string_view entry, int direction, int bankFlag, bool laterMonths) {
  const int counterpartType = AccountTypeOfCode(st, counterpart);
  const int entryType = AccountTypeOfCode(st, entry);
  PostToWorkingMonth(st, amount, counterpart, entry, direction);

  double s = direction == 1 ? amount : -amount;
  // Later files are left alone when both account types are 0.
  if (laterMonths && (counterpartType != 0 || entryType != 0)) {
    for (int m = st.WorkingMonth + 1; m <= st.CurrentMonth && m <= 12; ++m) {
      ChangeMonthAccounts(st, ds, m, [&](LedgerState& month) {
        if (Account* a = AccountByCode(month, counterpart)) a->YearToDate += CounterpartSign(counterpartType) * s;
        if (Account* a = AccountByCode(month, entry)) a->YearToDate += EntrySign(entryType) * s;
        return true;
      });
    }
  }

  // The text goes into slot TransactionCount, the transaction just appended, and only when that
  // count lies between 1 and kMaxTransactions.
  if (amount > 0 && st.TransactionCount >= 1 && st.TransactionCount <= kMaxTransactions) {
    CompleteTransactionText(st.Transactions[st.TransactionCount], amount,
                            AmountColumnFor(counterpartType, entryType, direction), direction, bankFlag);
  }
}

}  // namespace fin
