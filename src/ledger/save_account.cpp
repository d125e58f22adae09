#include "ledger/save_account.h"

#include <algorithm>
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

const std::string& MonthName(int m) { return MonthNames[static_cast<size_t>(std::clamp(m, 1, 12))]; }

// Loads month m's accounts into the tables (the working month is switched for
// the read and put back by the caller).
void LoadAccountsOf(LedgerState& st, DataStore& ds, int month) {
  st.WorkingMonth = month;
  ds.ReadDataSet(DataSet::Accounts);
}

void StoreAccountsOf(LedgerState& st, DataStore& ds, int month) {
  st.WorkingMonth = month;
  ds.StoreDataSet(DataSet::Accounts);
}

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
  const bool reloadTransactions = edits;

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
  try {
    if (edits) ds.StoreDataSet(DataSet::Trn);
    if (change == AccountChange::Add) {
      for (int m = 1; m <= 12; ++m) {
        feedback.ShowStatusLine("Creating account '" + trimmed + "' in " + MonthName(m));
        LoadAccountsOf(st, ds, m);
        AddInMonth(st, m, workingMonth, type, name, oldCode, firstAmount, secondAmount);
        StoreAccountsOf(st, ds, m);
      }
    } else if (change == AccountChange::Edit) {
      for (int m = 1; m <= 12; ++m) {
        feedback.ShowStatusLine("Editing account '" + trimmed + "' . . .");
        LoadAccountsOf(st, ds, m);
        EditInMonth(st, m, workingMonth, type, name, oldCode, newCode, firstAmount, secondAmount);
        StoreAccountsOf(st, ds, m);
        // Transactions are renamed only in the months that can hold any.
        if (newCode != oldCode && m <= st.CurrentMonth) {
          st.WorkingMonth = m;
          ds.ReadDataSet(DataSet::Trn);
          if (RenameInTransactions(st, oldCode, newCode)) ds.StoreDataSet(DataSet::Trn);
        }
      }
    } else {
      bool used = false;
      for (int m = 1; m <= std::min(st.CurrentMonth, 12) && !used; ++m) {
        st.WorkingMonth = m;
        ds.ReadDataSet(DataSet::Trn);
        used = UsedInLoadedMonth(st, oldCode);
      }
      if (used) {
        st.WorkingMonth = workingMonth;
        ds.ReadDataSet(DataSet::Accounts);
        ds.ReadDataSet(DataSet::Trn);
        feedback.Alert("This Account has been used.  Delete not allowed.", kMessageForm);
        return AccountChangeResult::Refused;
      }
      feedback.ShowStatusLine("Deleting account " + trimmed + " . . .");
      for (int m = 1; m <= 12; ++m) {
        LoadAccountsOf(st, ds, m);
        DeleteInMonth(st, type, oldCode);
        StoreAccountsOf(st, ds, m);
      }
    }
  } catch (...) {
    // Whatever failed, the working month is loaded again so that no other
    // month's tables are taken for it.
    st.WorkingMonth = workingMonth;
    try {
      ds.ReadDataSet(DataSet::Accounts);
      if (reloadTransactions) ds.ReadDataSet(DataSet::Trn);
    } catch (...) {
    }
    throw;
  }
  st.WorkingMonth = workingMonth;
  ds.ReadDataSet(DataSet::Accounts);
  if (reloadTransactions) ds.ReadDataSet(DataSet::Trn);
  return AccountChangeResult::Saved;
}

}  // namespace fin
