#pragma once
// Cost budgets (report kind 7): for one chosen account, the twelve months'
// actuals against their budgets with the variance and the favourable /
// unfavourable flag, stacked in 18-line blocks with the latest on top; and
// the editing of that account's twelve budgets.

#include <optional>
#include <string>
#include <vector>

#include "model/ledger_state.h"
#include "store/data_store.h"

namespace fin {

class Ui;

constexpr int kBudgetBlockLines = 18;
// Blocks are stacked while the view holds fewer lines than this.
constexpr int kBudgetStackLimit = 343;

// An account whose budgets were read: its budget key (the code followed by its
// type code, "GRINC"), its type and its slot in the open month's table.
struct BudgetChoice {
  std::string key;
  int type = 0;
  int slot = 0;
};

// The 18 lines of an account's block from a budget table (row 1 the actuals,
// row 2 the budgets, January to December). Income, bank and asset accounts are
// unfavourable below their budgets, the other types above.
std::vector<std::string> CostBudgetBlock(std::string_view name, int type,
                                         const Indexed<Indexed<double, 12>, 2>& table);

// Stores the changed data sets, lets the user choose an account from the
// account pick list and reads its twelve months into the budget table. Nothing
// when the choice is cancelled; an error beep when the code is not an account
// (a group code).
std::optional<BudgetChoice> ChooseBudgetAccount(Ui& ui, DataStore& ds);

// Puts a block on top of the cost budget view: stacked over the blocks shown
// while they hold fewer than 343 lines, otherwise a new view of this one block.
void PushCostBudgetBlock(Ui& ui, const std::vector<std::string>& block);

// "Cost budgets..." and F3: choose an account and show its block on top; the
// account is remembered in `chosen` for the editing.
void CostBudgets(Ui& ui, DataStore& ds, BudgetChoice& chosen);

// F1 on the cost budget view: the twelve budgets of the top block's account in
// a form; recorded, they are stored in the twelve month files, the month is
// loaded again and the top block shows the new budgets.
void EditBudgets(Ui& ui, DataStore& ds, const BudgetChoice& chosen);

}  // namespace fin
