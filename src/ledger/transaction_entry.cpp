#include "ledger/transaction_entry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "ledger/account_dialog.h"
#include "ledger/check_question.h"
#include "ledger/editing_flag.h"
#include "ledger/posting.h"
#include "ledger/record_transaction.h"
#include "ledger/split_transaction.h"
#include "ledger/transaction_text.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "model/reminder_line.h"
#include "platform/keys.h"
#include "ui/form.h"
#include "ui/format.h"
#include "ui/prompts.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

namespace {

// The form's values as texts, kept as typed between showings of the form.
struct FormValues {
  std::string amount = std::string(11, ' ');
  std::string memo = std::string(24, ' ');
  std::string code = "  ";
  std::string check = "    ";
  std::string day = "  ";
  std::string tax = " ";
  std::string cleared = " ";
  int direction = 1;
};

enum class FormOutcome { Recorded, Cancelled };

std::string EntryCheckText(int number) {
  std::string digits = std::to_string(std::clamp(number, 0, 9999));
  return std::string(4 - digits.size(), '0') + digits;
}

std::string NonBlankAs(const std::string& flag, const char* mark) { return Trim(flag).empty() ? " " : mark; }

// The day typed, as a number: 0 (refused by the date check) when it is not digits.
int DayNumber(const std::string& day) {
  std::string t = Trim(day);
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  return std::stoi(t);
}

bool LeapYearOfToday(const LedgerState& st) { return IsLeapYear(SplitDate(st.TodayDate).year); }

// The entry account's balance for the title: today's month's figure when the
// working month lies before it.
double TitleBalance(LedgerState& st, DataStore& ds, const std::string& entry) {
  if (st.WorkingMonth < st.CurrentMonth) return ds.ReadLaterBalance(entry, st.CurrentMonth);
  const Account* account = AccountByCode(st, entry);
  return account ? account->YearToDate : 0;
}

// Adds the transaction to the payment reminders (F4); the transaction itself is not recorded.
void Memorize(Ui& ui, const FormValues& v) {
  LedgerState& st = ui.state;
  if (!Confirm(ui, "Add transaction to Payment Reminders list?", "ADD ITEM TO LIST", kAddToRemindersForm)) return;
  if (st.ReminderCount >= kMaxReminders) {
    ui.ErrorBeep();
    ui.Alert("Sorry, you cannot have more than 100 payment reminders.", kMessageForm);
    return;
  }
  const int month = std::clamp(st.CurrentMonth, 1, 12);
  std::string text = Pad(v.memo, 24) + std::string(static_cast<size_t>(month - 1), ' ') +
                     std::string(static_cast<size_t>(13 - month), 'X') + "  ";
  st.ReminderCount += 1;
  st.Reminders[st.ReminderCount] =
      FormatReminderLine(text, DayNumber(v.day), 7, ParseNumber(v.amount), Pad(v.code, 2));
  st.RemindersChanged = true;
  SortList(st, SortKind::Reminders);
}

// The checks made before a transaction is memorized or recorded, in order;
// false after the alert of the first that fails.
bool CheckValues(Ui& ui, const FormValues& v, const std::string& entry) {
  LedgerState& st = ui.state;
  if (v.code == entry) {
    ui.Alert("Can't do that.  You're using the same code twice.", kMessageForm);
    return false;
  }
  if (ValidateMonthDay(st.WorkingMonth, DayNumber(v.day), ui, LeapYearOfToday(st)) != 0) return false;
  std::string code = v.code;
  code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
  if (code.size() < 2) {
    ui.Alert("Try entering the account code?", kMessageForm);
    return false;
  }
  const double amount = ParseNumber(v.amount);
  if (!(amount > 0)) {
    ui.Alert("No sense entering that amount!", kMessageForm);
    return false;
  }
  if (amount > kMoneyLimit) {
    // The transaction text holds at most 9999999.99; a larger amount could not be kept.
    ui.Alert("The largest amount is 9999999.99.", kMessageForm);
    return false;
  }
  if (AccountTypeOfCode(st, v.code) == kIncome && AccountTypeOfCode(st, entry) == kIncome) {
    ui.Alert("This is an illegal transaction.", kMessageForm);
    return false;
  }
  return true;
}

// What recording needs beyond the checks: a code that names nothing cannot be posted.
bool CanRecord(Ui& ui, const FormValues& v) {
  if (FindAccount(ui.state, v.code).kind == CodeKind::Unknown) {
    ui.Alert("The Account '" + v.code + "' does not exist.", kMessageForm);
    return false;
  }
  return true;
}

// Shows the transaction form until the transaction is recorded or the user
// cancels. `old`, when modifying, is the posting to take back first.
FormOutcome RunTransactionForm(Ui& ui, DataStore& ds, const std::string& entry, FormValues& v, int oldIndex,
                               const PostedTransaction* old) {
  LedgerState& st = ui.state;
  EditingFlag editing(ui, old ? 1 : 0);
  for (;;) {
    AccountRef ref = FindAccount(st, entry);
    if (!ref.IsAccount()) return FormOutcome::Cancelled;
    std::string title = (v.direction == 1 ? " Source :" : "Paid To :") + Pad(st.Accounts[ref.type][ref.slot].Name, 24) +
                        FormatMoney(TitleBalance(st, ds, entry));
    std::vector<std::string> labels{title,    "Amount :", "Memo :", v.direction == 1 ? "Paid to :" : " Source :",
                                    "Check # :", "Date :",   "Tax :",  "Cleared :"};
    std::vector<std::string> values{"", v.amount, v.memo, v.code, v.check, v.day, v.tax, v.cleared};
    std::string key;
    ui.CreateAccountRequested = false;
    RunForm(ui, labels, values, key, kTransactionForm, NumberRows({2, 6}));  // amount and day
    if (ui.MenuKeyPressed != MenuExit::None) return FormOutcome::Cancelled;

    const bool createAccount = ui.CreateAccountRequested;
    ui.CreateAccountRequested = false;
    if (key == keys::kEsc && !createAccount) return FormOutcome::Cancelled;
    v.amount = values[1];
    v.memo = values[2];
    v.code = Upper(values[3]);
    v.check = values[4];
    v.day = values[5];
    v.tax = NonBlankAs(values[6], "T");
    v.cleared = NonBlankAs(values[7], "C");
    v.direction = labels[0].size() > 1 && labels[0][1] == 'S' ? 1 : 0;

    if (createAccount) {
      std::string code = v.code;
      AccountDialogResult r = AccountDialog(ui, ds, AccountDialogMode::CreateFromTransaction, 0, &code, v.memo);
      if (r == AccountDialogResult::Cancelled || r == AccountDialogResult::NotShown) return FormOutcome::Cancelled;
      if (r == AccountDialogResult::Changed) v.code = code;
      continue;
    }
    if (key != keys::F(9) && key != keys::F(4)) continue;
    if (!CheckValues(ui, v, entry)) continue;
    if (key == keys::F(4)) {
      Memorize(ui, v);
      continue;
    }

    TransactionInput t;
    t.amount = ParseNumber(v.amount);
    t.memo = Pad(v.memo, 24);
    t.counterpart = v.code;
    t.entry = entry;
    t.check = v.check;
    t.day = v.day;
    t.tax = v.tax;
    t.cleared = v.cleared;
    t.direction = v.direction;
    if (IsReservedCode(v.code)) {
      // Group and loan codes: the split records the shares, and takes the
      // modified transaction out only when it does.
      if (SplitTransaction(ui, ds, t, true, SplitReplaces{oldIndex, old}) == SplitOutcome::Recorded)
        return FormOutcome::Recorded;
      continue;
    }
    if (!CanRecord(ui, v)) continue;
    if (old) RemoveTransaction(st, ds, oldIndex, *old);
    RecordTransaction(st, ds, ui.platform.speaker, t, old != nullptr, v.memo);
    OfferCheckPrinting(ui, t);
    return FormOutcome::Recorded;
  }
}

// The transaction of a list line with its posting, when both codes are accounts.
bool SelectedTransaction(const LedgerState& st, int line, PostedTransaction& posted) {
  if (line < 1 || line > std::clamp(st.TransactionCount, 0, kMaxTransactions)) return false;
  posted = PostedOf(st.Transactions[line]);
  return AccountTypeOfCode(st, posted.entry) != 0 && AccountTypeOfCode(st, posted.counterpart) != 0;
}

}  // namespace

void ShowTransactionList(Ui& ui, DataStore& ds) {
  LedgerState& st = ui.state;
  // Saving stores the cleared marks and reads the transactions again.
  if (st.ClearingChanged) ds.SaveChangedData();
  StartReport(ui, kTransactionList);
  const int count = std::clamp(st.TransactionCount, 0, kMaxTransactions);
  for (int i = 1; i <= count; ++i) st.ReportBuffer[i] = Pad(Columns(st.Transactions[i], 1, kReportWidth), kReportWidth);
  st.ReportLineCount = count;
  ScrollMainList(ui, "");
}

void EnterTransactions(Ui& ui, DataStore& ds, int type, int slot) {
  LedgerState& st = ui.state;
  if (st.DataOpen != 1) {
    ui.Tools().ShowHelp(ui, 20, 0);
    return;
  }
  if (type < 1 || type > kAccountTypes || slot < 1 || slot > std::min(st.AccountCount[type], kMaxAccountsPerType)) return;
  // The entry account is held by its code: creating an account re-sorts the slots.
  const std::string entry = st.Accounts[type][slot].Code;
  for (;;) {
    if (st.CurrentMonth < st.WorkingMonth) {
      // Transactions never go into a month after today's.
      ds.SaveChangedData();
      st.WorkingMonth = st.CurrentMonth;
      ds.LoadMonthData();
      ShowClockLine(ui);  // the month viewed is today's again
    }
    ShowTransactionList(ui, ds);
    if (st.TransactionCount >= kMaxTransactions) {
      ui.Alert("Maximum number of transactions is 360 per month.", kMessageForm);
      return;
    }
    FormValues v;
    if (Pad(st.settings.MainCheckingCode, 2) == entry) v.check = EntryCheckText(st.LastCheckNumber + 1);
    v.day = DateTextsOf(st.TodayDate).day;
    if (RunTransactionForm(ui, ds, entry, v, 0, nullptr) == FormOutcome::Cancelled) return;
    // A menu key in a window that followed the recording (the check question
    // or its preview) ends the entry, so the main loop can open that menu.
    if (ui.MenuKeyPressed != MenuExit::None) return;
  }
}

void EditTransaction(Ui& ui, DataStore& ds, int selectedLine) {
  LedgerState& st = ui.state;
  PostedTransaction old;
  if (!SelectedTransaction(st, selectedLine, old)) return;
  TransactionFields f = ReadTransactionFields(st.Transactions[selectedLine]);
  FormValues v;
  v.amount = Pad(TrimLeft(FormatMoney(f.amount)), 11);
  v.memo = f.memo;
  v.code = old.counterpart;
  v.check = f.check;
  v.day = f.day;
  v.tax = f.tax;
  v.cleared = f.cleared;
  v.direction = old.direction == 1 ? 1 : 0;
  if (RunTransactionForm(ui, ds, old.entry, v, selectedLine, &old) == FormOutcome::Recorded) ShowTransactionList(ui, ds);
}

void DeleteTransaction(Ui& ui, DataStore& ds, int selectedLine) {
  LedgerState& st = ui.state;
  PostedTransaction old;
  if (!SelectedTransaction(st, selectedLine, old)) return;
  RemoveTransaction(st, ds, selectedLine, old);
  ShowTransactionList(ui, ds);
}

}  // namespace fin
