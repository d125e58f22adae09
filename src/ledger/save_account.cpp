#include "ledger/save_account.h"

#include <algorithm>
#include <string>

#include "base/error.h"
#include "base/text.h"
#include "model/accounts.h"
#include "ui/format.h"

namespace fin {
namespace {

// Loads month m's accounts into the tables (the working month is switched for
// the read and put back by the caller).
void LoadAccountsOf(LedgerState& st, DataStore& ds, int month) {
  st.WorkingMonth = month;
  ds.ReadDataSet("ACCOUNTS");
}

void StoreAccountsOf(LedgerState& st, DataStore& ds, int month) {
  st.WorkingMonth = month;
  ds.StoreDataSet("ACCOUNTS");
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
  SortList(st, std::string(" ") + static_cast<char>('0' + type));
}

}  // namespace

void SaveAccount(LedgerState& st, DataStore& ds, Feedback& feedback, std::string_view mode, int& type,
                 std::string_view name, std::string_view codeText, double firstAmount, double secondAmount) {
  if (type < 1 || type > kAccountTypes) return;
  const int workingMonth = st.WorkingMonth;
  const std::string trimmed = Trim(name);
  ds.StoreDataSet("ACCOUNTS");
  try {
    if (mode == "ADD") {
      for (int m = 1; m <= 12; ++m) {
        feedback.ShowStatusLine("Creating account '" + trimmed + "' in " + MonthNames[static_cast<size_t>(m)]);
        LoadAccountsOf(st, ds, m);
        AddInMonth(st, m, workingMonth, type, name, codeText.substr(0, std::min<size_t>(2, codeText.size())),
                   firstAmount, secondAmount);
        StoreAccountsOf(st, ds, m);
      }
    }
  } catch (...) {
    st.WorkingMonth = workingMonth;
    throw;
  }
  st.WorkingMonth = workingMonth;
  ds.ReadDataSet("ACCOUNTS");
}

}  // namespace fin
