/*
 * Builds the title, series names and per-position values of each bar graph kind from ledger data.
 * Each Fill function first calls Start, which resets the whole GraphData; it then adds positions
 * one at a time, and each new position's number is the column that series values are written to.
 * Month kinds read each month's accounts through the caller's callback. Distributions read only
 * the open month, the selected account graph reads a budget table, and the demo graph reads the
 * clock.
 */
#include "graphs/graph_data.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "base/dates.h"
#include "model/accounts.h"
#include "platform/devices.h"

namespace fin {

namespace {

// Kinds 1-6 index kTotalsTitles with kind - 1 and kinds 7-12 index kDistributionTitles with kind -
// 7, so both lists must keep this order.
const char* const kTotalsTitles[] = {"INCOME ACCOUNTS", "EXPENSE ACCOUNTS", "CREDIT CARDS",
                                     "LIABILITIES",     "BANK ACCOUNTS",    "ASSET ACCOUNTS"};
const char* const kDistributionTitles[] = {"INCOME DISTRIBUTION",       "EXPENSES DISTRIBUTION",
                                           "CREDIT CARDS DISTRIBUTION", "LIABILITIES DISTRIBUTION",
                                           "BANK ACCOUNTS DISTRIBUTION", "ASSETS DISTRIBUTION"};

void Start(GraphData& g, std::string title, std::vector<std::string> series) {
  // Assigning a fresh GraphData clears positions and values left from any earlier graph, so
  // PositionCount starts again at 0.
  g = GraphData{};
  g.GraphTitle = std::move(title);
  g.SeriesCount = static_cast<int>(series.size());
  for (int s = 1; s <= g.SeriesCount; ++s) g.SeriesNames[s] = series[static_cast<size_t>(s - 1)];
}

// The months shown, in order.
std::vector<int> Months(const GraphParameters& p) {
  std::vector<int> months;
  // The range is clamped to 1-12. For example, 3 to 5 gives {3, 4, 5}, 0 to 14 gives all twelve
  // months, and a start after the end gives no months.
  for (int m = std::max(1, p.StartingMonth); m <= std::min(12, p.EndingMonth); ++m) months.push_back(m);
  return months;
}

void AddMonthPosition(GraphData& g, int month) {
  // The count goes up before the label is stored, so positions are numbered from 1 and the new
  // count is the column the caller fills next.
  ++g.PositionCount;
  g.PositionLabels[g.PositionCount] = MonthNames[static_cast<size_t>(month)].substr(0, 3);
}


// Sum of one field over the first `count` accounts of a type.
double Sum(const LedgerState& st, int type, int count, double Account::*field) {
  double total = 0;
  // The limit is the smaller of the requested count and the month's own account count: asking for
  // 5 in a month holding 3 accounts sums only those 3.
  for (int i = 1; i <= std::min(count, AccountCountOf(st, type)); ++i) total += st.Accounts[type][i].*field;
  return total;
}
double SumAll(const LedgerState& st, int type, double Account::*field) {
  return Sum(st, type, kMaxAccountsPerType, field);
}

}  // namespace

std::string GraphTitleOfKind(int kind) {
  if (kind >= 1 && kind <= 6) return kTotalsTitles[kind - 1];
  if (kind >= 7 && kind <= 12) return kDistributionTitles[kind - 7];
  switch (kind) {
    case kNetWorthGraph: return "NET WORTH";
    case kIncomeExpensesGraph: return "INCOME AND EXPENSES";
    case kDemoGraph: return "BAR GRAPH DEMO";
    default: return "";
  }
}

void FillMonthGraph(GraphData& g, int kind, const GraphParameters& p, const Indexed<int, kAccountTypes>& openCount,
                    const GraphMonthAccounts& month) {
  if (kind >= 1 && kind <= 6) Start(g, GraphTitleOfKind(kind), {"MONTH", "BUDGET", "Y-T-D"});
  else if (kind == kNetWorthGraph) Start(g, GraphTitleOfKind(kind), {"Y-T-D"});
  else if (kind == kIncomeExpensesGraph) Start(g, GraphTitleOfKind(kind), {"MONTH", "Y-T-D"});
  else {
    // Every other kind, including 15 and 16, gets an empty graph with no title and no positions.
    g = GraphData{};
    return;
  }
  for (int m : Months(p)) {
    const LedgerState& st = month(m);
    AddMonthPosition(g, m);
    const int k = g.PositionCount;
    if (kind <= 6) {
      // The open month's count is used for every month, clamped to 0 to kMaxAccountsPerType.
      int n = std::clamp(openCount[kind], 0, kMaxAccountsPerType);
      g.SeriesValues[1][k] = static_cast<float>(Sum(st, kind, n, &Account::MonthBalance));
      g.SeriesValues[2][k] = static_cast<float>(Sum(st, kind, n, &Account::MonthlyBudget));
      g.SeriesValues[3][k] = static_cast<float>(Sum(st, kind, n, &Account::YearToDate));
    } else if (kind == kNetWorthGraph) {
      // For example, bank 1000 plus asset 500, minus card 200 and liability 300, gives a net worth
      // of 1000.
      double owned = SumAll(st, kBankAccount, &Account::YearToDate) + SumAll(st, kAsset, &Account::YearToDate);
      double owed = SumAll(st, kCreditCard, &Account::YearToDate) + SumAll(st, kLiability, &Account::YearToDate);
      g.SeriesValues[1][k] = static_cast<float>(owned - owed);
    } else {
      g.SeriesValues[1][k] = static_cast<float>(SumAll(st, kIncome, &Account::MonthBalance) -
                                                SumAll(st, kExpense, &Account::MonthBalance));
      g.SeriesValues[2][k] = static_cast<float>(SumAll(st, kIncome, &Account::YearToDate) -
                                                SumAll(st, kExpense, &Account::YearToDate));
    }
  }
}

void FillDistribution(GraphData& g, int kind, const LedgerState& st) {
  Start(g, GraphTitleOfKind(kind), {"Y-T-D"});
  int type = kind - 6;
  // Start has already run, so a kind outside 7-12 keeps its title (empty) and one series name,
  // with no positions.
  if (type < 1 || type > kAccountTypes) return;
  std::vector<int> order(static_cast<size_t>(AccountCountOf(st, type)));
  std::iota(order.begin(), order.end(), 1);
  // Largest first; a stable sort moves an account only past smaller balances.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return st.Accounts[type][a].YearToDate > st.Accounts[type][b].YearToDate;
  });
  // For example, year-to-date balances A 50, B 80, C 50 give the order B, A, C.
  for (int slot : order) {
    ++g.PositionCount;
    g.PositionLabels[g.PositionCount] = st.Accounts[type][slot].Code;
    g.SeriesValues[1][g.PositionCount] = static_cast<float>(st.Accounts[type][slot].YearToDate);
  }
}

void FillSelectedAccount(GraphData& g, const std::string& name, const Indexed<Indexed<double, 12>, 2>& table,
                         const GraphParameters& p) {
  Start(g, name, {"MONTH", "BUDGET", "Y-T-D"});
  double running = 0;
  for (int m : Months(p)) {
    AddMonthPosition(g, m);
    // The running total begins at the starting month, not January. With months 3-4 and actuals 100
    // and 50, Y-T-D shows 100 and then 150.
    running += table[1][m];
    g.SeriesValues[1][g.PositionCount] = static_cast<float>(table[1][m]);
    g.SeriesValues[2][g.PositionCount] = static_cast<float>(table[2][m]);
    g.SeriesValues[3][g.PositionCount] = static_cast<float>(running);
  }
}

void FillDemo(GraphData& g, const GraphParameters& p, Clock& clock) {
  Start(g, GraphTitleOfKind(kDemoGraph), {"RANDOM", "SAMPLE"});
  for (int m : Months(p)) {
    AddMonthPosition(g, m);
    double r = clock.Random();
    // With r = 0.5 at 40000 seconds the first value is 10000 and the second is -20000. The clock
    // is read again for the second value, so the two readings can differ.
    float first = static_cast<float>(r * r * clock.SecondsSinceMidnight());
    g.SeriesValues[1][g.PositionCount] = first;
    g.SeriesValues[2][g.PositionCount] = static_cast<float>(2.0 * first - clock.SecondsSinceMidnight());
  }
}

}  // namespace fin
