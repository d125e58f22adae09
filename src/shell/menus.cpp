/*
 * Builds the text of each pull-down menu as a vector of items, each a hot-letter position digit
 * followed by its label, with the shared separator entry between groups. The File menu takes the
 * undo and redo descriptions, which UndoItem shortens. The Transactions menu is read from the
 * ledger state's account tables. HintForKind picks the status-line text, the editable flag and a
 * tone from the current report kind. DeleteQuestion words the F5 confirmation from the list line
 * the cursor stands on.
 */
#include "shell/menus.h"

#include <algorithm>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "ledger/clearing.h"
#include "model/accounts.h"
#include "print/mailing_list.h"
#include "store/transaction_file.h"
#include "store/undo_history.h"

namespace fin {

const char kSeparatorItem[] = "\xC4";

namespace {

// What an undo or redo item names, cut to keep the menu on the screen.
std::string UndoItem(const char* verb, const std::string& what) {
  // The hot digit 1 counts toward the width. An item of 60 characters becomes its first 53
  // characters plus "...", exactly 56.
  constexpr size_t kWidth = 56;
  std::string text = std::string("1") + verb;
  // With nothing to name, only the bare verb is shown, such as "1Undo".
  if (what.empty()) return text;
  text += ": " + what;
  return text.size() > kWidth ? text.substr(0, kWidth - 3) + "..." : text;
}

}  // namespace

std::vector<std::string> FileMenuItems(const std::string& undo, const std::string& redo) {
  // Positions count from 1 and must stay in step with kUndoItem (16), kRedoItem (17) and
  // kUndoHistoryItem (18), and with OutputReport's items 11 and 12.
  return {"1Open month...",        "1New account...",         "7Setup Group...", "7Setup Loan...",
          kSeparatorItem,          "1Select data file...",    "1Create data file...",
          "1Backup data file...",  "1Transfer month/year...", kSeparatorItem,
          "1Print...",             "9Send to file...",        "1DOS shell",      "1Import statement...",
          kSeparatorItem,          UndoItem("Undo", undo),    UndoItem("Redo", redo), "6Undo history...",
          kSeparatorItem,          "2Exit"};
}

std::vector<std::string> ReportsMenuItems() {
  return {"1Transaction List",  "1Income and Expenses", "1Personal Net Worth", "9Account Balances",
          "5Tax Estimator",     kSeparatorItem,         "1Search for Item",    "9Payment Reminders",
          "1Mailing list",      "1Loan Amortization",   "1Accumulation Schedule"};
}

std::vector<std::string> BudgetsMenuItems() {
  // The hot digit is hexadecimal: "F" puts the hot letter at position 15, the f of "flows".
  return {"6Cost budgets...", "1Profit budget", "1Cash budget", "FBudgeted cash flows"};
}

std::vector<std::string> GraphsMenuItems() {
  return {"9Account Totals", "9Account Distributions", "5Net Worth", "1Income and Expenses", "1Selected Account",
          kSeparatorItem,    "3Demo",                  kSeparatorItem, "1Parameters"};
}

std::vector<std::string> GraphTypeMenuItems() {
  return {"1Income", "1Expense", "1Credit Card", "1Liability", "1Bank Account", "1Asset"};
}

std::vector<std::string> OptionsMenuItems() {
  return {"1Screen colors...",        "5Check/Print...",
          "1Name and address...",     "1Tax ID codes...",
          "1Graphics screen mode...", "7Popup calendar   (ctrl-c)",
          "1Popup calculator (ctrl-p)"};
}

std::vector<std::string> MonthMenuItems() {
  std::vector<std::string> items;
  for (int m = 1; m <= 12; ++m) {
    // June gets digit 2, and May, July and August get digit 3, so their hot letter is the second
    // or third character rather than the first.
    char digit = m == 6 ? '2' : (m == 5 || m == 7 || m == 8) ? '3' : '1';
    items.push_back(std::string(1, digit) + MonthNames[static_cast<size_t>(m)]);
  }
  return items;
}

std::vector<std::string> TransactionsMenuItems(const LedgerState& st) {
  std::vector<std::string> items = AccountMenuItems(st);
  // Income accounts are numbered from 1 and are led by a blank where other items carry a hot
  // digit.
  for (int j = 1; j <= AccountCountOf(st, kIncome); ++j) items.push_back(" " + Pad(st.Accounts[kIncome][j].Name, 24));
  items.push_back(kSeparatorItem);
  items.push_back("1Reconcile Account...");
  return items;
}

ListHint HintForKind(const LedgerState& st, double billsDue) {
  // A working month outside 1 to 12 gives an empty name, so the hints below never index past
  // MonthNames.
  std::string month =
      st.WorkingMonth >= 1 && st.WorkingMonth <= 12 ? MonthNames[static_cast<size_t>(st.WorkingMonth)] : "";
  switch (st.ReportKind) {
    case kTransactionList:
      return {"Press F1 to edit or delete a transaction entry. . .", 1, 0};
    case kAccountBalances:
      return {"Press F1 to edit or delete an account. . .", 1, 0};
    case kPaymentReminders:
      return {"Press F1 to edit or delete.  Total Bills due in " + month + " is " + TrimLeft(FormatMoney(billsDue)), 1,
              0};
    case kClearingList:
      // When a statement balance is known, the hint text comes from ClearingListHint. The tone
      // sounds only when nothing is left to clear. The clearing list is never marked editable.
      if (st.HasStatementBalance) return {ClearingListHint(st), 0, st.ClearingCount > 0 ? 0 : 1396};
      if (st.ClearingCount > 0)
        return {"Press F1 to clear transaction. . .            Bank Balance :" + FormatMoney(st.BankBalance), 0, 0};
      return {"All transactions have been cleared in " + month + "      Bank Balance :" + FormatMoney(st.BankBalance),
              0, 1396};
    case kCostBudgets:
      return {"Press F1 to change budget entries. . .", 1, 0};
    case kMailingList:
      return {"Press F1 to edit or delete item from mailing list. . .", 1, 0};
    default:
      return {kMenuHint, 0, 0};
  }
}

std::string DeleteQuestion(const LedgerState& st, ReportKindNumber kind, int line) {
  const std::string ask = "Are you sure you want to DELETE ";
  // The line may only index ReportBuffer when it lies within both the lines filled and the
  // buffer's capacity.
  const bool listed = line >= 1 && line <= std::min(st.ReportLineCount, kReportLines);
  switch (kind) {
    case kTransactionList:
      // Clamping the count to 0 through kMaxTransactions keeps a bad count from letting the line
      // index past the array.
      if (line >= 1 && line <= std::clamp(st.TransactionCount, 0, kMaxTransactions))
        return ask + "the Transaction " + TransactionName(RecordOfText(st.Transactions[line]), st.WorkingMonth) + "?";
      return ask + "this Transaction?";
    case kAccountBalances: {
      // The code stands in columns 39-40 of an account's line.
      const std::string code = listed ? Columns(st.ReportBuffer[line], 39, 2) : std::string();
      AccountRef ref = listed ? FindAccount(st, code) : AccountRef{};
      if (ref.IsAccount()) return ask + "the Account " + code + " " + Trim(st.Accounts[ref.type][ref.slot].Name) + "?";
      return ask + "this Account?";
    }
    case kPaymentReminders:
      if (line >= 1 && line <= std::clamp(st.ReminderCount, 0, kMaxReminders))
        return ask + "the Payment Reminder " + Trim(Columns(st.Reminders[line], 1, 24)) + "?";
      return ask + "this Payment Reminder?";
    case kMailingList:
      // An empty mailing list, or an entry with a blank name, falls back to the question that
      // names nothing.
      if (st.MailingCount >= 1) {
        std::string name = Trim(st.MailingEntries[MailingEntryOfLine(st, line)][1]);
        if (!name.empty()) return ask + name + " from the mailing list?";
      }
      return "Are you sure you want to DELETE?";
    default:
      // An empty answer marks kinds that have nothing to delete.
      return "";
  }
}

}  // namespace fin
