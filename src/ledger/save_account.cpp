#include "ledger/save_account.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/dates.h"
#include "base/error.h"
#include "base/feedback.h"
#include "base/text.h"
#include "ledger/month_accounts.h"
#include "model/accounts.h"
#include "model/form_numbers.h"

namespace fin {
namespace {

void AddInMonth(LedgerState& st, int month, int workingMonth, int type, std::string_view name, std::string_view code,
                double firstAmount, double secondAmount) {
  int count = std::clamp(st.AccountCount[type], 0, kMaxAccountsPerType);
  if (count >= kMaxAccountsPerType) throw AppError(err::kBadRecordNumber, "the account type is full");
  ++count;
  st.AccountCount[type] = count;
  Account& a = st.Accounts[type][count];
  a.Name = Pad(name, 24);
  a.Code = Pad(code, 2);
  a.YearToDate = month == workingMonth ? firstAmount : 0;
  a.MonthlyBudget = secondAmount;
  a.MonthBalance = 0;
  SortAccounts(st, type);
}

// The slot of the account of `type` whose code is `code` in the loaded month, 0 when none.
int SlotOf(const LedgerState& st, int type, std::string_view code) {
  int count = std::clamp(st.AccountCount[type], 0, kMaxAccountsPerType);
  for (int j = 1; j <= count; ++j)
    if (st.Accounts[type][j].Code == code) return j;
  return 0;
}

void EditInMonth(LedgerState& st, int month, int workingMonth, int type, std::string_view name,
                 std::string_view oldCode, std::string_view newCode, double firstAmount, double secondAmount) {
  int slot = SlotOf(st, type, oldCode);
  if (slot == 0) return;
  Account& a = st.Accounts[type][slot];
  a.Name = Pad(name, 24);
  a.Code = Pad(newCode, 2);
  if (month == workingMonth) {
    a.YearToDate = firstAmount;
    a.MonthBalance = secondAmount;
  }
  SortAccounts(st, type);
}

void DeleteInMonth(LedgerState& st, int type, std::string_view code) {
  int slot = SlotOf(st, type, code);
  if (slot == 0) return;
  int count = std::clamp(st.AccountCount[type], 0, kMaxAccountsPerType);
  for (int j = slot; j < count; ++j) st.Accounts[type][j] = st.Accounts[type][j + 1];
  st.AccountCount[type] = count - 1;
}

// Replaces the old code by the new one in both code places of every
// transaction of the loaded month; true when any changed.
bool RenameInTransactions(LedgerState& st, std::string_view oldCode, std::string_view newCode) {
  bool changed = false;
  int count = std::clamp(st.TransactionCount, 0, kMaxTransactions);
  for (int i = 1; i <= count; ++i) {
    std::string& t = st.Transactions[i];
    for (size_t column : {size_t{8}, size_t{11}}) {
      if (Columns(t, column, 2) != oldCode) continue;
      SetColumns(t, column, newCode);
      changed = true;
    }
  }
  return changed;
}

bool UsedInLoadedMonth(const LedgerState& st, std::string_view code) {
  int count = std::clamp(st.TransactionCount, 0, kMaxTransactions);
  for (int i = 1; i <= count; ++i) {
    const std::string& t = st.Transactions[i];
    if (Columns(t, 8, 2) == code || Columns(t, 11, 2) == code) return true;
  }
  return false;
}

}  // namespace

AccountChangeResult SaveAccount(LedgerState& st, DataStore& ds, Feedback& feedback, AccountChange change, int type,
                                std::string_view name, std::string_view codeText, double firstAmount,
                                double secondAmount) {
  if (type < 1 || type > kAccountTypes) return AccountChangeResult::Saved;
  const int workingMonth = st.WorkingMonth;
  const std::string trimmed = Trim(name);
  const std::string oldCode = Pad(codeText.substr(0, std::min<size_t>(2, codeText.size())), 2);
  const std::string newCode = codeText.size() >= 4 ? Pad(codeText.substr(2, 2), 2) : oldCode;
  const bool edits = change != AccountChange::Add;

  // Every month's file is checked before the first is written, so that a
  // damaged one refuses the change in all twelve rather than leaving some
  // months with it and some without. The working month's files are rewritten
  // from the tables and need no check.
  for (int m = 1; m <= 12; ++m) {
    if (m == workingMonth) continue;
    CheckMonthAccountFile(ds, m);
    if (change == AccountChange::Edit && newCode != oldCode && m <= st.CurrentMonth) CheckMonthTransactionFile(ds, m);
  }

  ds.StoreDataSet(DataSet::Accounts);
  if (edits) ds.StoreDataSet(DataSet::Trn);
  // Every month, the working one included, is changed in its file through a
  // table of its own; the working month's tables are read back at the end.
  auto month = std::make_unique<LedgerState>();
  month->CurrentMonth = st.CurrentMonth;
  if (change == AccountChange::Add) {
    for (int m = 1; m <= 12; ++m) {
      feedback.ShowStatusLine("Creating account '" + trimmed + "' in " + MonthName(m));
      ds.ReadAccountsInto(m, *month);
      AddInMonth(*month, m, workingMonth, type, name, oldCode, firstAmount, secondAmount);
      ds.StoreAccountsFrom(m, *month);
    }
  } else if (change == AccountChange::Edit) {
    for (int m = 1; m <= 12; ++m) {
      feedback.ShowStatusLine("Editing account '" + trimmed + "' . . .");
      ds.ReadAccountsInto(m, *month);
      EditInMonth(*month, m, workingMonth, type, name, oldCode, newCode, firstAmount, secondAmount);
      ds.StoreAccountsFrom(m, *month);
      // Transactions are renamed only in the months that can hold any.
      if (newCode != oldCode && m <= st.CurrentMonth) {
        ds.ReadTransactionsInto(m, *month);
        if (RenameInTransactions(*month, oldCode, newCode)) ds.StoreTransactionsFrom(m, *month);
      }
    }
  } else {
    bool used = false;
    for (int m = 1; m <= std::min(st.CurrentMonth, 12) && !used; ++m) {
      ds.ReadTransactionsInto(m, *month);
      used = UsedInLoadedMonth(*month, oldCode);
    }
    if (used) {
      feedback.Alert("This Account has been used.  Delete not allowed.", kMessageForm);
      return AccountChangeResult::Refused;
    }
    feedback.ShowStatusLine("Deleting account " + trimmed + " . . .");
    for (int m = 1; m <= 12; ++m) {
      ds.ReadAccountsInto(m, *month);
      DeleteInMonth(*month, type, oldCode);
      ds.StoreAccountsFrom(m, *month);
    }
  }
  const std::string shownCode = change == AccountChange::Edit ? newCode : oldCode;
  ds.NameAction((change == AccountChange::Add    ? "new account "
                 : change == AccountChange::Edit ? "change account "
                                                 : "delete account ") +
                shownCode + " " + trimmed);
  ds.ReadDataSet(DataSet::Accounts);
  if (edits) ds.ReadDataSet(DataSet::Trn);
  return AccountChangeResult::Saved;
}

}  // namespace fin
