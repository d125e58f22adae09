/*
 * Builds and edits the cost budget view. Its 18-line blocks stack in the report buffer with the
 * newest on top. ChooseBudgetAccount saves changed data, takes a code from the pick list and reads
 * that account's budgets into st.BudgetTable, whose row 1 holds actuals and row 2 budgets.
 * EditBudgets needs that choice, a cost budget view holding at least one block, and a fresh read.
 * After recording it stores, reloads the month and rewrites only the top block's month and total
 * lines.
 */
#include "reports/cost_budgets.h"

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "reports/report_lines.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/report_heading.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {

namespace {

// For these types, falling short of the budget is unfavourable. The other types are unfavourable
// above it.
bool ShortfallIsUnfavourable(int type) { return type == kIncome || type == kBankAccount || type == kAsset; }

std::string MonthLine(std::string_view label, double actual, double budget, int type) {
  // Income with actual 90 and budget 100 gives Above(100, 90), which is U. An expense with the
  // same figures gives Above(90, 100), which is F.
  bool unfavourable = ShortfallIsUnfavourable(type) ? Above(budget, actual) : Above(actual, budget);
  return RightAlign(label, 21) + MoneyColumn(actual) + " " + MoneyColumn(budget) + " " + Variance(actual, budget) +
         Flag(unfavourable);
}

}  // namespace

std::vector<std::string> CostBudgetBlock(std::string_view name, int type,
                                         const Indexed<Indexed<double, 12>, 2>& table) {
  const std::string three(3, kRuleChar);
  // The block holds two header lines, twelve months, a rule, the total, a double rule and a blank:
  // 18 lines, matching kBudgetBlockLines.
  std::vector<std::string> block{three + " " + Trim(name) + " " + three, ""};
  double actualSum = 0, budgetSum = 0;
  for (int m = 1; m <= 12; ++m) {
    block.push_back(MonthLine(MonthNames[static_cast<size_t>(m)], table[1][m], table[2][m], type));
    actualSum += table[1][m];
    budgetSum += table[2][m];
  }
  block.push_back(AmountRule(21, 3, 1));
  block.push_back(MonthLine("Total", actualSum, budgetSum, type));
  block.push_back(AmountRule(21, 3, 1, kDoubleRuleChar));
  block.push_back("");
  return block;
}

std::optional<BudgetChoice> ChooseBudgetAccount(Ui& ui, DataStore& ds) {
  ds.SaveChangedData();
  std::string code = AccountPickList(ui);
  if (Trim(code).empty()) return std::nullopt;
  AccountRef ref = FindAccount(ui.state, code);
  if (!ref.IsAccount()) {
    ui.ErrorBeep();
    return std::nullopt;
  }
  // The key is the account code followed by its type code. ReadDataSet uses it to find this
  // account's budgets.
  BudgetChoice choice{code + ref.typeCode, ref.type, ref.slot};
  ds.ReadDataSet(DataSet::Budgets, choice.key);
  return choice;
}

void PushCostBudgetBlock(Ui& ui, const std::vector<std::string>& block) {
  LedgerState& st = ui.state;
  // When there are too many lines, the view starts over with this block alone rather than growing.
  if (st.ReportKind == kCostBudgets && st.ReportLineCount < kBudgetStackLimit) {
    // Copying runs from the bottom up, so each line moves 18 places down before its old place is
    // overwritten.
    for (int i = st.ReportLineCount; i >= 1; --i) st.ReportBuffer[i + kBudgetBlockLines] = st.ReportBuffer[i];
    st.ReportLineCount += kBudgetBlockLines;
  } else {
    st.ReportKind = kBanner;  // so that the buffer is emptied even when budgets were shown
    StartReport(ui, kCostBudgets);
    st.ReportLineCount = kBudgetBlockLines;
  }
  for (int i = 1; i <= kBudgetBlockLines; ++i)
    st.ReportBuffer[i] = Pad(i <= static_cast<int>(block.size()) ? block[static_cast<size_t>(i - 1)] : "", kReportWidth);
  ScrollMainList(ui, "");
}

void CostBudgets(Ui& ui, DataStore& ds, BudgetChoice& chosen) {
  std::optional<BudgetChoice> choice = ChooseBudgetAccount(ui, ds);
  if (!choice) return;
  chosen = *choice;
  const LedgerState& st = ui.state;
  PushCostBudgetBlock(ui, CostBudgetBlock(st.Accounts[chosen.type][chosen.slot].Name, chosen.type, st.BudgetTable));
}

void EditBudgets(Ui& ui, DataStore& ds, const BudgetChoice& chosen) {
  LedgerState& st = ui.state;
  // At least one block must be shown, since the form's title and the rewritten lines come from the
  // top block.
  if (st.ReportKind != kCostBudgets || st.ReportLineCount < kBudgetBlockLines) return;
  ds.SaveChangedData();
  // The top block's account must still be the one remembered: its code may no
  // longer name an account of that type.
  AccountRef ref = FindAccount(st, Columns(chosen.key, 1, 2));
  // An empty key, a code that is now a group, or a code of another type all stop the edit with a
  // beep.
  if (chosen.key.empty() || !ref.IsAccount() || ref.type != chosen.type) {
    ui.ErrorBeep();
    return;
  }
  // Read again: another command may have read another account's budgets since.
  ds.ReadDataSet(DataSet::Budgets, chosen.key);

  // The form's first label is the top block's header line, indented. Its value is blank, so month
  // m sits at values[m].
  std::vector<std::string> labels{std::string(7, ' ') + TrimRight(st.ReportBuffer[1])};
  std::vector<std::string> values{""};
  for (int m = 1; m <= 12; ++m) {
    labels.push_back("   " + MonthNames[static_cast<size_t>(m)] + ":");
    values.push_back(Pad(TrimLeft(FormatMoney(st.BudgetTable[2][m])), kMoneyWidth));
  }
  std::string key;
  RunForm(ui, labels, values, key, kBudgetAmountsForm, FieldKinds(values.size(), FieldKind::Number));
  if (key != keys::F(9) || ui.MenuKeyPressed != MenuExit::None) return;

  // Only row 2 is replaced; the actuals in row 1 are kept.
  for (int m = 1; m <= 12; ++m) st.BudgetTable[2][m] = ParseNumber(values[static_cast<size_t>(m)]);
  ds.StoreDataSet(DataSet::Budgets, chosen.key);
  // The month is reloaded after storing so that data in memory matches the files just written.
  ds.LoadMonthData();

  std::vector<std::string> block = CostBudgetBlock("", chosen.type, st.BudgetTable);
  for (int i = 3; i <= kBudgetBlockLines; ++i) st.ReportBuffer[i] = Pad(block[static_cast<size_t>(i - 1)], kReportWidth);
  ScrollMainList(ui, "");
}

}  // namespace fin
