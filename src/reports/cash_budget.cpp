#include "reports/cash_budget.h"

#include <algorithm>

#include "base/money.h"
#include "base/text.h"
#include "model/accounts.h"
#include "reports/report_lines.h"
#include "store/account_file.h"
#include "store/file_names.h"
#include "store/transaction_file.h"
#include "ui/report_heading.h"
#include "ui/ui.h"

namespace fin {

namespace {

const char kBeginning[] = "Beginning Cash Available      ";
const char kInflows[] = "Total Cash Inflows            ";
const char kOutflows[] = "Total Cash Outflows           ";
const char kEnding[] = "Ending cash balance           ";
const std::string kAmountIndent(30, ' ');

// The outflow groups in their order, with their labels in the two reports.
struct OutflowGroup {
  int type;
  const char* budgetLabel;
  const char* flowLabel;
};
const OutflowGroup kOutflowGroups[] = {
    {kExpense, "Total cash expenses           ", "Total Expenditures            "},
    {kCreditCard, "Total payments to credit cards", "Total payments to credit cards"},
    {kLiability, "Total payments to other debt  ", "Total payments to other debt  "},
    {kBankAccount, "Ttl payments to bank accounts ", "Ttl payments to bank accounts "},
    {kAsset, "Total payments to other assets", "Total payments to other assets"},
};

// Credit cards and liabilities are outflows when their balances go down.
double Signed(int type, double amount) { return type == kCreditCard || type == kLiability ? -amount : amount; }

std::string AccountLabel(const Account& a) { return Pad(a.Name, 24) + std::string(6, ' '); }

// The budget of `account` (an account of the first month) in month `m`, found
// by its code among the accounts of its type; 0 when m's file lacks it.
double BudgetIn(const MonthAccounts& m, int type, const Account& account) {
  for (const Account& a : m.byType[static_cast<size_t>(type)])
    if (a.Code == account.Code) return a.MonthlyBudget;
  return 0;
}

// Writes the cash budget's lines one month after the other. Line numbers
// restart for every month; the first month writes whole lines, a later month
// appends its amounts and rules and leaves the other lines as they are.
class ColumnWriter {
 public:
  explicit ColumnWriter(std::vector<std::string>& lines) : lines_(lines) {}
  void StartMonth(bool first) {
    first_ = first;
    n_ = 0;
  }
  void Text(const std::string& text) {
    std::string& line = Next();
    if (first_) line = text;
  }
  void Amount(const std::string& label, double amount) { Append(label, MoneyColumn(amount)); }
  void Rule(char c = kRuleChar) { Append(kAmountIndent, std::string(kMoneyWidth, c)); }

 private:
  std::string& Next() {
    if (static_cast<int>(lines_.size()) <= n_) lines_.resize(static_cast<size_t>(n_) + 1);
    return lines_[static_cast<size_t>(n_++)];
  }
  void Append(const std::string& label, const std::string& column) {
    std::string& line = Next();
    line = first_ ? label + column : TrimRight(line) + " " + column;
  }
  std::vector<std::string>& lines_;
  bool first_ = true;
  int n_ = 0;
};

// The three amount columns of the budgeted cash flows and the flag.
std::string FlowColumns(double actual, double budget, bool unfavourable) {
  return MoneyColumn(actual) + " " + MoneyColumn(budget) + " " + Variance(actual, budget) + Flag(unfavourable);
}

}  // namespace

MonthAccounts AccountsInMemory(const LedgerState& st) {
  MonthAccounts m;
  m.month = st.WorkingMonth;
  for (int t = 1; t <= kAccountTypes; ++t)
    for (int j = 1; j <= std::clamp(st.AccountCount[t], 0, kMaxAccountsPerType); ++j)
      m.byType[static_cast<size_t>(t)].push_back(st.Accounts[t][j]);
  return m;
}

MonthAccounts AccountsInFile(DataStore& ds, int month) {
  FileProblems problems;
  AccountFileLayout layout = ds.ReadMonthAccounts(month, problems);
  problems.ThrowIfAny();
  MonthAccounts m;
  m.month = month;
  for (int t = 1; t <= kAccountTypes; ++t)
    for (const AccountEntry& e : layout.accounts[static_cast<size_t>(t)])
      m.byType[static_cast<size_t>(t)].push_back(e.account);
  return m;
}

int CashBudgetLastMonth(int workingMonth) { return std::min(workingMonth + 3, 12); }

double BeginningCash(const LedgerState& st) {
  const Account* checking = AccountByCode(st, Pad(st.settings.MainCheckingCode, 2));
  return checking ? checking->YearToDate : 0;
}

std::vector<std::string> CashBudgetLines(const LedgerState& st, double beginningCash,
                                         const std::vector<MonthAccounts>& months) {
  std::vector<std::string> lines;
  if (months.empty()) return lines;
  const std::string dating = DatingLine(st, "Period ending ", months.back().month);
  ColumnWriter w(lines);
  // Every month shows the open month's accounts, so that the columns line up
  // even when a later month's file holds other accounts.
  const MonthAccounts& rows = months.front();
  double beginning = beginningCash;
  for (size_t k = 0; k < months.size(); ++k) {
    const MonthAccounts& m = months[k];
    w.StartMonth(k == 0);
    w.Text(OwnerName(st));
    w.Text("Cash Budget");
    w.Text(dating);
    w.Text("");
    w.Amount(kBeginning, beginning);
    w.Text("");
    w.Text("Sources of Cash Inflows");
    w.Text("");
    double inflows = 0;
    for (const Account& a : rows.byType[kIncome]) {
      double budget = BudgetIn(m, kIncome, a);
      w.Amount(AccountLabel(a), budget);
      inflows += budget;
    }
    w.Rule();
    w.Amount(kInflows, inflows);
    w.Rule();
    w.Text("");
    w.Text("Sources of cash outflows");
    w.Text("");
    double outflows = 0;
    for (const OutflowGroup& g : kOutflowGroups) {
      double sum = 0;
      for (const Account& a : rows.byType[static_cast<size_t>(g.type)]) {
        double budget = Signed(g.type, BudgetIn(m, g.type, a));
        w.Amount(AccountLabel(a), budget);
        sum += budget;
      }
      w.Rule();
      w.Amount(g.budgetLabel, sum);
      w.Rule();
      outflows += sum;
    }
    w.Amount(kOutflows, outflows);
    w.Rule();
    w.Text("");
    double ending = beginning + inflows - outflows;
    w.Amount(kEnding, ending);
    w.Rule(kDoubleRuleChar);
    beginning = ending;
  }
  if (lines.size() > static_cast<size_t>(kReportLines)) lines.resize(kReportLines);
  return lines;
}

std::vector<std::string> BudgetedCashFlowLines(const LedgerState& st, const MonthAccounts& m) {
  const std::string rule = AmountRule(30, 3, 1);
  std::vector<std::string> out{OwnerName(st), "Cash Flows", DatingLine(st, "Period ending ", m.month), "", "",
                               "Sources of Cash Inflows", ""};
  // Income is unfavourable below its budget, and so are payments into bank
  // accounts and other assets; expenses and the growth of card and loan
  // balances are unfavourable above it.
  auto block = [&](int type, const char* label, double& actualSum, double& budgetSum) {
    const bool shortfallBad = type == kIncome || type == kBankAccount || type == kAsset;
    actualSum = budgetSum = 0;
    for (const Account& a : m.byType[static_cast<size_t>(type)]) {
      bool unfavourable = shortfallBad ? Above(a.MonthlyBudget, a.MonthBalance) : Above(a.MonthBalance, a.MonthlyBudget);
      out.push_back(AccountLabel(a) +
                    FlowColumns(Signed(type, a.MonthBalance), Signed(type, a.MonthlyBudget), unfavourable));
      actualSum += Signed(type, a.MonthBalance);
      budgetSum += Signed(type, a.MonthlyBudget);
    }
    // The sums of cards and debts are payments: paying less than budgeted is unfavourable.
    bool unfavourable = type == kExpense ? Above(actualSum, budgetSum) : Above(budgetSum, actualSum);
    out.push_back(rule);
    out.push_back(label + FlowColumns(actualSum, budgetSum, unfavourable));
    out.push_back(rule);
  };
  double inActual = 0, inBudget = 0;
  block(kIncome, kInflows, inActual, inBudget);
  out.push_back("");
  out.push_back("Sources of cash outflows");
  out.push_back("");
  double outActual = 0, outBudget = 0;
  for (const OutflowGroup& g : kOutflowGroups) {
    double a = 0, b = 0;
    block(g.type, g.flowLabel, a, b);
    outActual += a;
    outBudget += b;
  }
  out.push_back(kOutflows + FlowColumns(outActual, outBudget, Above(outActual, outBudget)));
  out.push_back(rule);
  out.push_back("");
  double endActual = inActual - outActual, endBudget = inBudget - outBudget;
  out.push_back(kEnding + FlowColumns(endActual, endBudget, Above(endBudget, endActual)));
  out.push_back(AmountRule(30, 3, 1, kDoubleRuleChar));
  return out;
}

void ShowCashBudget(Ui& ui, DataStore& ds) {
  LedgerState& st = ui.state;
  ds.SaveChangedData();
  std::vector<MonthAccounts> months{AccountsInMemory(st)};
  for (int m = st.WorkingMonth + 1; m <= CashBudgetLastMonth(st.WorkingMonth); ++m)
    months.push_back(AccountsInFile(ds, m));
  ShowReportLines(ui, kCashBudget, CashBudgetLines(st, BeginningCash(st), months));
}

void ShowBudgetedCashFlows(Ui& ui, DataStore& ds) {
  ds.SaveChangedData();
  ShowReportLines(ui, kBudgetedCashFlow, BudgetedCashFlowLines(ui.state, AccountsInMemory(ui.state)));
}

}  // namespace fin
