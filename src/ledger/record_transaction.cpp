/*
 * Records a form transaction into the working month's table. It pads the codes, picks the
 * direction and tax mark from the account types, appends the head text and posts it. It then
 * sounds the budget tones, sorts the table, keeps the check number and marks a reminder.
 * RemoveTransaction shifts the table down and posts the negated amount. PostedOf rebuilds that
 * posting data from stored text, and MarkReminderPaid turns a reminder's due month into a paid
 * one.
 */
#include "ledger/record_transaction.h"

#include <algorithm>

#include "base/money.h"
#include "base/text.h"
#include "ledger/posting.h"
#include "ledger/transaction_text.h"
#include "model/accounts.h"
#include "model/reminder_line.h"

namespace fin {

namespace {

bool IsTaxItem(const LedgerState& st, std::string_view code) {
  // Without this test a blank code would match any blank entry of TaxIdCodes.
  if (Trim(code).empty()) return false;
  for (int i = 1; i <= kTaxIdCodes; ++i)
    if (st.TaxIdCodes[i] == code) return true;
  return false;
}

void OverBudgetTones(Speaker& speaker) {
  speaker.Tone(1200, 1);
  speaker.Tone(900, 1);
  speaker.Tone(100, 2);
}

}  // namespace

bool RecordTransaction(LedgerState& st, DataStore& ds, Speaker& speaker, const TransactionInput& t, bool modifying,
                       std::string_view formMemo) {
  // The capacity test comes before any file is read or anything changes, so a full month leaves
  // everything as it was.
  if (st.TransactionCount >= kMaxTransactions) return false;
  // Later files are checked before the table grows, so a damaged one throws with the working month
  // untouched.
  if (t.postLaterMonths) CheckLaterMonths(st, ds);
  const std::string counterpart = Pad(t.counterpart, 2);
  const std::string entry = Pad(t.entry, 2);
  const int counterpartType = AccountTypeOfCode(st, counterpart);
  const int entryType = AccountTypeOfCode(st, entry);

  const int bankFlag = entryType == kBankAccount ? 0 : 1;
  int direction = t.direction;
  // An income counterpart forces 0 and an income entry forces 1; when both are income accounts the
  // result is 1.
  if (counterpartType == kIncome) direction = 0;
  if (entryType == kIncome) direction = 1;  // applied last: it wins
  // For direction 1 the money goes from the entry account to the counterpart, and for direction 0
  // from the counterpart to the entry account.
  const std::string& from = direction == 1 ? entry : counterpart;
  const std::string& to = direction == 1 ? counterpart : entry;
  std::string tax = Pad(t.tax, 1);
  // A tax item on either side sets "T" whatever the form said.
  if (IsTaxItem(st, from) || IsTaxItem(st, to)) tax = "T";

  const double amount = ParseNumber(FormatMoney(t.amount));
  st.TransactionCount += 1;
  st.Transactions[st.TransactionCount] = TransactionHead(t.cleared, tax, t.day, from, to, t.check, t.memo);
  // Marked at once: should a later month's store fail while posting, the
  // working month's table already holds the transaction and must be saved.
  st.LedgerChanged = true;
  PostTransaction(st, ds, amount, counterpart, entry, direction, bankFlag, t.postLaterMonths);

  if (counterpartType == kExpense) {
    // The expense account's month balance is compared after posting, so the transaction just added
    // counts towards the budget.
    const Account& a = st.Accounts[kExpense][FindAccount(st, counterpart).slot];
    if (a.MonthBalance > a.MonthlyBudget) OverBudgetTones(speaker);
  }
  SortList(st, SortKind::Transactions);
  // Four blanks mean no check number. The maximum keeps the highest number, so typing a lower
  // number never lowers it.
  if (Pad(t.check, 4) != "    " && !modifying)
    st.LastCheckNumber = std::max(st.LastCheckNumber, static_cast<int>(ParseNumber(t.check)));
  if (MarkReminderPaid(st, formMemo, t.memo)) st.RemindersChanged = true;
  st.LedgerChanged = true;
  return true;
}

void RemoveTransaction(LedgerState& st, DataStore& ds, int index, const PostedTransaction& posted) {
  const int count = std::clamp(st.TransactionCount, 0, kMaxTransactions);
  if (index < 1 || index > count) return;
  CheckLaterMonths(st, ds);
  // Each later entry moves down one slot, overwriting `index`; the count drop below hides the last
  // slot.
  for (int i = index; i < count; ++i) st.Transactions[i] = st.Transactions[i + 1];
  st.TransactionCount = count - 1;
  st.LedgerChanged = true;
  // The negated amount undoes both sides of the posting, and being negative it makes
  // PostTransaction add no text. Later months are always included here, already checked above.
  PostTransaction(st, ds, -posted.amount, posted.counterpart, posted.entry, posted.direction, posted.bankFlag);
}

PostedTransaction PostedOf(std::string_view text) {
  TransactionFields f = ReadTransactionFields(text);
  PostedTransaction p;
  p.amount = f.amount;
  p.direction = f.direction;
  p.bankFlag = f.bankFlag;
  p.entry = f.direction == 1 ? f.from : f.to;
  p.counterpart = f.direction == 1 ? f.to : f.from;
  return p;
}

bool MarkReminderPaid(LedgerState& st, std::string_view memo, std::string_view otherMemo) {
  const std::string a = Upper(Trim(memo));
  const std::string b = Upper(Trim(otherMemo));
  if (a.empty() && b.empty()) return false;  // a blank memo names no bill
  const int count = std::clamp(st.ReminderCount, 0, kMaxReminders);
  for (int i = 1; i <= count; ++i) {
    std::string& reminder = st.Reminders[i];
    // A reminder's name is its first 24 columns, compared in upper case without surrounding
    // blanks.
    const std::string name = Upper(Trim(Columns(reminder, 1, 24)));
    if (name.empty() || (name != a && name != b)) continue;
    // Only the first reminder whose name matches is tried: it gets its earliest "X" month up to
    // today's month, and when none is due the result is false without looking at later reminders
    // of the same name.
    for (int m = 1; m <= std::clamp(st.CurrentMonth, 1, 12); ++m) {
      if (MonthMark(reminder, m) != "X") continue;
      SetMonthMark(reminder, m, "P");
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace fin
