#pragma once
// The program as one object: the ledger tables, the machine, the interface
// kit, the data store and the help index, with the main loop's selection state
// and the seams through which commands of later parts plug in. Start-up, the
// main loop, exit and the error handler are its operations.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "graphs/graph_modes.h"
#include "graphs/graph_parameters.h"
#include "model/ledger_state.h"
#include "platform/devices.h"
#include "shell/commands.h"
#include "store/data_store.h"
#include "store/directory_lock.h"
#include "store/file_system.h"
#include "ui/help_file.h"
#include "ui/ui.h"

namespace fin {

class App;

// Sets a flag for the length of a scope and restores it however the scope ends.
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~RaisedFlag() { flag_ = was_; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& flag_;
  bool was_;
};

// Thrown once the error handler has told the user of a failure that was not
// retried: the command is abandoned and the main loop goes on.
struct CommandAbandoned {};
// Thrown to end the program with an exit status (files missing), and the
// message that must stay readable once the terminal is given back.
struct ProgramStop : SessionEnding {
  ProgramStop(int status, std::string message) : status(status), message(std::move(message)) {}
  int status = 1;
  std::string message;
};

// The names joined with ", " in at most `width` characters: as many as fit,
// and a count of the others ("and 9 more").
std::string JoinWithin(const std::vector<std::string>& names, size_t width);

// The graphics mode of a Hercules adapter.
constexpr int kHerculesMode = 3;

// What later parts of the program provide, replaceable in tests: the bills
// due and paid, the graphics found at start, the user's shell.
struct ShellSeams {
  std::function<int(App&)> CountBillsDue;
  std::function<void(App&)> PayAutomaticBills;
  std::function<bool(App&)> GraphicsAvailable;
  // Runs the user's shell on the terminal given back to the system.
  std::function<void(App&)> RunShell;
  // The graphics mode chosen for graphs, 0 for none (3 is Hercules, where
  // the colour dialog cannot preview).
  std::function<int(App&)> GraphMode;
};

// The interface kit's hooks that the shell answers: help, calendar,
// calculator, the colour dialog's preview and defaults.
class ShellTools : public UiTools {
 public:
  explicit ShellTools(App& app) : app_(app) {}
  void ShowHelp(Ui& ui, int helpNumber, int fromField) override;
  void ShowCalendar(Ui& ui) override;
  void ShowCalculator(Ui& ui) override;
  bool PreviewColours(Ui& ui, std::vector<std::string>& values) override;
  bool DefaultColours(Ui& ui, std::vector<std::string>& values) override;
  void BeforeKeyWait(Ui& ui) override;
  void OfferCheckPrint(Ui& ui, const std::string& payee, double amount, const std::string& checkNumber,
                       const std::string& sourceCode) override;

 private:
  App& app_;
};

class App {
 public:
  // `programDir` holds the settings, the data-file list, the help file and
  // the tax table. `fs` replaces the real file system (tests).
  App(Platform& platform, std::string programDir, FileSystem* fs = nullptr);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Starts the program and runs it until "Exit"; returns the exit status.
  int Run();

  // Start-up and the opening of a data directory.
  void StartProgram();
  void OpenDataDirectory();
  void GreetAndAskDate(const std::string& lastDate);
  void FirstRunDialog();
  void ReopenDataDirectory();

  // The main loop and its menus.
  void MainLoop();
  void RunCommand(Command command, const CommandArgs& args = {});
  void NotAvailable(const std::string& name);
  void OpenMonth();

  // Exit, shell, errors.
  void ExitProgram();
  void DosShell();
  // `message` is the failure's own text (naming the file and what is wrong
  // with it); without one the failure is shown by its number.
  void ErrorHandler(int code, const std::string& message = "");
  // Device and disk failures: the message with F9 to retry. True when the user
  // asked to retry; otherwise the consequences of giving up are applied.
  bool OfferRetry(const AppError& error);
  // Runs one device or disk step again and again while the user asks for a
  // retry; a failure not retried abandons the command. Other errors go on up.
  template <class Step>
  auto Retry(Step&& step) -> decltype(step()) {
    for (;;) {
      try {
        return step();
      } catch (const AppError& e) {
        if (e.Class() != ErrorClass::Device && e.Class() != ErrorClass::Disk) throw;
        if (!OfferRetry(e)) throw CommandAbandoned{};
      }
    }
  }

  // Commits what the last action changed, before the program waits for the
  // next key; a commit that fails is offered again with F9, and when the user
  // declines, the changes stay in memory, unsaved, and are tried again after
  // the next change.
  void CommitAtKeyWait();
  // After a failed command: its staged changes are dropped and the tables read
  // again, so that memory and files agree on the state before it.
  void RollBackAction();
  // Saves what changed; when it cannot, asks whether to go on without it (the
  // files named) and drops it on F9. False when the user chose to stay.
  bool SaveOrConfirmLoss();

  // The data store's operations, each retried on a disk failure.
  void Read(DataSet set);
  void Store(DataSet set);
  void SaveChanged();
  void LoadMonth();
  // Record 1 of the data directory's "LAST.DAT".
  void WriteLastDate(const std::string& date);

  std::string HelpFile() const;
  void Help(int helpNumber) { tools.ShowHelp(ui, helpNumber, 0); }

  LedgerState st;
  Platform& platform;
  ShellTools tools;
  Ui ui;
  std::string programDir;
  // Where "Send to file..." writes its .PRN files: the current directory.
  std::string reportDir = ".";
  // A data file was just created: its first start offers the computer's date,
  // not the date of the opening balance (the month's statement lines would
  // otherwise fall after "today's month").
  bool offerSystemDate = false;
  // The directory the program was started in: a statement file's relative
  // path is taken from it (the program runs in its own directory).
  std::string startDir;

 private:
  std::unique_ptr<FileSystem> ownFs_;

 public:
  FileSystem& fs;
  DataStore ds;
  HelpIndex help;
  DirectoryLock lock;
  GraphParameters graph;
  // The graphics modes found at start and the one graphs are drawn in.
  GraphicsModes graphics;
  ShellSeams seams;
  CommandTable commands;

  // Selection on the main list.
  int SelectionMode = 0;
  int SelectionRow = 4;
  int ViewEditable = 0;
  int DeleteRequested = 0;
  // The buffer line under the selection bar.
  int SelectedLine() const { return st.ReportTopLine + SelectionRow - 4; }
  // The menu and item chosen last (File item 11 is "Print...").
  int LastMenu = 0;
  int LastItem = 0;

  bool ExitRequested = false;
  int ExitStatus = 0;
  // Why the program stopped, when it stopped on a failure: written to
  // standard error after the terminal is given back, so that it is read.
  std::string EndMessage;

 private:
  void OnePass();
  void OpenMenu(int menu);
  void FileMenu();
  void TransactionsMenu();
  void ReportsMenu();
  void BudgetsMenu();
  void GraphsMenu();
  void OptionsMenu();
  void HelpMenu();
  void AfterFileCommand();
  void AfterFailure();
  void HandleFailure();
  void TellFailure();
  // The menu of `items` under title k; the chosen item or 0. Left / Right and
  // menu keys leave the key of the next menu in pendingKey_.
  int PullDown(int k, const std::vector<std::string>& items, int selection = 1);
  void TakeMenuKey();

  // The selection bar.
  void DrawBar(bool on);
  void ClampSelection();
  bool ClearingListShown() const;
  void ListKey(const std::string& key);
  // The main list's keys: F1 selects, or edits the line under the bar; F5
  // deletes it; a click on a row moves the bar there, or edits that line.
  void ListEditKey(bool hasEdit, Command edit);
  void ListDeleteKey(bool hasEdit, Command edit);
  void ListRowClicked(int row, bool hasEdit, Command edit);

  std::string pendingKey_;
  bool committing_ = false;     // a commit is under way
  bool failing_ = false;        // a failure is being told
  bool saveDeclined_ = false;   // the user declined to retry the last failed commit
};

}  // namespace fin
