/*
 * Gathers a graph's data according to its kind and shows it. FillGraphData chooses the source:
 * demo data, a distribution of the open ledger for kinds 7-12, or month-by-month figures read back
 * from the store. MakeGraph either asks for a budget account first or saves changes and fills the
 * data through the retry step, then hands the graph, a print callback that also retries, and the
 * saver to ShowBarGraph.
 */
#include "graphs/graph_command.h"

#include <memory>
#include <optional>

#include "graphs/bar_graph.h"
#include "graphs/graph_print.h"
#include "reports/cost_budgets.h"
#include "ui/ui.h"

namespace fin {

void FillGraphData(GraphData& g, int kind, const GraphParameters& p, LedgerState& st, DataStore& ds, Clock& clock) {
  if (kind == kDemoGraph) {
    FillDemo(g, p, clock);
    return;
  }
  if (kind >= 7 && kind <= 12) {
    FillDistribution(g, kind, st);
    return;
  }
  // Each month's accounts are read into a table of their own; the open month's stay as they are.
  auto table = std::make_unique<LedgerState>();
  auto month = [&](int m) -> const LedgerState& {
    table->WorkingMonth = m;
    ds.ReadAccountsInto(m, *table);
    return *table;
  };
  FillMonthGraph(g, kind, p, st.AccountCount, month);
}

bool MakeGraph(Ui& ui, DataStore& ds, int kind, const GraphParameters& p, int mode, const RetryStep& retry,
               const GraphSaver& save) {
  GraphData g;
  if (kind == kSelectedAccountGraph) {
    std::optional<BudgetChoice> choice = ChooseBudgetAccount(ui, ds);
    // Escaping the account choice shows no graph and returns false.
    if (!choice) return false;
    const LedgerState& st = ui.state;
    FillSelectedAccount(g, st.Accounts[choice->type][choice->slot].Name, st.BudgetTable, p);
  } else {
    retry([&] {
      ds.SaveChangedData();
      FillGraphData(g, kind, p, ui.state, ds, ui.platform.clock);
    });
  }
  ShowBarGraph(
      ui, mode, g, p, [&](const Framebuffer& fb) { retry([&] { PrintGraph(ui.platform.printer, fb); }); }, save);
  return true;
}

}  // namespace fin
