/*
 * Pays the due reminders as transactions. PayAutomaticBills walks each month from 1 to the current
 * month and, within it, every reminder. It reads each reminder's columns, tests it with
 * ReminderDueIn, rejects it with a reason from Obstacle, and records it through SplitTransaction
 * for reserved codes or RecordTransaction otherwise. A reminder that cannot be paid is skipped for
 * the rest of the run. A paid reminder whose payment set no mark gets a "P" in its first unpaid
 * month.
 */
#include "ledger/automatic_bills.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/money.h"
#include "base/text.h"
#include "ledger/check_question.h"
#include "ledger/posting.h"
#include "ledger/record_transaction.h"
#include "ledger/reminder_due.h"
#include "ledger/split_transaction.h"
#include "ledger/transaction_entry.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "model/reminder_line.h"

namespace fin {

namespace {

// The number is clamped to 0-9999 and zero-padded to four digits, so 42 gives "0042".
std::string CheckText(int number) {
  std::string digits = std::to_string(std::clamp(number, 0, 9999));
  return std::string(4 - digits.size(), '0') + digits;
}

// Counts the "X" marks among the first currentMonth months. With current month 3 and a mask
// starting "XPX", the result is 2.
int UnpaidMonths(const std::string& line, int currentMonth) {
  const std::string mask = ReadReminderLine(line).mask.substr(0, static_cast<size_t>(std::clamp(currentMonth, 0, 12)));
  return static_cast<int>(std::count(mask.begin(), mask.end(), 'X'));
}

// Why a reminder cannot be paid automatically; empty when it can.
std::string Obstacle(const LedgerState& st, const std::string& source, const std::string& code, double amount) {
  // The checks run in order and the first failure is the reason given. A reserved counterpart code
  // skips the existence check.
  if (AccountTypeOfCode(st, source) == 0) return "its source " + source + " is not an account";
  if (!IsReservedCode(code) && AccountTypeOfCode(st, code) == 0) return "the account " + code + " does not exist";
  if (code == source) return "it is paid to the account it is paid from";
  if (AccountTypeOfCode(st, code) == kIncome && AccountTypeOfCode(st, source) == kIncome)
    return "it joins two Income accounts";
  // Written as !(amount > 0) so that a NaN amount is rejected too.
  if (!(amount > 0)) return "its amount is not above 0";
  return "";
}

}  // namespace

int PayAutomaticBills(Ui& ui, DataStore& ds) {
  LedgerState& st = ui.state;
  if (st.DataOpen != 1) return 0;
  const int today = TodayDay(st);
  int paid = 0;
  // A reminder that could not be paid once is not tried again in this run.
  std::vector<bool> passedOver(kMaxReminders + 1, false);
  for (int m = 1; m <= std::clamp(st.CurrentMonth, 0, 12); ++m) {
    for (int r = 1; r <= std::clamp(st.ReminderCount, 0, kMaxReminders); ++r) {
      // Padding lets the fixed columns be read even from a short line.
      const std::string line = Pad(st.Reminders[r], kReminderWidth);
      const ReminderColumns columns = ReadReminderLine(line);
      const std::string& source = columns.source;
      // A blank source means the reminder is never paid automatically.
      if (passedOver[static_cast<size_t>(r)] || source == "  " || !ReminderDueIn(line, m, st.CurrentMonth, today))
        continue;

      TransactionInput t;
      t.memo = columns.payee;
      t.amount = ParseNumber(columns.amount);
      t.counterpart = columns.code;
      t.entry = source;
      // The day is zero-padded to two digits, so day 7 gives "07".
      t.day = (today < 10 ? "0" : "") + std::to_string(today);
      t.cleared = " ";
      t.tax = " ";
      t.direction = 1;
      // Only a payment from the main checking account gets a check number, one past the last used.
      t.check = Pad(st.settings.MainCheckingCode, 2) == source ? CheckText(st.LastCheckNumber + 1) : "    ";

      const std::string obstacle = Obstacle(st, source, t.counterpart, t.amount);
      if (!obstacle.empty()) {
        passedOver[static_cast<size_t>(r)] = true;
        ui.Alert("The bill '" + Trim(t.memo) + "' cannot be paid automatically: " + obstacle + ".", kMessageForm);
        continue;
      }
      if (st.TransactionCount >= kMaxTransactions) {
        ui.Alert("Maximum number of transactions is 360 per month.", kMessageForm);
        // A full month stops the whole run, and the count paid so far is returned.
        return paid;
      }
      const int unpaidBefore = UnpaidMonths(line, st.CurrentMonth);
      bool recorded = false;
      if (IsReservedCode(t.counterpart)) {
        recorded = SplitTransaction(ui, ds, t, false) == SplitOutcome::Recorded;
      } else {
        recorded = RecordTransaction(st, ds, ui.platform.speaker, t, false, t.memo);
        if (recorded) {
          // The list is refreshed and check printing offered only for plain transactions, not
          // splits.
          ShowTransactionList(ui, ds);
          OfferCheckPrinting(ui, t);
        }
      }
      if (!recorded) {
        passedOver[static_cast<size_t>(r)] = true;
        continue;
      }
      ++paid;
      // The payment marks a reminder through its memo; when another reminder of
      // the same name took the mark, this one is marked here, so that a bill
      // paid is never paid again at the next start.
      std::string& reminder = st.Reminders[r];
      // An unchanged count means the payment marked no month of this reminder. For example, with
      // mask "XX" and current month 2, month 1 becomes "P".
      if (UnpaidMonths(reminder, st.CurrentMonth) == unpaidBefore) {
        for (int k = 1; k <= std::clamp(st.CurrentMonth, 1, 12); ++k)
          if (MonthMark(reminder, k) == "X") {
            SetMonthMark(reminder, k, "P");
            st.RemindersChanged = true;
            break;
          }
      }
    }
  }
  return paid;
}

}  // namespace fin
