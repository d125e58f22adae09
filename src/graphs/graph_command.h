#pragma once
// Making one graph from the Graphs menu: the account of "Selected Account",
// the data of the graph kind, then the graph on screen.

#include <functional>

#include "graphs/bar_graph.h"
#include "graphs/graph_data.h"
#include "store/data_store.h"

namespace fin {

class Ui;

// Runs a step again while the user asks for a retry after a disk or device failure.
using RetryStep = std::function<void(const std::function<void()>&)>;

// Fills the graph data of a kind from the open data. Month-based kinds load
// each month's accounts in turn and leave the open month's loaded again, even
// when a month cannot be read. Not for kind 15 (see FillSelectedAccount).
void FillGraphData(GraphData& g, int kind, const GraphParameters& p, LedgerState& st, DataStore& ds, Clock& clock);

// The graph of a kind in graphics mode `mode`; "P" prints it, "S" saves it
// through `save`. False when the account choice of "Selected Account" was
// cancelled (nothing shown).
bool MakeGraph(Ui& ui, DataStore& ds, int kind, const GraphParameters& p, int mode, const RetryStep& retry,
               const GraphSaver& save = {});

}  // namespace fin
