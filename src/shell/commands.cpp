/*
 * Builds the table that menus and list keys dispatch through, and maps report kinds to the
 * commands that rebuild or edit their lists. DefaultCommands fills one CommandEntry per Command:
 * the name the notice shows, whether an open data directory is required, and a run function given
 * the App and the CommandArgs. A few entries capture state created once per table: the search
 * memory, the accumulation inputs, and a budget choice shared by the cost-budget view and its
 * editing command. ProducerOfKind and EditCommandOfKind only translate a kind into a Command;
 * running it is left to the table.
 */
#include "shell/commands.h"

#include <memory>

#include "calc/accumulation.h"
#include "calc/loan_setup.h"
#include "calc/tax_estimator.h"
#include "graphs/graph_command.h"
#include "ledger/clearing.h"
#include "ledger/group_setup.h"
#include "ledger/reminders.h"
#include "ledger/transaction_entry.h"
#include "ledger/transaction_search.h"
#include "platform/keys.h"
#include "print/check_options.h"
#include "print/mailing_list.h"
#include "reports/account_balances.h"
#include "reports/cash_budget.h"
#include "reports/cost_budgets.h"
#include "reports/statements.h"
#include "shell/app.h"
#include "shell/backup.h"
#include "shell/data_files.h"
#include "shell/import_statement.h"
#include "shell/print_retry.h"
#include "shell/report_output.h"
#include "shell/save_graph.h"
#include "shell/transfer.h"
#include "shell/undo_commands.h"
#include "ui/calculator.h"
#include "ui/calendar.h"
#include "ui/colour_dialog.h"
#include "ui/menu_bar.h"
#include "ui/screen.h"

namespace fin {

CommandTable DefaultCommands() {
  // Adapts a function that takes only the App to the table's two-argument signature; the arguments
  // are ignored, and the function pointer is copied into each lambda it returns.
  auto own = [](void (*f)(App&)) { return [f](App& app, const CommandArgs&) { f(app); }; };
  CommandTable t;
  // File
  t[Command::OpenMonth] = {"Open month", false, [](App& app, const CommandArgs&) { app.OpenMonth(); }};
  // Create mode passes no selected line, unlike AccountDialogModify below, which works on the main
  // list's selected line.
  t[Command::NewAccount] = {"New account", true, [](App& app, const CommandArgs&) {
    RunAccountDialog(app.ui, app.ds, AccountDialogMode::Create);
  }};
  t[Command::SetupGroup] = {"Setup Group", true, [](App& app, const CommandArgs&) { GroupSetup(app.ui, app.ds); }};
  t[Command::SetupLoan] = {"Setup Loan", true, [](App& app, const CommandArgs&) { LoanSetup(app.ui, app.ds); }};
  // Selecting and creating a data directory are how one gets opened, so both run with needsData
  // false while no directory is open.
  t[Command::SelectDataFile] = {"Select data file", false, own(SelectDataFile)};
  t[Command::CreateDataFile] = {"Create data file", false, own(CreateDataFile)};
  t[Command::BackupDataFile] = {"Backup data file", true, own(BackupDataFile)};
  t[Command::TransferMonthYear] = {"Transfer month/year", true, own(TransferDialog)};
  // Print and Send to file share OutputReport and differ only in the number passed to it.
  t[Command::Print] = {"Print", false, [](App& app, const CommandArgs&) { OutputReport(app, 11); }};
  t[Command::SendToFile] = {"Send to file", false, [](App& app, const CommandArgs&) { OutputReport(app, 12); }};
  t[Command::DosShell] = {"DOS shell", false, [](App& app, const CommandArgs&) { app.DosShell(); }};
  t[Command::Exit] = {"Exit", false, [](App& app, const CommandArgs&) { app.ExitProgram(); }};
  t[Command::ImportStatement] = {"Import statement", true, own(ImportStatement)};
  t[Command::Undo] = {"Undo", true, own(UndoLastAction)};
  t[Command::Redo] = {"Redo", true, own(RedoLastAction)};
  t[Command::UndoHistory] = {"Undo history", true, own(UndoHistoryList)};
  // Transactions
  t[Command::EnterTransactions] = {"Transaction entry", true, [](App& app, const CommandArgs& a) {
    // The only entry that reads type and slot: the entry account chosen on the Transactions menu.
    EnterTransactions(app.ui, app.ds, a.type, a.slot);
  }};
  t[Command::ReconcileAccount] = {"Reconcile Account", true,
                                   [](App& app, const CommandArgs&) { ReconcileAccount(app.ui, app.ds); }};
  // Reports
  t[Command::TransactionList] = {"Transaction List", true,
                                  [](App& app, const CommandArgs&) { ShowTransactionList(app.ui, app.ds); }};
  t[Command::IncomeStatement] = {"Income and Expenses", true, [](App& app, const CommandArgs&) { ShowIncomeStatement(app.ui); }};
  t[Command::NetWorth] = {"Personal Net Worth", true, [](App& app, const CommandArgs&) { ShowNetWorth(app.ui); }};
  t[Command::AccountBalances] = {"Account Balances", true, [](App& app, const CommandArgs&) { ShowAccountBalances(app.ui); }};
  t[Command::TaxEstimator] = {"Tax Estimator", true,
                               [](App& app, const CommandArgs&) { EstimateTax(app.ui, app.ds, app.fs); }};
  // The search's text and months are remembered while the program runs: one
  // memory per command table, so per program, shared with "Open month...".
  t[Command::SearchForItem] = {"Search for Item", true,
                                [memory = std::make_shared<SearchMemory>()](App& app, const CommandArgs&) {
                                  // The shared_ptr is captured by value, so copies of the table or
                                  // of this std::function share one SearchMemory, and a repeated
                                  // search starts from the remembered text and months.
                                  SearchTransactions(app.ui, app.ds, *memory);
                                }};
  t[Command::PaymentReminders] = {"Payment Reminders", true, [](App& app, const CommandArgs&) {
    ReminderDialog(app.ui, app.ds, ReminderAction::New);
  }};
  // Shares its name with PaymentReminders, which opens the dialog for a new reminder; this one
  // shows the list and is the producer of the reminder list kind.
  t[Command::ReminderList] = {"Payment Reminders", true, [](App& app, const CommandArgs&) { ShowReminders(app.ui); }};
  t[Command::MailingList] = {"Mailing list", true, [](App& app, const CommandArgs&) {
    // StepRetry hands the dialog App::Retry, so a failing printing or storing step inside it can
    // be offered F9 and repeated.
    MailingDialog(app.ui, app.ds, StepRetry(app), MailingMode::New);
  }};
  t[Command::LoanAmortization] = {"Loan Amortization", false,
                                   [](App& app, const CommandArgs&) { AmortizationSchedule(app.ui); }};
  t[Command::ClearingList] = {"The clearing list", true, [](App& app, const CommandArgs&) {
    // "Open month...": the same account's list for the new month.
    if (app.st.ClearingCode.empty() || app.st.ClearingCode == "  ") return;
    // The clearing data is loaded for the remembered account before the list is shown, so the list
    // reflects the current month.
    LoadClearing(app.ds, app.st.ClearingCode);
    ShowClearingList(app.ui);
  }};
  t[Command::AccumulationSchedule] = {"Accumulation Schedule", false,
                                       [inputs = std::make_shared<AccumulationInputs>()](App& app, const CommandArgs&) {
                                         // The inputs outlive each run, so the schedule opens with
                                         // the values entered last time.
                                         ComputeAccumulation(app.ui, *inputs);
                                       }};
  // Budgets
  // The account of the cost budget view's top block, remembered for the editing.
  auto budgetChoice = std::make_shared<BudgetChoice>();
  // The same budgetChoice pointer is captured here and by EditBudget, so the account chosen in the
  // view's top block is the one the editing works on.
  t[Command::CostBudgets] = {"Cost budgets", true, [budgetChoice](App& app, const CommandArgs&) {
    CostBudgets(app.ui, app.ds, *budgetChoice);
  }};
  t[Command::ProfitBudget] = {"Profit budget", true, [](App& app, const CommandArgs&) { ShowProfitBudget(app.ui); }};
  t[Command::CashBudget] = {"Cash budget", true, [](App& app, const CommandArgs&) {
    // The whole report runs inside App::Retry, so after F9 the report is built again from the
    // start.
    app.Retry([&] { ShowCashBudget(app.ui, app.ds); });
  }};
  t[Command::BudgetedCashFlows] = {"Budgeted cash flows", true, [](App& app, const CommandArgs&) {
    app.Retry([&] { ShowBudgetedCashFlows(app.ui, app.ds); });
  }};
  // Graphs (the Demo and the parameters need no data; the menu decides)
  t[Command::DrawGraph] = {"Graphs", false, [](App& app, const CommandArgs& a) {
    // Both adapters capture the App by reference; MakeGraph gets retry for its storing steps and
    // save for writing the finished framebuffer through SaveGraph.
    RetryStep retry = [&app](const std::function<void()>& step) { app.Retry(step); };
    GraphSaver save = [&app](const Framebuffer& fb) { return SaveGraph(app, fb); };
    if (!MakeGraph(app.ui, app.ds, a.graphKind, app.graph, app.seams.GraphMode(app), retry, save)) {
      // No account chosen: back to the Graphs menu.
      app.ui.MenuKeyPressed = MenuExit::MenuKey;
      app.ui.MenuKeyText = keys::kMenuKeys[4];
      return;
    }
    // The main screen is redrawn only after a graph was made; the early return leaves the menu
    // state set for the Graphs menu instead.
    DrawMainScreen(app.ui);
  }};
  t[Command::GraphParametersDialog] = {"Graph parameters", false,
                                       [](App& app, const CommandArgs&) { GraphParametersDialog(app.ui, app.graph); }};
  t[Command::GraphicsScreenMode] = {"Graphics screen mode", false, [](App& app, const CommandArgs&) {
    const MenuTitle& options = kMenuTitles[5];
    HighlightMenuTitle(app.ui, options.rightColumn, options.text);
    ChooseGraphicsMode(app.ui, app.graphics, MenuFrameColumn(6));
    // Leaving the list sideways chose its item; no neighbouring menu opens.
    if (app.ui.MenuKeyPressed == MenuExit::Left || app.ui.MenuKeyPressed == MenuExit::Right) app.ui.MenuKeyPressed = MenuExit::None;
  }};
  // Options
  t[Command::ScreenColours] = {"Screen colors", false, [](App& app, const CommandArgs&) {
    ColourDialog(app.ui);
    // The colours are stored at once under Settings; with needsData false this works while no data
    // directory is open.
    app.Store(DataSet::Settings);
  }};
  t[Command::CheckPrintOptions] = {"Check/Print options", false, [](App& app, const CommandArgs&) {
    CheckOptions(app.ui, app.ds, StepRetry(app));
  }};
  t[Command::NameAndAddress] = {"Name and address", true, own(NameAndAddressDialog)};
  t[Command::PopupCalendar] = {"The popup calendar", false, [](App& app, const CommandArgs&) { ShowCalendar(app.ui); }};
  t[Command::PopupCalculator] = {"The popup calculator", false,
                                 [](App& app, const CommandArgs&) { ShowCalculator(app.ui); }};
  t[Command::TaxIdCodes] = {"Tax ID codes", true,
                             [](App& app, const CommandArgs&) { TaxSettings(app.ui, app.ds, app.fs); }};
  // Keys on the main list
  t[Command::EditTransaction] = {"Editing transactions", true, [](App& app, const CommandArgs&) {
    // F1 and F5 both reach this command through EditCommandOfKind; DeleteRequested decides between
    // removing and editing the same selected line.
    if (app.DeleteRequested)
      DeleteTransaction(app.ui, app.ds, app.SelectedLine());
    else
      EditTransaction(app.ui, app.ds, app.SelectedLine());
  }};
  t[Command::AccountDialogModify] = {"Editing accounts", true, [](App& app, const CommandArgs&) {
    // The same flag picks Delete or Modify mode; both act on the selected line of the account
    // balances list.
    RunAccountDialog(app.ui, app.ds, app.DeleteRequested ? AccountDialogMode::Delete : AccountDialogMode::Modify,
                     app.SelectedLine());
  }};
  t[Command::EditReminder] = {"Editing payment reminders", true, [](App& app, const CommandArgs&) {
    ReminderDialog(app.ui, app.ds, app.DeleteRequested ? ReminderAction::Delete : ReminderAction::Modify,
                   app.SelectedLine());
  }};
  t[Command::EditBudget] = {"Editing budgets", true, [budgetChoice](App& app, const CommandArgs&) {
    EditBudgets(app.ui, app.ds, *budgetChoice);
  }};
  t[Command::EditMailingEntry] = {"Editing the mailing list", true, [](App& app, const CommandArgs&) {
    // Like the mailing-list entry above, the dialog gets StepRetry; edit or delete mode follows
    // DeleteRequested.
    MailingDialog(app.ui, app.ds, StepRetry(app), app.DeleteRequested ? MailingMode::Delete : MailingMode::Edit,
                  app.SelectedLine());
  }};
  t[Command::ToggleCleared] = {"Clearing transactions", true,
                                [](App& app, const CommandArgs&) { ToggleCleared(app.ui, app.SelectedLine()); }};
  return t;
}

// Fills command and returns true for kinds whose list can be built again; both search kinds map to
// SearchForItem, whose shared memory repeats the remembered search. Other kinds, such as
// kCostBudgets, return false and leave command untouched.
bool ProducerOfKind(ReportKindNumber kind, Command& command) {
  switch (kind) {
    case kTransactionList: command = Command::TransactionList; return true;
    case kIncomeStatement: command = Command::IncomeStatement; return true;
    case kNetWorth: command = Command::NetWorth; return true;
    case kAccountBalances: command = Command::AccountBalances; return true;
    case kPaymentReminders: command = Command::ReminderList; return true;
    case kClearingList: command = Command::ClearingList; return true;
    case kCashBudget: command = Command::CashBudget; return true;
    case kBudgetedCashFlow: command = Command::BudgetedCashFlows; return true;
    case kSearchResults:
    case kYearSearchResults: command = Command::SearchForItem; return true;
    default: return false;
  }
}

// Only five kinds have an edit command: for example kAccountBalances gives AccountDialogModify,
// while kCashBudget returns false with command unchanged.
bool EditCommandOfKind(ReportKindNumber kind, Command& command) {
  switch (kind) {
    case kTransactionList: command = Command::EditTransaction; return true;
    case kAccountBalances: command = Command::AccountDialogModify; return true;
    case kPaymentReminders: command = Command::EditReminder; return true;
    case kCostBudgets: command = Command::EditBudget; return true;
    case kMailingList: command = Command::EditMailingEntry; return true;
    default: return false;
  }
}

}  // namespace fin
