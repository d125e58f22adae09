/*
 * Runs the account form to create, modify or delete an account, judges the typed type and code
 * with CheckAccountForm, and passes each change to SaveAccount. Delete needs no form. Modify and
 * Delete take the account from the selected line of the report buffer. A change of type on Modify
 * becomes a delete followed by an add: ReadFigures first copies the old account's record from each
 * month through ChangeMonthAccounts, and WriteFigures afterwards puts those figures into the
 * re-created account. The EditingFlag stays set for the whole form loop and is released on every
 * return.
 */
#include "ledger/account_dialog.h"

#include <array>
#include <vector>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "ledger/editing_flag.h"
#include "ledger/month_accounts.h"
#include "ledger/save_account.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "ui/form.h"

namespace fin {

namespace {

// The three figures of one account in each month file, kept across a change of type.
using MonthFigures = std::array<Account, 13>;

// Slot 0 of the array stays default, because months index it 1-12. A month that lacks the code
// also keeps a default Account. The callback only reads and returns false, whereas WriteFigures'
// callback returns true after changing an account.
MonthFigures ReadFigures(LedgerState& st, DataStore& ds, int type, const std::string& code) {
  MonthFigures figures{};
  for (int m = 1; m <= 12; ++m) {
    ChangeMonthAccounts(st, ds, m, [&](LedgerState& month) {
      // The scan stops at kMaxAccountsPerType even when the stored count is larger, and slots
      // start at 1.
      for (int j = 1; j <= std::min(month.AccountCount[type], kMaxAccountsPerType); ++j)
        if (month.Accounts[type][j].Code == code) figures[static_cast<size_t>(m)] = month.Accounts[type][j];
      return false;
    });
  }
  return figures;
}

// Puts the kept figures into the re-created account of every month; the
// working month takes the two amounts of the dialog as a modification does.
void WriteFigures(LedgerState& st, DataStore& ds, const MonthFigures& figures, int type, const std::string& code,
                  double yearToDate, double monthBalance) {
  const int workingMonth = st.WorkingMonth;
  for (int m = 1; m <= 12; ++m) {
    ChangeMonthAccounts(st, ds, m, [&](LedgerState& month) {
      AccountRef ref = FindAccount(month, code);
      // Months in which the code is missing or has another type are left untouched.
      if (!ref.IsAccount() || ref.type != type) return false;
      Account& a = month.Accounts[type][ref.slot];
      const Account& kept = figures[static_cast<size_t>(m)];
      // Only the working month takes the amounts typed in the dialog. Every month, the working one
      // included, gets its budget back from the kept figures.
      a.YearToDate = m == workingMonth ? yearToDate : kept.YearToDate;
      a.MonthBalance = m == workingMonth ? monthBalance : kept.MonthBalance;
      a.MonthlyBudget = kept.MonthlyBudget;
      return true;
    });
  }
  // The Accounts data set is read once, after all twelve months have been written, not after each
  // month.
  ds.ReadDataSet(DataSet::Accounts);
}

}  // namespace

AccountFormCheck CheckAccountForm(const LedgerState& st, std::string_view typeText, std::string_view code,
                                  int oldType, std::string_view oldCode) {
  AccountFormCheck check;
  // Only a single character from '1' to '6' gives a type. Anything else gives 0.
  check.type = typeText.size() == 1 && typeText[0] >= '1' && typeText[0] <= '6' ? typeText[0] - '0' : 0;
  // Both early returns keep the default verdict Incomplete.
  if (code == "  " || check.type == 0) return check;
  // A full type matters only when the account moves into it, so keeping the type on a modify never
  // gives TypeFull.
  if (check.type != oldType && st.AccountCount[check.type] >= kMaxAccountsPerType)
    check.verdict = AccountFormVerdict::TypeFull;
  else if (code != oldCode && FindAccount(st, code).kind != CodeKind::Unknown)
    check.verdict = AccountFormVerdict::CodeTaken;
  else
    check.verdict = AccountFormVerdict::Accepted;
  return check;
}

AccountDialogResult AccountDialog(Ui& ui, DataStore& ds, AccountDialogMode mode, int selectedLine,
                                  std::string* transactionCode, std::string_view transactionMemo) {
  LedgerState& st = ui.state;
  // The help is shown in place of the form.
  if (st.DataOpen != 1) {
    ui.Tools().ShowHelp(ui, 20, 0);
    return AccountDialogResult::NotShown;
  }

  // The account of the selected list line: the code stands in columns 39-40.
  const bool modify = mode == AccountDialogMode::Modify;
  AccountRef old;
  std::string oldCode;
  if (modify || mode == AccountDialogMode::Delete) {
    // The line must be within both the report's count and the buffer's size.
    if (selectedLine < 1 || selectedLine > std::min(st.ReportLineCount, kReportLines)) return AccountDialogResult::NotShown;
    oldCode = Columns(st.ReportBuffer[selectedLine], 39, 2);
    old = FindAccount(st, oldCode);
    // A line whose code is not an account, such as a heading, shows nothing.
    if (!old.IsAccount()) return AccountDialogResult::NotShown;
  }

  if (mode == AccountDialogMode::Delete) {
    int type = old.type;
    std::string name = st.Accounts[old.type][old.slot].Name;
    // SaveAccount takes the old and new code joined, so a delete passes "AB" as "ABAB". Every
    // result other than Refused is reported as Changed.
    return SaveAccount(st, ds, ui, AccountChange::Delete, type, name, oldCode + oldCode, 0, 0) ==
                   AccountChangeResult::Refused
               ? AccountDialogResult::Refused
               : AccountDialogResult::Changed;
  }

  // The flag is 1 only when modifying.
  EditingFlag editing(ui, modify ? 1 : 0);
  // The initial values; after a refusal the dialog comes back with what was
  // typed, so that a code still missing can be added to it.
  std::vector<std::string> labels{"(1) Income   (3) Credit Card (5) Bank Account",
                                  "(2) Expense  (4) Liability   (6) Asset",
                                  "Select account type :",
                                  "Account Name :",
                                  "Account code :",
                                  "Year to date Balance :",
                                  "Monthly Budget :"};
  // The type defaults to "2" (Expense). The blank fields have the widths of name, code and the two
  // amounts: 24, 2, 11 and 11.
  std::vector<std::string> values{"", "", "2", std::string(24, ' '), "  ", std::string(11, ' '), std::string(11, ' ')};
  if (modify) {
    const Account& a = st.Accounts[old.type][old.slot];
    values[2] = std::to_string(old.type);
    values[3] = Pad(a.Name, 24);
    values[4] = Pad(a.Code, 2);
    values[5] = FormatMoney(a.YearToDate);
    values[6] = FormatMoney(a.MonthBalance);
    // On Modify, the last row holds the working month's balance instead of the budget, and its
    // label names that month. The clamp keeps the index within 1-12.
    labels[6] = MonthNames[static_cast<size_t>(std::clamp(st.WorkingMonth, 1, 12))] + " Balance :";
  } else if (mode == AccountDialogMode::CreateFromTransaction) {
    values[3] = Pad(transactionMemo, 24);
    values[4] = Pad(transactionCode ? *transactionCode : std::string(), 2);
  }
  for (;;) {
    std::string key;
    RunForm(ui, labels, values, key, kAccountForm, NumberRows({6, 7}));  // the two balances
    // Leaving also discards anything typed after an earlier CodeTaken pass, because nothing is
    // saved until a check passes.
    if (key == keys::kEsc || ui.MenuKeyPressed != MenuExit::None) return AccountDialogResult::Cancelled;

    // The code is upper-cased before the check, so "ab" and "AB" are the same code. On create,
    // oldCode is empty, which never equals a two-character code.
    const std::string code = Upper(values[4]);
    const AccountFormCheck check = CheckAccountForm(st, values[2], code, modify ? old.type : 0, oldCode);
    if (check.verdict == AccountFormVerdict::Incomplete) {
      ui.ErrorBeep();
      continue;
    }
    if (check.verdict == AccountFormVerdict::TypeFull) {
      ui.Alert("Sorry, the maximum number of accounts is 40.", kMessageForm);
      // A full type ends the dialog, while a taken code loops back with the typed values kept.
      return AccountDialogResult::Refused;
    }
    if (check.verdict == AccountFormVerdict::CodeTaken) {
      ui.Alert("You have already assigned that account code.", kMessageForm);
      continue;
    }
    const int type = check.type;
    const bool typeChanges = !modify || type != old.type;

    const std::string& name = values[3];
    const double first = ParseNumber(values[5]);
    // This is the month balance on Modify and the budget on create. Either way it goes to
    // SaveAccount in the same position.
    const double second = ParseNumber(values[6]);
    if (modify && !typeChanges) {
      // Passing old + new code lets an edit change the code as well.
      SaveAccount(st, ds, ui, AccountChange::Edit, type, name, oldCode + code, first, second);
    } else if (modify) {
      // A change of type deletes and re-creates the account; its figures of
      // every month are carried over so that nothing is lost.
      ds.StoreDataSet(DataSet::Accounts);  // the files then hold the working month's figures too
      MonthFigures figures = ReadFigures(st, ds, old.type, oldCode);
      // If the delete is refused, the account stays as it was and the dialog ends without adding
      // the new one.
      if (SaveAccount(st, ds, ui, AccountChange::Delete, old.type, name, oldCode + oldCode, 0, 0) ==
          AccountChangeResult::Refused)
        return AccountDialogResult::Refused;
      SaveAccount(st, ds, ui, AccountChange::Add, type, name, code, first, second);
      // This runs after the add, so the new account already exists in each month for WriteFigures
      // to find under the new code.
      WriteFigures(st, ds, figures, type, code, first, second);
    } else {
      SaveAccount(st, ds, ui, AccountChange::Add, type, name, code, first, second);
    }
    // The upper-cased code is written back to the caller.
    if (mode == AccountDialogMode::CreateFromTransaction && transactionCode) *transactionCode = code;
    return AccountDialogResult::Changed;
  }
}

}  // namespace fin
