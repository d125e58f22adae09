/*
 * Builds the three statements of the open month from the accounts table as text lines and hands
 * each to ShowReportLines under its report kind. Each opens with the owner's name, a title and a
 * dating line. Section helpers walk one account type's accounts from 1 to AccountCountOf and add a
 * line per account, then a rule, a total line and a rule. They return the sums so the caller can
 * form the net line.
 */
#include "reports/statements.h"

#include <algorithm>

#include "base/money.h"
#include "base/text.h"
#include "model/accounts.h"
#include "reports/report_lines.h"
#include "ui/report_heading.h"
#include "ui/ui.h"

namespace fin {

namespace {

const std::string kSp2(2, ' ');
const std::string kSp5(5, ' ');


// Pad cuts or fills to 24 characters. The 5-blank margin plus this name gives the indent of 29
// passed to AmountRule for the income columns.
std::string Name(const Account& a) { return Pad(a.Name, 24); }

// Name, month amount and year-to-date balance of one type's accounts, then the
// rule, the total line and the rule; the month and year-to-date sums come back.
void IncomeSection(const LedgerState& st, int type, const char* totalLabel, std::vector<std::string>& out,
                   double& monthSum, double& ytdSum) {
  const std::string rule = AmountRule(29, 2, 2);
  // The sums are out-parameters, so they are reset here and do not depend on what the caller
  // passed in.
  monthSum = ytdSum = 0;
  for (int j = 1; j <= AccountCountOf(st, type); ++j) {
    const Account& a = st.Accounts[type][j];
    out.push_back(kSp5 + Name(a) + MoneyColumn(a.MonthBalance) + kSp2 + MoneyColumn(a.YearToDate));
    monthSum += a.MonthBalance;
    ytdSum += a.YearToDate;
  }
  out.push_back(rule);
  out.push_back("");
  // The labels are 13 characters ("Total Income ", "Total Expense"). With the 11 blanks they fill
  // the same 24 columns as Name, so the totals sit under the account amounts.
  out.push_back(kSp5 + totalLabel + std::string(11, ' ') + MoneyColumn(monthSum) + kSp2 + MoneyColumn(ytdSum));
  out.push_back(rule);
  out.push_back("");
}

// One balance-sheet type: its accounts, the rule, the total and the rule; the sum comes back.
double BalanceBlock(const LedgerState& st, int type, const char* totalLabel, std::vector<std::string>& out) {
  // Indent 34 is the margin, the 24-character name and the 5-blank gap before the single
  // year-to-date column.
  const std::string rule = AmountRule(34, 1, 0);
  double sum = 0;
  for (int j = 1; j <= AccountCountOf(st, type); ++j) {
    const Account& a = st.Accounts[type][j];
    out.push_back(kSp5 + Name(a) + kSp5 + MoneyColumn(a.YearToDate));
    sum += a.YearToDate;
  }
  out.push_back(rule);
  out.push_back("");
  // The label stands in for the name and the gap, so it must be 29 characters for the total to
  // line up with the account amounts.
  out.push_back(kSp5 + totalLabel + MoneyColumn(sum));
  out.push_back(rule);
  out.push_back("");
  return sum;
}

// Income is unfavourable below its budget, expense above it.
bool Unfavourable(int type, double actual, double budget) {
  // Income with actual 90.00 and budget 100.00 gives Above(100, 90), which is unfavourable.
  // Expense with actual 110.00 and budget 100.00 gives Above(110, 100), which is also
  // unfavourable.
  return type == kIncome ? Above(budget, actual) : Above(actual, budget);
}

std::string BudgetColumns(double actual, double budget, bool unfavourable) {
  // Variance shows only the size of the difference. The appended flag carries its direction.
  return MoneyColumn(actual) + kSp2 + MoneyColumn(budget) + kSp2 + Variance(actual, budget) + Flag(unfavourable);
}

void BudgetSection(const LedgerState& st, int type, const char* totalLabel, std::vector<std::string>& out,
                   double& actualSum, double& budgetSum) {
  const std::string rule = AmountRule(29, 3, 2);
  actualSum = budgetSum = 0;
  for (int j = 1; j <= AccountCountOf(st, type); ++j) {
    const Account& a = st.Accounts[type][j];
    out.push_back(kSp5 + Name(a) + BudgetColumns(a.MonthBalance, a.MonthlyBudget,
                                                 Unfavourable(type, a.MonthBalance, a.MonthlyBudget)));
    actualSum += a.MonthBalance;
    budgetSum += a.MonthlyBudget;
  }
  out.push_back(rule);
  out.push_back("");
  out.push_back(kSp5 + totalLabel + std::string(11, ' ') +
                BudgetColumns(actualSum, budgetSum, Unfavourable(type, actualSum, budgetSum)));
  out.push_back(rule);
  out.push_back("");
}

}  // namespace

std::vector<std::string> IncomeStatementLines(const LedgerState& st) {
  std::vector<std::string> out{OwnerName(st), "Income Statement", DatingLine(st, "Period ending ", st.CurrentMonth), "",
                               SectionTitle(" INCOME ")};
  double incomeMonth = 0, incomeYtd = 0, expenseMonth = 0, expenseYtd = 0;
  IncomeSection(st, kIncome, "Total Income ", out, incomeMonth, incomeYtd);
  out.push_back(SectionTitle(" EXPENSE "));
  IncomeSection(st, kExpense, "Total Expense", out, expenseMonth, expenseYtd);
  // Net income is income minus expense, separately for the month and the year-to-date columns. The
  // 13-character label plus 11 blanks aligns it with the total lines.
  out.push_back(kSp5 + "Net Income   " + std::string(11, ' ') + MoneyColumn(incomeMonth - expenseMonth) + kSp2 +
                MoneyColumn(incomeYtd - expenseYtd));
  // A double rule under both amount columns ends the statement.
  out.push_back(AmountRule(29, 2, 2, kDoubleRuleChar));
  return out;
}

std::vector<std::string> NetWorthLines(const LedgerState& st) {
  std::vector<std::string> out{OwnerName(st), "Personal Net Worth", DatingLine(st, "As of ", st.CurrentMonth), "", "",
                               SectionTitle(" ASSETS "), ""};
  // This rule matches the one BalanceBlock draws, so the Total Assets and Total Liabilities lines
  // get the same underline.
  const std::string rule = AmountRule(34, 1, 0);
  double assets = BalanceBlock(st, kBankAccount, "Total Bank Accounts          ", out);
  assets += BalanceBlock(st, kAsset, "Total Other Assets           ", out);
  out.push_back(kSp5 + "Total Assets                 " + MoneyColumn(assets));
  out.push_back(rule);
  out.push_back("");
  out.push_back("");
  out.push_back(SectionTitle(" LIABILITIES "));
  out.push_back("");
  double liabilities = BalanceBlock(st, kCreditCard, "Total Credit Cards           ", out);
  liabilities += BalanceBlock(st, kLiability, "Total Other Liabilities      ", out);
  out.push_back(kSp5 + "Total Liabilities            " + MoneyColumn(liabilities));
  out.push_back(rule);
  out.push_back("");
  // Net worth is the summed assets minus the summed liabilities, both taken as the stored
  // year-to-date balances.
  out.push_back("   NET WORTH                      " + MoneyColumn(assets - liabilities));
  out.push_back(AmountRule(34, 1, 0, kDoubleRuleChar));
  return out;
}

std::vector<std::string> ProfitBudgetLines(const LedgerState& st) {
  std::vector<std::string> out{OwnerName(st), "Budgeted Income and Expenses",
                               DatingLine(st, "Period ending ", st.CurrentMonth), ""};
  double incomeActual = 0, incomeBudget = 0, expenseActual = 0, expenseBudget = 0;
  BudgetSection(st, kIncome, "Total Income ", out, incomeActual, incomeBudget);
  BudgetSection(st, kExpense, "Total Expense", out, expenseActual, expenseBudget);
  double actualNet = incomeActual - expenseActual;
  double budgetNet = incomeBudget - expenseBudget;
  out.push_back(kSp5 + "Net Income   " + std::string(11, ' ') +
                BudgetColumns(actualNet, budgetNet, Above(budgetNet, actualNet)));
  out.push_back(AmountRule(29, 3, 2, kDoubleRuleChar));
  return out;
}

void ShowIncomeStatement(Ui& ui) { ShowReportLines(ui, kIncomeStatement, IncomeStatementLines(ui.state)); }
void ShowNetWorth(Ui& ui) { ShowReportLines(ui, kNetWorth, NetWorthLines(ui.state)); }
void ShowProfitBudget(Ui& ui) { ShowReportLines(ui, kProfitBudget, ProfitBudgetLines(ui.state)); }

}  // namespace fin
