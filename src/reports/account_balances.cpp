/*
 * Builds the account balances report and wraps the account dialog. AccountBalanceLines walks the
 * six types in a fixed order and writes one padded line per account. RunAccountDialog refreshes
 * that list after a change or a refusal.
 */
#include "reports/account_balances.h"

#include <algorithm>

#include "base/money.h"
#include "base/text.h"
#include "ledger/account_types.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

std::vector<std::string> AccountBalanceLines(const LedgerState& st) {
  std::vector<std::string> lines;
  for (int type : {kIncome, kExpense, kBankAccount, kAsset, kCreditCard, kLiability}) {
    // The count is clamped so a bad AccountCount cannot index outside the table.
    for (int j = 1; j <= std::clamp(st.AccountCount[type], 0, kMaxAccountsPerType); ++j) {
      const Account& a = st.Accounts[type][j];
      lines.push_back(Pad(a.Name, 24) + AccountListWord(type) + Pad(a.Code, 2) + MoneyColumn(a.YearToDate) +
                      MoneyColumn(a.MonthBalance));
    }
  }
  return lines;
}

void ShowAccountBalances(Ui& ui) {
  ShowReportLines(ui, kAccountBalances, AccountBalanceLines(ui.state));
}

AccountDialogResult RunAccountDialog(Ui& ui, DataStore& ds, AccountDialogMode mode, int selectedLine) {
  // This is read before the dialog runs, so it tells whether the list was on screen when the
  // command began.
  const bool listShown = ui.state.ReportKind == kAccountBalances;
  AccountDialogResult r = AccountDialog(ui, ds, mode, selectedLine);
  if (r == AccountDialogResult::Changed || r == AccountDialogResult::Refused) {
    if (listShown || mode == AccountDialogMode::Delete) ShowAccountBalances(ui);
  }
  return r;
}

}  // namespace fin
