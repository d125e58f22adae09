#pragma once
// Every command the menus and the list keys reach, and the one table that says
// what each one runs. A command whose work is not built yet has no function in
// the table: choosing it shows a one-line notice instead.

#include <functional>
#include <map>
#include <string>

#include "model/report_kind.h"

namespace fin {

class App;

enum class Command {
  // File
  OpenMonth, NewAccount, SetupGroup, SetupLoan, SelectDataFile, CreateDataFile, BackupDataFile,
  TransferMonthYear, Print, SendToFile, DosShell, Exit, ImportStatement, Undo, Redo, UndoHistory,
  // Transactions
  EnterTransactions, ReconcileAccount,
  // Reports (producers of the list kinds)
  TransactionList, IncomeStatement, NetWorth, AccountBalances, TaxEstimator, SearchForItem, PaymentReminders,
  MailingList, LoanAmortization, AccumulationSchedule, ClearingList, ReminderList,
  // Budgets
  CostBudgets, ProfitBudget, CashBudget, BudgetedCashFlows,
  // Graphs
  DrawGraph, GraphParametersDialog, GraphicsScreenMode,
  // Options
  ScreenColours, CheckPrintOptions, NameAndAddress, TaxIdCodes, PopupCalendar, PopupCalculator,
  // Keys on the main list: the edit command of a kind, and the clearing mark
  EditTransaction, AccountDialogModify, EditReminder, EditBudget, EditMailingEntry, ToggleCleared,
};

// What a command is run with: the entry account of the Transactions menu, the graph kind.
struct CommandArgs {
  int type = 0;
  int slot = 0;
  int graphKind = 0;
};

struct CommandEntry {
  std::string name;         // as the notice names it
  bool needsData = false;   // refused with help page 20 while no data directory is open
  std::function<void(App&, const CommandArgs&)> run;  // empty: not available yet
};

using CommandTable = std::map<Command, CommandEntry>;

// The program's table of commands.
CommandTable DefaultCommands();

// The command that fills the list of a report kind again ("Open month..."), or
// false for kinds that are not rebuilt.
bool ProducerOfKind(ReportKindNumber kind, Command& command);
// The command F1 (or F5, deleting) runs on a line of a list kind, or false.
bool EditCommandOfKind(ReportKindNumber kind, Command& command);

}  // namespace fin
