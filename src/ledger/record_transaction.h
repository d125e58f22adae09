#pragma once
// Recording one transaction into the working month and taking one out again.

#include <string>
#include <string_view>

#include "model/ledger_state.h"
#include "platform/devices.h"
#include "store/data_store.h"

namespace fin {

// One transaction as the form gives it.
struct TransactionInput {
  double amount = 0;
  std::string memo;         // 24
  std::string counterpart;  // 2
  std::string entry;        // 2: the entry account
  std::string check;        // 4: check number or four blanks
  std::string day;          // 2, as typed
  std::string tax;          // "T" or blank
  std::string cleared;      // "C" or blank
  int direction = 1;        // 1 paid to the counterpart, 0 from it
  // False: the later months' year-to-date figures are left to the caller,
  // which carries a whole batch of transactions into them at once.
  bool postLaterMonths = true;
};

// What RemoveTransaction needs to take a transaction's posting back.
struct PostedTransaction {
  double amount = 0;
  std::string counterpart;
  std::string entry;
  int direction = 1;
  int bankFlag = 1;
};

// Appends the transaction, posts it, sorts the month by day, keeps the last
// check number (not for a modification), marks the first payment reminder
// named like the memo paid and sounds the over-budget tones. The last check
// number is the highest written, so the form never offers one in use. `formMemo` is the
// memo typed in the form (it differs from the transaction's own memo only for
// split entries). The amount is posted as the two-decimal amount the
// transaction text holds, so that balances always agree with the stored
// transactions. Returns false, recording nothing, when the month is full.
bool RecordTransaction(LedgerState& st, DataStore& ds, Speaker& speaker, const TransactionInput& t, bool modifying,
                       std::string_view formMemo);

// Takes transaction `index` out of the table and reverses its posting.
void RemoveTransaction(LedgerState& st, DataStore& ds, int index, const PostedTransaction& posted);

// The codes, direction and amount of a transaction text as RemoveTransaction
// needs them: the entry account is the "from" account for direction 1 and the
// "to" account for direction 0.
PostedTransaction PostedOf(std::string_view text);

// Marks "P" the first month from January to today's month still due ("X") of
// the first reminder whose name equals either memo (blanks around them and
// letter case ignored). True when a reminder was marked.
bool MarkReminderPaid(LedgerState& st, std::string_view memo, std::string_view otherMemo);

}  // namespace fin
