#include "ledger/month_accounts.h"

#include <utility>


namespace fin {

namespace {

// Puts the working month number and a kept table back when the scope ends.
template <class Keep, class Restore>
class Restorer {
 public:
  Restorer(Keep keep, Restore restore) : kept_(std::move(keep)), restore_(std::move(restore)) {}
  ~Restorer() { restore_(kept_); }
  Restorer(const Restorer&) = delete;
  Restorer& operator=(const Restorer&) = delete;

 private:
  Keep kept_;
  Restore restore_;
};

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
  Restorer keep(KeptAccounts{st.WorkingMonth, st.AccountCount, st.Accounts}, [&st](KeptAccounts& k) {
    st.WorkingMonth = k.workingMonth;
    st.AccountCount = k.counts;
    st.Accounts = std::move(k.accounts);
  });
  st.WorkingMonth = month;
  ds.ReadDataSet(DataSet::Accounts);
  if (change(st)) ds.StoreDataSet(DataSet::Accounts);
}

void ChangeMonthTransactions(LedgerState& st, DataStore& ds, int month, const std::function<bool(LedgerState&)>& change) {
  Restorer keep(KeptTransactions{st.WorkingMonth, st.TransactionCount, st.Transactions}, [&st](KeptTransactions& k) {
    st.WorkingMonth = k.workingMonth;
    st.TransactionCount = k.count;
    st.Transactions = std::move(k.texts);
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
