#pragma once
// The texts of the pull-down menus, the Transactions menu built from the
// accounts, and the main loop's status-line hint for what the list holds.

#include <string>
#include <vector>

#include "ledger/clearing.h"
#include "model/ledger_state.h"
#include "model/report_kind.h"

namespace fin {

// An item is its hot letter's position as one hexadecimal digit, then its text;
// the single character 196 is a separator line.
extern const char kSeparatorItem[];

// The File menu; items 16 and 17 name the action that undo and redo would
// take back or make again ("Undo: delete Rent 500.00, 04-01"), or say
// "Undo" and "Redo" alone when there is none.
std::vector<std::string> FileMenuItems(const std::string& undo = "", const std::string& redo = "");
constexpr int kUndoItem = 16, kRedoItem = 17, kUndoHistoryItem = 18;
std::vector<std::string> ReportsMenuItems();
std::vector<std::string> BudgetsMenuItems();
std::vector<std::string> GraphsMenuItems();
std::vector<std::string> GraphTypeMenuItems();
std::vector<std::string> OptionsMenuItems();
// The twelve month names with their hot digits.
std::vector<std::string> MonthMenuItems();

// The Transactions menu: AccountMenuItems, every Income account after a blank,
// a separator and "Reconcile Account...".
std::vector<std::string> TransactionsMenuItems(const LedgerState& st);

// The hint of the main loop for the list kind, and whether the list can be
// edited (F1, F5). `billsDue` is the total of the bills due (reminder list).
struct ListHint {
  std::string text;
  int editable = 0;
  int tone = 0;  // a tone to sound with the hint (all cleared), 0 for none
};
ListHint HintForKind(const LedgerState& st, double billsDue);

constexpr const char kSelectionHint[] = "Press F1 to select and EDIT item or press F5 to DELETE. . .";
constexpr const char kMenuHint[] = "Hold down the ALT key, then press the first letter of the menu item.";

// F5's question for a list kind, naming the item of list line `line`
// ("Are you sure you want to DELETE the Transaction Rent 500.00, 04-01?");
// empty for kinds that cannot delete.
std::string DeleteQuestion(const LedgerState& st, ReportKindNumber kind, int line);

}  // namespace fin
