#pragma once
// The one way the program's tables meet their files: READ and STORE of each
// data set by name, loading the working month, saving what changed, and the
// month-file operations that read or write other months.
//
// Every STORE starts from the old file's bytes so that records beyond a count
// stay exactly as in-place writes would leave them. A file that does not exist
// reads as empty and is not created by reading. Damaged contents are read as
// far as they go and then reported as one AppError (see file_problems.h); disk
// errors arrive as AppErrors too.
//
// Data-directory files change through a journal (store/journal.h), so that a
// user action's changes reach the disk all together or not at all. Alone, each
// store is its own action and is committed at once. In batch mode (the
// program) stores are only staged, and SaveChangedData commits the action:
// every flagged data set and every file staged since the last commit, as one.
// Reads always see the staged changes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/feedback.h"
#include "model/ledger_state.h"
#include "store/account_file.h"
#include "store/file_problems.h"
#include "store/file_system.h"
#include "store/journal.h"
#include "store/record_image.h"
#include "store/transaction_file.h"
#include "store/undo_history.h"

namespace fin {

// The data sets: the program directory's settings and data-file list, and the
// data directory's name and address, accounts and transactions of the working
// month, budgets, reminders, clearing, groups, loans, mailing list and tax ids.
enum class DataSet { Settings, Files, Person, Accounts, Trn, Budgets, Remind, Recon, Group, Loans, Mlist, Taxid };

class DataStore {
 public:
  // `programDir` holds the settings file and the data-file list; the data
  // directory is the state's DataPath.
  DataStore(LedgerState& st, std::string programDir, FileSystem& fs, Feedback& feedback);

  // Reads or stores a data set; Budgets takes the budget key (code + type
  // code) as its parameter, Recon the account code.
  void ReadDataSet(DataSet set, std::string_view parameter = "");
  void StoreDataSet(DataSet set, std::string_view parameter = "");

  void LoadMonthData();
  // Stores every flagged data set and commits them, with every other change
  // staged since the last commit, as one action.
  void SaveChangedData();
  // The same without the status line: the commit at the end of each action.
  void CommitAction();

  // Batch mode: stores wait for SaveChangedData, and each file is read from
  // disk once per action (until EndAction).
  void SetBatching(bool on);
  // A change flag is set, or changes are staged or could not be committed.
  bool HasUnsavedChanges() const;
  // A change flag is set or changes are staged: an action changed something
  // since the last commit.
  bool HasActionChanges() const;
  // The names of the files whose changes are not on disk yet.
  std::vector<std::string> UnsavedFiles() const { return journal_.PendingFiles(); }
  // Between actions: forgets the files read, so the next action reads afresh.
  void EndAction() { journal_.Forget(); }
  // A failed action: its staged changes are dropped. True when the tables may
  // hold changes that are now in no file (they should be read again).
  bool DiscardAction();
  // The user chose to lose what could not be saved: every change not yet
  // committed is dropped and the change flags are cleared.
  void DiscardUnsaved();
  // On opening the data directory: finishes what a stopped run left in it.
  // Returns the number of actions replayed from its journal.
  int RecoverJournal();
  // Flushes every file written and removes the journal (closing the directory).
  void Checkpoint() { journal_.Checkpoint(); }

  // A data directory whose files cannot be changed is opened to read: reads
  // see its files as its journal (if any) would leave them, and every store
  // is refused with a message naming the directory. Off: a writable one.
  void OpenToRead(bool readOnly);
  bool ReadOnly() const { return !readOnlyDir_.empty() && readOnlyDir_ == st_.DataPath; }
  // Changes in the journal whose files could not be written yet (see Journal).
  bool HasUnwritten() const { return journal_.HasUnwritten(); }
  const Journal& journal() const { return journal_; }

  // Copies every account's year-to-date figure of month m (1-11) into month m + 1's file.
  void CarryBalances(int month);
  // The year-to-date figure of the account with `code` in month m's file; 0 when absent.
  double ReadLaterBalance(std::string_view code, int month);
  // The greatest check number in the transaction files of months 1 to CurrentMonth.
  int LastCheckScan();
  // Record 1 of "LAST.DAT": the date of the last run (ten code-0 bytes when none).
  std::string ReadLastDate();
  // Writes the date (MM-DD-YYYY) into record 1 of "LAST.DAT".
  void StoreLastDate(std::string_view date);

  // Paths of the program's files; data files are matched without regard to case.
  std::string ProgramFile(std::string_view name);
  std::string DataFile(std::string_view name);
  std::string MonthFile(int month, std::string_view suffix);

  // Month m's account file and transaction file decoded, for the readers that
  // walk other months without loading them; damage is noted in `problems`. A
  // transaction file that exists but is too short for its count record is
  // damage: only a missing file holds no transactions.
  AccountFileLayout ReadMonthAccounts(int month, FileProblems& problems);
  std::vector<TransactionRecord> ReadMonthTransactions(int month, FileProblems& problems);

  // Month m's accounts or transactions read into the tables of `into`, or
  // stored from the tables of `from`: another month handled in a table of its
  // own, the open month's tables untouched. A damaged file is an error, and
  // leaves the table it was read into empty.
  void ReadAccountsInto(int month, LedgerState& into);
  void ReadTransactionsInto(int month, LedgerState& into);
  void StoreAccountsFrom(int month, const LedgerState& from);
  void StoreTransactionsFrom(int month, const LedgerState& from);

  // The history of actions (store/undo_history.h). Each commit of an action
  // that changed data files adds an entry to "UNDO.DAT", in the same journal
  // record, once `now` is given; `now` tells the time ("MM-DD-YYYY HH:MM").
  void KeepHistory(std::function<std::string()> now) { now_ = std::move(now); }
  // Names the action under way for its history entry ("delete Rent 500.00,
  // 04-01"); an action not named is told from what it changed.
  void NameAction(std::string what) { actionName_ = std::move(what); }
  // The entries, oldest first (an empty list without a data directory).
  std::vector<UndoEntry> History();
  // Stages the undo of the newest `count` actions not undone (or the redo of
  // the oldest `count` undone), as one action for the next commit, which adds
  // no entry of its own. Refused, with nothing staged, when a file no longer
  // holds what the action left (or, for redo, what it found): `message` says
  // why. Changes pending from before are committed first.
  struct HistoryStep {
    bool staged = false;
    std::string message;  // why nothing was staged
    std::string what;     // the last action undone or redone
  };
  HistoryStep StageUndo(size_t count = 1) { return StageHistoryStep(true, count); }
  HistoryStep StageRedo(size_t count = 1) { return StageHistoryStep(false, count); }

  // Direct record-file access for the operations that update other months'
  // files themselves (posting into later months, account changes): the file's
  // image (empty when it does not exist), and storing a changed image
  // atomically (nothing is written when it equals `before`).
  RecordImage LoadRecordFile(const std::string& path, size_t recordLength);
  void StoreRecordFile(const std::string& path, const RecordImage& before, const RecordImage& after);

 private:
  std::string LoadText(const std::string& path);
  // A data file as the program sees it (staged changes included), the busy
  // label shown while it is read; nothing when it does not exist.
  std::optional<std::string> LoadBytes(const std::string& path);
  RecordImage LoadTransactionFile(const std::string& name, FileProblems& problems);

  void ReadSettings();
  void StoreSettings();
  void ReadFileList();
  void StoreFileList();
  void ReadReminders();
  void ReadAccounts();
  void ReadTransactions();
  void ReadBudgets(std::string_view key);
  void StoreBudgets(std::string_view key);
  void ReadClearing(std::string_view code);
  void StoreClearing(std::string_view code);

  // Decodes a year-wide record file into the tables and reports its damage.
  template <class Decode>
  void ReadRecords(std::string_view file, size_t recordLength, Decode decode);
  template <class Encode>
  void StoreRecords(std::string_view file, size_t recordLength, Encode encode);

  // Adds the entry of the action under way to the staged history.
  void RecordHistory();
  // After an undo's commit: the files the undone actions made are removed
  // again (they hold no bytes now); at opening, what a stop left of that.
  void RemoveUndoneCreations();
  void RemoveUndoneCreationsLeft();
  HistoryStep StageHistoryStep(bool undo, size_t count);

  // Stages `bytes` as the new content of a data-directory file; committed at
  // once unless batching.
  void Replace(const std::string& path, std::string bytes, const std::string* before = nullptr);

  LedgerState& st_;
  std::string programDir_;
  FileSystem& fs_;
  Feedback& feedback_;
  int busyDepth_ = 0;  // moves under way: the busy label shows while it is above 0
  Journal journal_;
  bool batching_ = false;
  bool committing_ = false;  // the sets of one commit are staged together
  std::function<std::string()> now_;  // the history is kept when set
  std::string actionName_;
  bool historyStep_ = false;  // the staged changes are an undo or redo
  std::vector<std::string> removals_;  // files an undo staged empty, to remove once committed
  std::string readOnlyDir_;  // the directory opened to read; empty when none
};

}  // namespace fin
