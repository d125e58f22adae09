#pragma once
// What a bar graph shows, filled for one graph kind from the ledger: the
// title, the series (legend names) and, per position along the bottom (a
// month or an account), a label and one value per series.

#include <functional>
#include <string>

#include "graphs/graph_parameters.h"
#include "model/ledger_state.h"

namespace fin {

class Clock;

// Room for every account of a type, so a distribution never leaves one out.
constexpr int kGraphPositions = kMaxAccountsPerType;
constexpr int kGraphSeries = 3;

// Graph kinds: 1-6 account totals of a type, 7-12 distributions of type
// kind - 6, then these.
constexpr int kNetWorthGraph = 13;
constexpr int kIncomeExpensesGraph = 14;
constexpr int kSelectedAccountGraph = 15;
constexpr int kDemoGraph = 16;

struct GraphData {
  std::string GraphTitle;
  int SeriesCount = 0;
  int PositionCount = 0;
  Indexed<std::string, kGraphSeries> SeriesNames;
  Indexed<std::string, kGraphPositions> PositionLabels;
  Indexed<Indexed<float, kGraphPositions>, kGraphSeries> SeriesValues;  // series, position
};

// The title of a kind (the selected account's graph is titled by its account).
std::string GraphTitleOfKind(int kind);

// The account table of month m, loaded as the open month's (and the open
// month's own table when m is the open month).
using GraphMonthAccounts = std::function<const LedgerState&(int month)>;

// Kinds 1-6, 13 and 14: one position per month from the starting to the
// ending month. `openCount` is AccountCount of kind's type in the month open
// when the graph was asked for: that many accounts are summed in every month.
void FillMonthGraph(GraphData& g, int kind, const GraphParameters& p, const Indexed<int, kAccountTypes>& openCount,
                    const GraphMonthAccounts& month);

// Kinds 7-12: the type's accounts of the open month by year-to-date balance,
// largest first (equal balances keep their order).
void FillDistribution(GraphData& g, int kind, const LedgerState& st);

// Kind 15 from an account's budget table (row 1 actuals, row 2 budgets).
void FillSelectedAccount(GraphData& g, const std::string& name, const Indexed<Indexed<double, 12>, 2>& table,
                         const GraphParameters& p);

// Kind 16: numbers made up from the clock.
void FillDemo(GraphData& g, const GraphParameters& p, Clock& clock);

}  // namespace fin
