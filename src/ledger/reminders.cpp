/*
 * Shows the payment reminders as the main report list with a hint giving the total due, and runs
 * the form that adds, changes or deletes them. The dialog first loads today's month. It takes the
 * fields from the existing line or seeds a mask for a new one, then repeats the form until F9
 * passes CheckFields. Finally it formats and stores the line, sorts the table and shows the list
 * again. New mode repeats this for one reminder after another.
 */
#include "ledger/reminders.h"

#include <algorithm>
#include <vector>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "ledger/reminder_due.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "model/reminder_line.h"
#include "platform/keys.h"
#include "ui/form.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

namespace {

// Each mask character that is neither blank nor "P" (in any case) becomes "X".
std::string NormalMask(std::string mask) {
  // Padding to 12 gives one position per month, January to December.
  mask = Pad(mask, 12);
  for (char& c : mask) {
    // Letters are upper-cased by hand, so 'x' becomes "X", 'p' becomes "P", a digit becomes "X",
    // and a blank stays blank.
    const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    c = u == ' ' ? ' ' : u == 'P' ? 'P' : 'X';
  }
  return mask;
}

// The month a due day is checked against: the longest of the months the mask
// marks (the working month when it marks none), so a bill due on the 31st can
// be entered while the working month is shorter.
int LongestMarkedMonth(const LedgerState& st, const std::string& mask, bool leap) {
  int best = 0, bestDays = 0;
  for (int m = 1; m <= 12; ++m) {
    // Any non-blank position counts as marked, a "P" included.
    if (mask[static_cast<size_t>(m - 1)] == ' ') continue;
    const int days = LastDayOf(m, leap);
    // The strict comparison keeps the earliest of equally long months: a mask marking February and
    // April gives April (30 days).
    if (days > bestDays) best = m, bestDays = days;
  }
  return best ? best : std::clamp(st.WorkingMonth, 1, 12);
}

bool AllDigits(const std::string& t) { return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }); }

struct ReminderFields {
  std::string name = std::string(24, ' ');
  std::string code = "  ";
  std::string due = "  ";
  std::string notice = "  ";
  std::string amount = std::string(11, ' ');
  std::string source = "  ";
  std::string mask = std::string(12, ' ');
};

// The checks of the dialog; false after the refusal of the first that fails.
bool CheckFields(Ui& ui, const ReminderFields& f) {
  const LedgerState& st = ui.state;
  std::string code = f.code;
  // Blanks are removed before the length test, so a code of " 5" counts as one character and is
  // refused.
  code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
  if (code.size() < 2) {
    ui.ErrorBeep();
    ui.Alert("A two digit code would help.", kMessageForm);
    return false;
  }
  const bool leap = IsLeapYear(SplitDate(st.TodayDate).year);
  const int month = LongestMarkedMonth(st, NormalMask(f.mask), leap);
  const std::string due = Trim(f.due);
  const int days = LastDayOf(month, leap);
  // Only digits pass, so a sign is refused while an empty day passes. A day of 30 for a mask
  // marking only February exceeds 28 or 29 and is refused.
  if (!AllDigits(due) || (!due.empty() && std::stoi(due) > days)) {
    ui.ErrorBeep();
    ui.Alert(due + " is not a valid date in " + MonthName(month), kMessageForm);
    return false;
  }
  const double amount = ParseNumber(f.amount);
  // A negative amount is refused with a beep only.
  if (amount < 0) {
    ui.ErrorBeep();
    return false;
  }
  if (amount > kMoneyLimit) {
    ui.Alert("The largest amount is 9999999.99.", kMessageForm);
    return false;
  }
  // An automatic payment needs an account to pay from, and another one to pay to.
  const std::string source = Upper(f.source);
  // A blank source means no automatic payment and skips both source checks.
  if (source != "  " && IsReservedCode(source)) {
    ui.Alert("Auto Source must be an account, not a group or loan.", kMessageForm);
    return false;
  }
  if (source != "  " && source == Upper(f.code)) {
    ui.Alert("Can't do that.  You're using the same code twice.", kMessageForm);
    return false;
  }
  return true;
}

}  // namespace

std::string ReminderListHint(const LedgerState& st) {
  return "Press F1 to edit or delete.  Total Bills due in " + MonthName(st.WorkingMonth) + " is " +
         TrimLeft(FormatMoney(BillsDueTotal(st)));
}

void ShowReminders(Ui& ui) {
  LedgerState& st = ui.state;
  StartReport(ui, kPaymentReminders);
  const int count = std::clamp(st.ReminderCount, 0, kMaxReminders);
  // Every line is padded to the report width, and the line count limits the scroll to the
  // reminders.
  for (int i = 1; i <= count; ++i) st.ReportBuffer[i] = Pad(st.Reminders[i], kReportWidth);
  st.ReportLineCount = count;
  ScrollMainList(ui, "");
  ui.ShowStatusLine(ReminderListHint(st));
}

void DeleteReminder(Ui& ui, int line) {
  LedgerState& st = ui.state;
  const int count = std::clamp(st.ReminderCount, 0, kMaxReminders);
  if (line < 1 || line > count) return;
  // Entries after `line` move down one slot and the count drops, hiding the last slot.
  for (int i = line; i < count; ++i) st.Reminders[i] = st.Reminders[i + 1];
  st.ReminderCount = count - 1;
  st.RemindersChanged = true;
  ShowReminders(ui);
}

void ReminderDialog(Ui& ui, DataStore& ds, ReminderAction action, int line) {
  LedgerState& st = ui.state;
  // Without open data the dialog only shows help.
  if (st.DataOpen != 1) {
    ui.Tools().ShowHelp(ui, 20, 0);
    return;
  }
  for (;;) {
    // Reminders are always edited with today's month loaded: changed data is saved first, then
    // today's month is loaded.
    if (st.WorkingMonth != st.CurrentMonth) {
      ds.SaveChangedData();
      st.WorkingMonth = st.CurrentMonth;
      ds.LoadMonthData();
      ShowClockLine(ui);  // the month viewed is today's again
    }
    // The limit only blocks New; Modify and Delete replace or remove in place.
    if (action == ReminderAction::New && st.ReminderCount >= kMaxReminders) {
      ui.Alert("Sorry, cannot have more than 100 payment reminders.", kMessageForm);
      return;
    }
    ShowReminders(ui);

    ReminderFields f;
    if (action != ReminderAction::New) {
      // A line outside the table ends the dialog without a message.
      if (line < 1 || line > std::clamp(st.ReminderCount, 0, kMaxReminders)) return;
      if (action == ReminderAction::Delete) {
        // The action is named from the first 24 columns before the line is removed.
        ds.NameAction("delete reminder " + Trim(st.Reminders[line].substr(0, std::min<size_t>(24, st.Reminders[line].size()))));
        DeleteReminder(ui, line);
        return;
      }
      const ReminderColumns r = ReadReminderLine(st.Reminders[line]);
      f.name = r.payee;
      f.code = r.code;
      f.due = r.due;
      f.notice = r.notice;
      f.amount = r.amount;
      f.source = r.source;
      f.mask = r.mask;
    } else {
      const int month = std::clamp(st.CurrentMonth, 1, 12);
      // The new mask leaves the months before today's month blank and marks the rest "X"; with
      // month 4 it holds three blanks and then nine "X".
      f.mask = std::string(static_cast<size_t>(month - 1), ' ') + std::string(static_cast<size_t>(13 - month), 'X');
    }

    for (;;) {
      std::vector<std::string> labels{"Bill Payment :", "Code :",        "Date due :",      "Days notice :",
                                      "Amount :",       "Auto Source :", "Paid in Month :", "               JFMAMJJASOND"};
      std::vector<std::string> values{f.name, f.code, f.due, f.notice, f.amount, f.source, f.mask, ""};
      std::string key;
      RunForm(ui, labels, values, key, kReminderForm, NumberRows({3, 4, 5}));  // due day, notice days, amount
      // A menu key or Esc leaves without storing anything typed.
      if (ui.MenuKeyPressed != MenuExit::None || key == keys::kEsc) return;
      f.name = values[0];
      f.code = Upper(values[1]);
      f.due = values[2];
      f.notice = values[3];
      f.amount = values[4];
      f.source = Upper(values[5]);
      f.mask = values[6];
      // Values are copied back on each pass, so the form shows them again as typed; only F9 tries
      // to store them, and any other key shows the form again.
      if (key != keys::F(9)) continue;
      if (CheckFields(ui, f)) break;
    }

    // The text is 24 name columns, the 12-position normalized mask and 2 source columns;
    // FormatReminderLine adds the due day, notice, amount and code.
    const std::string text = Pad(f.name, 24) + NormalMask(f.mask) + Pad(f.source, 2);
    const std::string reminder = FormatReminderLine(text, static_cast<int>(ParseNumber(f.due)),
                                                    static_cast<int>(ParseNumber(f.notice)), ParseNumber(f.amount),
                                                    Pad(f.code, 2));
    if (action == ReminderAction::New) {
      // The clamp keeps the new count within 1 to kMaxReminders even when the stored count is out
      // of range.
      st.ReminderCount = std::clamp(st.ReminderCount, 0, kMaxReminders - 1) + 1;
      st.Reminders[st.ReminderCount] = reminder;
    } else {
      st.Reminders[line] = reminder;
    }
    st.RemindersChanged = true;
    ds.NameAction((action == ReminderAction::New ? "new reminder " : "change reminder ") + Trim(f.name));
    // After sorting, `line` may point at another reminder, which is harmless because Modify
    // returns below and New never uses it.
    SortList(st, SortKind::Reminders);
    ShowReminders(ui);
    if (action != ReminderAction::New) return;
  }
}

}  // namespace fin
