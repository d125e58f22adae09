#include "ledger/month_accounts.h"

#include <utility>

#include "base/scope_guard.h"

namespace fin {

namespace {

struct KeptAccounts {
  int workingMonth;
  Indexed<int, kAccountTypes> counts;
  Indexed<Indexed<Account, kMaxAccountsPerType>, kAccountTypes> accounts;
};

struct KeptTransactions {
  int workingMonth;
  int count;
  Indexed<std::string, kMaxTransactions> texts;
};

}  // namespace

void ChangeMonthAccounts(LedgerState& st, DataStore& ds, int month, const std::function<bool(LedgerState&)>& change) {
  KeptAccounts kept{st.WorkingMonth, st.AccountCount, st.Accounts};
  ScopeGuard putBack([&] {
    st.WorkingMonth = kept.workingMonth;
    st.AccountCount = kept.counts;
    st.Accounts = std::move(kept.accounts);
  });
  st.WorkingMonth = month;
  ds.ReadDataSet(DataSet::Accounts);
  if (change(st)) ds.StoreDataSet(DataSet::Accounts);
}

void ChangeMonthTransactions(LedgerState& st, DataStore& ds, int month, const std::function<bool(LedgerState&)>& change) {
  KeptTransactions kept{st.WorkingMonth, st.TransactionCount, st.Transactions};
  ScopeGuard putBack([&] {
    st.WorkingMonth = kept.workingMonth;
    st.TransactionCount = kept.count;
    st.Transactions = std::move(kept.texts);
  });
  st.WorkingMonth = month;
  ds.ReadDataSet(DataSet::Trn);
  if (change(st)) ds.StoreDataSet(DataSet::Trn);
}

void CheckMonthAccountFile(DataStore& ds, int month) {
  FileProblems problems;
  ds.ReadMonthAccounts(month, problems);
  problems.ThrowIfAny();
}

void CheckMonthTransactionFile(DataStore& ds, int month) {
  FileProblems problems;
  ds.ReadMonthTransactions(month, problems);
  problems.ThrowIfAny();
}

}  // namespace fin
