#pragma once
// The cash budget (report kind 9): from the main checking account's balance,
// the budgeted inflows and outflows of the open month and the next three
// (never past December) side by side, each month's ending cash the next one's
// beginning. And the budgeted cash flows (kind 10): the open month's actual
// inflows and outflows against their budgets, with the variance and a flag.
//
// Other months' figures come from their account files, each read once into a
// table of its own: the open month's accounts in memory are never replaced.

#include <array>
#include <string>
#include <vector>

#include "model/ledger_state.h"
#include "store/data_store.h"

namespace fin {

class Ui;

// One month's accounts, type by type in table order.
struct MonthAccounts {
  int month = 0;
  std::array<std::vector<Account>, kAccountTypes + 1> byType;
};

// The open month's accounts as the table in memory holds them.
MonthAccounts AccountsInMemory(const LedgerState& st);
// Month m's accounts as its account file holds them; a damaged file is an error.
MonthAccounts AccountsInFile(DataStore& ds, int month);

// The months the cash budget shows: the open month to three months later, not past December.
int CashBudgetLastMonth(int workingMonth);

// The balance of the account named by the main checking code, 0 when no
// account has that code.
double BeginningCash(const LedgerState& st);

// The cash budget's lines for `months` (the first is the open month). The
// first month writes each line whole; every later month appends a blank and
// its amount (or rule) to the lines that carry amounts, so that its column ends
// 12 characters further right. The lines are the open month's accounts; a
// later month's budgets are found by account code (0 where its file lacks one).
std::vector<std::string> CashBudgetLines(const LedgerState& st, double beginningCash,
                                         const std::vector<MonthAccounts>& months);

// The budgeted cash flows of one month: actual, budget, variance and flag per line.
std::vector<std::string> BudgetedCashFlowLines(const LedgerState& st, const MonthAccounts& month);

// Budgets menu: store what changed, read the later months and show the report.
void ShowCashBudget(Ui& ui, DataStore& ds);
void ShowBudgetedCashFlows(Ui& ui, DataStore& ds);

}  // namespace fin
