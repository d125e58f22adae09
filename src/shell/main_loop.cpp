// The main loop: the hint for what the list holds, one key or click, and
// either a pull-down menu or an action on the list.

#include <algorithm>
#include <cstdlib>

#include "base/scope_guard.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "model/reminder_line.h"
#include "platform/keys.h"
#include "shell/app.h"
#include "shell/end_request.h"
#include "shell/menus.h"
#include "shell/undo_commands.h"
#include "ui/colours.h"
#include "ui/line_editor.h"
#include "ui/menu_bar.h"
#include "ui/prompts.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

namespace {

// Menu numbers start at 1 in bar order; MenuKey(n) reads keys::kMenuKeys[n - 1], so these numbers
// match the values keys::MenuKeyIndex gives.
constexpr int kFile = 1, kTransactions = 2, kReports = 3, kBudgets = 4, kGraphs = 5, kOptions = 6, kHelp = 7;

// Up and Down are not here, because ListKey uses them to move the selection bar.
bool IsScrollKey(const std::string& k) {
  return k == keys::kPgUp || k == keys::kPgDn || k == keys::kHome || k == keys::kEnd || k == keys::kCtrlPgUp ||
         k == keys::kCtrlPgDn || k == keys::kWheelUp || k == keys::kWheelDown;
}

const std::string& MenuKey(int menu) { return keys::kMenuKeys[menu - 1]; }
// The numbers wrap around: Left of menu 1 is kMenuCount, and Right of kMenuCount is 1.
int LeftOf(int menu) { return menu == 1 ? kMenuCount : menu - 1; }
int RightOf(int menu) { return menu == kMenuCount ? 1 : menu + 1; }

// A menu under title k (or help) that ended with Left / Right: the key of the
// neighbouring menu, with that ending taken; empty for any other ending.
std::string NeighbourKey(Ui& ui, int k) {
  // Only a Left or Right ending is consumed here; a MenuKey ending stays in place for TakeMenuKey.
  MenuExit pressed = ui.MenuKeyPressed;
  if (pressed != MenuExit::Left && pressed != MenuExit::Right) return {};
  ui.MenuKeyPressed = MenuExit::None;
  return MenuKey(pressed == MenuExit::Left ? LeftOf(k) : RightOf(k));
}

}  // namespace

// Passes run until ExitRequested is set; any exception goes to HandleFailure and the loop goes on.
// DataChanged at 1 after a pass or a failure reopens the data directory.
void App::MainLoop() {
  while (!ExitRequested) {
    try {
      OnePass();
      if (st.DataChanged == 1) ReopenDataDirectory();
    } catch (...) {
      HandleFailure();
      if (st.DataChanged == 1) {
        // A failed command asked for the data directory to be opened again.
        try {
          // This call is guarded on its own, so a failing reopen is reported and never leaves the
          // loop.
          ReopenDataDirectory();
        } catch (...) {
          HandleFailure();
        }
      }
    }
  }
}

// Unknown commands are ignored. The open-data check comes first and shows help page 20; an entry
// without a run function is then reported as not available.
void App::RunCommand(Command command, const CommandArgs& args) {
  auto it = commands.find(command);
  if (it == commands.end()) return;
  const CommandEntry& entry = it->second;
  if (entry.needsData && st.DataOpen != 1) {
    Help(20);
    return;
  }
  if (!entry.run) {
    NotAvailable(entry.name);
    return;
  }
  entry.run(*this, args);
}

// A menu key that ended a menu or dialog becomes the next pass's key, so that menu opens without
// waiting for a key; every other ending is cleared.
void App::TakeMenuKey() {
  if (ui.MenuKeyPressed == MenuExit::MenuKey && keys::MenuKeyIndex(ui.MenuKeyText) != 0) pendingKey_ = ui.MenuKeyText;
  ui.MenuKeyPressed = MenuExit::None;
}

void App::OnePass() {
  // 1-3: the hint, the selection bar, the status line.
  ListHint hint = HintForKind(st, BillsDueTotal(st));
  // ViewEditable decides later whether F1, F5 and clicks may show the bar.
  ViewEditable = hint.editable;
  if (hint.text == kMenuHint) ShowClockLine(ui);
  // The bar is erased before clamping, because ClampSelection can scroll the list by a line.
  if (SelectionMode == 1 || ClearingListShown()) {
    DrawBar(false);
    ClampSelection();
    DrawBar(true);
    if (SelectionMode == 1) hint.text = kSelectionHint;
  }
  ui.ShowStatusLine(hint.text);
  if (hint.tone) platform.speaker.Tone(hint.tone, 1);

  // 4: the key, unless the menu that ended left the next menu's key.
  std::string key;
  // A pending key wins over the keyboard, so Left or Right on a menu opens the neighbouring menu
  // at once.
  bool fromMenu = !pendingKey_.empty();
  if (fromMenu) {
    key = pendingKey_;
    pendingKey_.clear();
  } else {
    key = WaitForKey(ui, kMainListForm);
    if (key == keys::kAltH) {
      // Help was shown while the key was read; it ended with a menu key.
      std::string next = NeighbourKey(ui, kHelp);
      if (!next.empty()) pendingKey_ = next;
      else TakeMenuKey();
      return;
    }
  }

  // 5
  ui.MenuKeyPressed = MenuExit::None;
  int menu = keys::MenuKeyIndex(key);
  // A menu key ends selection mode, and the highlighted row is erased first.
  if (SelectionMode == 1 && menu != 0) {
    DrawBar(false);
    SelectionMode = 0;
  }
  // 6
  if (menu != 0) {
    OpenMenu(menu);
    return;
  }
  ListKey(key);
  TakeMenuKey();
}

// selection enters as the starting item and leaves as the chosen one. The result is 0 when the
// menu was left for a neighbour or by a menu key; only a non-zero choice sets LastMenu and
// LastItem.
int App::PullDown(int k, const std::vector<std::string>& items, int selection) {
  ShowMenuUnderTitle(ui, k, items, selection);
  std::string next = NeighbourKey(ui, k);
  if (!next.empty()) {
    pendingKey_ = next;
    return 0;
  }
  if (ui.MenuKeyPressed == MenuExit::MenuKey) {
    TakeMenuKey();
    return 0;
  }
  if (selection != 0) {
    LastMenu = k;
    LastItem = selection;
  }
  return selection;
}

void App::OpenMenu(int menu) {
  switch (menu) {
    case kFile: FileMenu(); break;
    case kTransactions: TransactionsMenu(); break;
    case kReports: ReportsMenu(); break;
    case kBudgets: BudgetsMenu(); break;
    case kGraphs: GraphsMenu(); break;
    case kOptions: OptionsMenu(); break;
    case kHelp: HelpMenu(); break;
    default: break;
  }
  TakeMenuKey();
}

// kItems has one slot per menu position, 20 in all. Positions 5, 10, 15 and 19 return before
// RunCommand, so their slots never run.
void App::FileMenu() {
  static const Command kItems[] = {Command::OpenMonth,      Command::NewAccount,     Command::SetupGroup,
                                   Command::SetupLoan,      Command::OpenMonth,      Command::SelectDataFile,
                                   Command::CreateDataFile, Command::BackupDataFile, Command::TransferMonthYear,
                                   Command::OpenMonth,      Command::Print,          Command::SendToFile,
                                   Command::DosShell,       Command::ImportStatement, Command::OpenMonth,
                                   Command::Undo,           Command::Redo,           Command::UndoHistory,
                                   Command::OpenMonth,      Command::Exit};
  constexpr int kCount = static_cast<int>(sizeof kItems / sizeof kItems[0]);
  UndoMenuNames undo = UndoMenuTexts(*this);
  int item = PullDown(kFile, FileMenuItems(undo.undo, undo.redo));
  if (item < 1 || item > kCount || item == 5 || item == 10 || item == 15 || item == 19) return;
  // TransferMonthYear saves pending changes first, and only when data is open.
  if (item == 9 && st.DataOpen == 1) SaveChanged();
  RunCommand(kItems[item - 1]);
  // A data directory selected or created: the opening sequence runs again (main loop).
}

void App::TransactionsMenu() {
  if (st.DataOpen != 1) {
    Help(20);
    return;
  }
  std::vector<std::string> items = TransactionsMenuItems(st);
  int item = PullDown(kTransactions, items);
  if (item < 1) return;
  // The items list bank accounts, then cards, then income accounts, each count clamped to
  // 0..kMaxAccountsPerType, and any later item reconciles. With counts 3, 2 and 4: item 4 is card
  // 1, item 6 is income 1, and item 10 reconciles.
  int b = std::clamp(st.AccountCount[kBankAccount], 0, kMaxAccountsPerType);
  int c = std::clamp(st.AccountCount[kCreditCard], 0, kMaxAccountsPerType);
  int i = std::clamp(st.AccountCount[kIncome], 0, kMaxAccountsPerType);
  CommandArgs args;
  if (item <= b) args = {kBankAccount, item, 0};
  else if (item <= b + c) args = {kCreditCard, item - b, 0};
  else if (item <= b + c + i) args = {kIncome, item - b - c, 0};
  else {
    RunCommand(Command::ReconcileAccount);
    return;
  }
  RunCommand(Command::EnterTransactions, args);
}

void App::ReportsMenu() {
  static const Command kItems[] = {Command::TransactionList, Command::IncomeStatement, Command::NetWorth,
                                   Command::AccountBalances, Command::TaxEstimator,    Command::TaxEstimator,
                                   Command::SearchForItem,   Command::PaymentReminders, Command::MailingList,
                                   Command::LoanAmortization, Command::AccumulationSchedule};
  int item = PullDown(kReports, ReportsMenuItems());
  // Position 6 repeats TaxEstimator in kItems but is never run.
  if (item < 1 || item > 11 || item == 6) return;
  RunCommand(kItems[item - 1]);
}

void App::BudgetsMenu() {
  static const Command kItems[] = {Command::CostBudgets, Command::ProfitBudget, Command::CashBudget,
                                   Command::BudgetedCashFlows};
  int item = PullDown(kBudgets, BudgetsMenuItems());
  if (item < 1 || item > 4) return;
  RunCommand(kItems[item - 1]);
}

void App::GraphsMenu() {
  if (!seams.GraphicsAvailable(*this)) {
    ui.Alert("Sorry, Graphics not available.", kMessageForm);
    return;
  }
  int item = PullDown(kGraphs, GraphsMenuItems());
  if (item < 1 || item == 6 || item == 8) return;
  // Item 9 reopens the Graphs menu after its dialog, unless the dialog ended with a menu exit or a
  // key is already pending.
  if (item == 9) {
    RunCommand(Command::GraphParametersDialog);
    if (ui.MenuKeyPressed == MenuExit::None && pendingKey_.empty()) pendingKey_ = MenuKey(kGraphs);
    return;
  }
  if (item != 7 && st.DataOpen != 1) {
    Help(20);
    return;
  }
  CommandArgs args;
  if (item == 1 || item == 2) {
    int type = 1;
    // A 0 result or any menu exit from the type list goes back to the Graphs menu.
    ShowMenuUnderTitle(ui, kGraphs, GraphTypeMenuItems(), type);
    if (type == 0 || ui.MenuKeyPressed != MenuExit::None) {
      // Back to the Graphs menu.
      ui.MenuKeyPressed = MenuExit::None;
      pendingKey_ = MenuKey(kGraphs);
      return;
    }
    // Item 2 shifts the type by 6: type 3 gives kind 3 for item 1 or kind 9 for item 2.
    args.graphKind = item == 1 ? type : type + 6;
  } else {
    // Items 3, 4 and 5 give 13, 14 and 15; any other item that reaches here, such as 7, gives 16.
    args.graphKind = item == 3 ? 13 : item == 4 ? 14 : item == 5 ? 15 : 16;
  }
  SaveChanged();
  RunCommand(Command::DrawGraph, args);
}

void App::OptionsMenu() {
  static const Command kItems[] = {Command::ScreenColours, Command::CheckPrintOptions, Command::NameAndAddress,
                                   Command::TaxIdCodes,    Command::GraphicsScreenMode, Command::PopupCalendar,
                                   Command::PopupCalculator};
  int item = PullDown(kOptions, OptionsMenuItems());
  if (item < 1 || item > 7) return;
  if (item == 5 && !seams.GraphicsAvailable(*this)) {
    ui.Alert("Sorry, Graphics not available.", kMessageForm);
    return;
  }
  RunCommand(kItems[item - 1]);
}

void App::HelpMenu() {
  tools.ShowHelp(ui, 1, 1);
  // A menu key that ended help is taken by OpenMenu.
  std::string next = NeighbourKey(ui, kHelp);
  if (!next.empty()) pendingKey_ = next;
}

void App::OpenMonth() {
  int month = std::clamp(st.CurrentMonth, 1, 12);
  ShowMenuUnderTitle(ui, kFile, MonthMenuItems(), month);
  if (month == 0 || ui.MenuKeyPressed != MenuExit::None) {
    // Only a MenuKey ending is kept for OpenMenu; Left or Right in this list is dropped, not
    // passed on.
    if (ui.MenuKeyPressed != MenuExit::MenuKey) ui.MenuKeyPressed = MenuExit::None;
    return;
  }
  // Changes are saved while the old month is still the working one, before LoadMonth reads the new
  // month.
  SaveChanged();
  st.WorkingMonth = month;
  LoadMonth();
  ShowClockLine(ui);
  ReportKindNumber kind = st.ReportKind;
  // The previous kind's producer is rerun for the new month; a kind without a producer leaves the
  // banner set here.
  st.ReportKind = kBanner;
  Command producer;
  if (ProducerOfKind(kind, producer)) RunCommand(producer);
}

// The selection bar.

bool App::ClearingListShown() const { return st.ReportKind == kClearingList && st.ClearingCount > 0; }

void App::DrawBar(bool on) {
  // Nothing is drawn on an empty list or when the bar's row is off the panel; lines past
  // kReportLines show blank.
  if (st.ReportLineCount < 1) return;
  if (SelectionRow < kListTopRow || SelectionRow > ListBottomRow(ui)) return;
  int line = SelectedLine();
  std::string text = line >= 1 && line <= kReportLines ? st.ReportBuffer[line] : std::string();
  Colours c = on ? ReversedMainColours(st.settings) : MainColours(st.settings);
  ui.Screen().Write(SelectionRow, 2, Pad(text, kReportWidth), c.fg, c.bg);
}

void App::ClampSelection() {
  if (st.ReportLineCount < 1) return;
  const int bottom = ListBottomRow(ui);
  // Above the top row, the list scrolls back a line if it can, and the bar stays on the top row.
  if (SelectionRow < kListTopRow) {
    if (st.ReportTopLine > 1) {
      st.ReportTopLine -= 1;
      ScrollMainList(ui, "");
    }
    SelectionRow = kListTopRow;
    return;
  }
  if (SelectedLine() > st.ReportLineCount) SelectionRow = st.ReportLineCount - st.ReportTopLine + kListTopRow;
  // Below the panel, the list scrolls one line only while more than a page lies past the top line;
  // otherwise the final clamp holds the bar on the bottom row.
  if (SelectionRow > bottom && st.ReportLineCount - st.ReportTopLine > ListPage(ui)) {
    st.ReportTopLine += 1;
    ScrollMainList(ui, "");
    SelectionRow = bottom;
  }
  SelectionRow = std::clamp(SelectionRow, kListTopRow, bottom);
}

void App::ListKey(const std::string& key) {
  Command edit{};
  const bool hasEdit = EditCommandOfKind(st.ReportKind, edit);
  if (key == keys::F(1)) {
    ListEditKey(hasEdit, edit);
  } else if (key == keys::F(3)) {
    if (SelectionMode == 1) DrawBar(false);
    SelectionMode = 0;
    if (st.DataOpen == 1) RunCommand(Command::CostBudgets);
  } else if (key == keys::F(5)) {
    ListDeleteKey(hasEdit, edit);
  } else if (key == keys::kCtrlZ || key == keys::kCtrlY) {
    if (SelectionMode == 1) DrawBar(false);
    SelectionMode = 0;
    RunCommand(key == keys::kCtrlZ ? Command::Undo : Command::Redo);
  } else if (IsScrollKey(key)) {
    ScrollMainList(ui, key);
  } else if (key == keys::kDown || key == keys::kUp) {
    if (SelectionMode == 1 || ClearingListShown()) {
      DrawBar(false);
      SelectionRow += key == keys::kDown ? 1 : -1;
      ClampSelection();
      DrawBar(true);
    }
  } else if (key == keys::kEsc) {
    // Esc first leaves selection mode; a further Esc returns the list to the banner.
    if (SelectionMode == 1) {
      DrawBar(false);
      SelectionMode = 0;
    } else if (st.ReportKind != kBanner) {
      StartReport(ui, kBanner);
    }
  } else if (key == keys::kResized) {
    // The window changed height: the line under the bar stays under it, the
    // list scrolling when the bar's row is no longer on the panel.
    if (st.ReportLineCount >= 1 && SelectionRow > ListBottomRow(ui)) {
      const int line = SelectedLine();
      st.ReportTopLine = std::max(1, line - ListRows(ui) + 1);
      ScrollMainList(ui, "");
      SelectionRow = line - st.ReportTopLine + kListTopRow;
    }
  } else if (key.size() > 2 && key.rfind("MC", 0) == 0) {
    // A click arrives as MC followed by its screen row; rows off the list panel are ignored.
    const int row = std::atoi(key.c_str() + 2);
    if (row >= kListTopRow && row <= ListBottomRow(ui)) ListRowClicked(row, hasEdit, edit);
  }
}

void App::ListEditKey(bool hasEdit, Command edit) {
  // An empty list beeps and keeps its message on the status line for two seconds.
  if (ReportListsNothing(st)) {
    ui.ErrorBeep();
    ui.ShowStatusLine("There are no items to edit or delete.");
    Pause(ui, 2);
    return;
  }
  // A second F1 with the bar shown, or any F1 on the cost budgets, runs the edit command with
  // SelectionMode held at 1 and the bar erased.
  if ((SelectionMode == 1 && ViewEditable == 1) || st.ReportKind == kCostBudgets) {
    SelectionMode = 1;
    DrawBar(false);
    if (hasEdit) RunCommand(edit);
    SelectionMode = 0;
    return;
  }
  // A first F1 on an editable list only shows the bar.
  if (SelectionMode == 0 && ViewEditable == 1) {
    DrawBar(false);
    SelectionMode = 1;
    ClampSelection();
    DrawBar(true);
  }
  // On a clearing list, F1 toggles the cleared mark of the line under the bar.
  if (ClearingListShown()) RunCommand(Command::ToggleCleared);
}

void App::ListDeleteKey(bool hasEdit, Command edit) {
  // Delete needs the bar shown on an editable list other than the cost budgets.
  if (SelectionMode != 1 || ViewEditable != 1 || st.ReportKind == kCostBudgets) return;
  std::string question = DeleteQuestion(st, st.ReportKind, SelectedLine());
  if (question.empty() || !hasEdit) return;
  if (Confirm(ui, question, "DELETE", kDeleteForm) == 1) {
    DeleteRequested = 1;
    // The edit command runs with DeleteRequested at 1; the guard resets it to 0 even if the
    // command throws.
    ScopeGuard deleteEnds([&] { DeleteRequested = 0; });
    RunCommand(edit);
    SelectionMode = 0;
  }
  TakeMenuKey();
}

void App::ListRowClicked(int row, bool hasEdit, Command edit) {
  // A click with the bar shown moves the bar to that row and runs the edit command; on an editable
  // list without the bar, the click only shows the bar there.
  if (SelectionMode == 1 && ViewEditable == 1 && st.ReportLineCount >= 1) {
    DrawBar(false);
    SelectionRow = row;
    ClampSelection();
    DrawBar(true);
    if (hasEdit) RunCommand(edit);
    SelectionMode = 0;
  } else if (ViewEditable == 1) {
    SelectionRow = row;
    SelectionMode = 1;
    ClampSelection();
    DrawBar(true);
  }
  // On a clearing list, the click also toggles the clicked row's cleared mark.
  if (ClearingListShown()) {
    SelectionRow = row;
    ClampSelection();
    RunCommand(Command::ToggleCleared);
  }
}

}  // namespace fin
