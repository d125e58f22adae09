#pragma once
// The statements of the open month, read from the accounts table only: the
// income statement (report kind 2), the personal net worth (kind 3) and the
// budgeted income and expenses (kind 8). The producers compute the lines; the
// Show commands put them into the report buffer and show them.

#include <string>
#include <vector>

#include "model/ledger_state.h"

namespace fin {

class Ui;

// Income and expense accounts with their month amounts and year-to-date
// balances, the two totals and the net income.
std::vector<std::string> IncomeStatementLines(const LedgerState& st);

// Bank accounts and other assets against credit cards and other liabilities,
// year-to-date balances as stored, and the net worth.
std::vector<std::string> NetWorthLines(const LedgerState& st);

// Income and expense accounts: month amount, budget, variance and the
// favourable / unfavourable flag; totals and the net income likewise.
std::vector<std::string> ProfitBudgetLines(const LedgerState& st);

void ShowIncomeStatement(Ui& ui);
void ShowNetWorth(Ui& ui);
void ShowProfitBudget(Ui& ui);

}  // namespace fin
