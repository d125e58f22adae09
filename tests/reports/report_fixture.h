#pragma once
// A small ledger state for the report producers: accounts put straight into
// the open month's table, the owner's name and today's date.

#include <string>

#include "base/text.h"
#include "model/ledger_state.h"

namespace fin {

inline void Put(LedgerState& st, int type, const std::string& name, const std::string& code, double yearToDate,
                double budget, double month) {
  int slot = ++st.AccountCount[type];
  Account& a = st.Accounts[type][slot];
  a.Name = Pad(name, 24);
  a.Code = code;
  a.YearToDate = yearToDate;
  a.MonthlyBudget = budget;
  a.MonthBalance = month;
}

// Owner "Pat Doe", today March 7th 2026 (03-07-2026), `workingMonth` open.
inline LedgerState ReportState(int workingMonth = 3) {
  LedgerState st;
  st.NameAndAddress[1] = Pad("Pat Doe", 24);
  st.TodayDate = "03-07-2026";
  st.CurrentMonth = 3;
  st.WorkingMonth = workingMonth;
  return st;
}

inline std::string Rule(int n, char c = '\xC4') { return std::string(static_cast<size_t>(n), c); }
inline std::string Sp(int n) { return std::string(static_cast<size_t>(n), ' '); }

}  // namespace fin
