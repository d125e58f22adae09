/*
 * Connects the ledger tables in LedgerState to their files. Data-directory writes go through
 * Replace into the journal, and reads go through LoadBytes, which asks the same journal, so staged
 * bytes are seen before they reach the disk. Program-directory files (settings and the data-file
 * list) are read and written directly. ReadDataSet and StoreDataSet hand each set to its decoder
 * or encoder, and CommitAction stages every flagged set, adds the history entry and commits them
 * together. batching_ and committing_ decide whether a Replace commits at once, and nested
 * BusyLabel scopes share busyDepth_.
 */
#include "store/data_store.h"

#include <filesystem>
#include <optional>

#include "base/dates.h"
#include "base/error.h"
#include "base/feedback.h"
#include "base/scope_guard.h"
#include "base/text.h"
#include "store/account_file.h"
#include "store/atomic_store.h"
#include "store/data_path.h"
#include "store/file_names.h"
#include "store/reminder_file.h"
#include "store/settings_files.h"
#include "store/transaction_file.h"
#include "store/year_files.h"

namespace fin {

namespace {

// Shows the busy label while a data set or a file moves, and takes it away
// however the move ends; within another move it leaves the label to that one.
class BusyLabel {
 public:
  // Only the outermost label shows: depth 0 to 1 shows it, and a nested one going from 1 to 2
  // leaves it alone.
  BusyLabel(Feedback& feedback, int& depth) : feedback_(feedback), depth_(depth) {
    if (depth_++ == 0) feedback_.ShowBusyLabel(1);
  }
  // Runs during exception unwinding too, so a failed read never leaves the label showing.
  ~BusyLabel() {
    if (--depth_ == 0) feedback_.ShowBusyLabel(0);
  }
  BusyLabel(const BusyLabel&) = delete;
  BusyLabel& operator=(const BusyLabel&) = delete;

 private:
  Feedback& feedback_;
  // Refers to the store's busyDepth_, so a LoadBytes inside ReadDataSet finds depth 1 already.
  int& depth_;
};

}  // namespace

// The state, file system and feedback are held by reference and must outlive the store.
DataStore::DataStore(LedgerState& st, std::string programDir, FileSystem& fs, Feedback& feedback)
    : st_(st), programDir_(std::move(programDir)), fs_(fs), feedback_(feedback), journal_(fs) {}

// Turning batching off commits nothing itself; it only drops the cached reads.
void DataStore::SetBatching(bool on) {
  batching_ = on;
  journal_.SetCaching(on);
  if (!on) journal_.Forget();
}

void DataStore::Replace(const std::string& path, std::string bytes, const std::string* before) {
  // Another directory (one being created, say) is no concern of the one opened to read.
  if (!readOnlyDir_.empty() && DirectoryOf(path) == readOnlyDir_)
    throw AppError(err::kPermissionDenied, "The data directory " + DirectoryOf(path) +
                                               " is read-only: the change cannot be saved.");
  // The refusal above comes before staging, so a read-only directory never gets anything staged.
  journal_.Stage(path, std::move(bytes), before);
  // committing_ keeps each StoreDataSet inside CommitAction from committing alone, so all flagged
  // sets go into one commit.
  if (!batching_ && !committing_) {
    // Alone, a store is durable when it returns, and leaves no journal behind.
    journal_.Commit();
    journal_.Checkpoint();
  }
}

bool DataStore::HasUnsavedChanges() const {
  return st_.LedgerChanged || st_.ClearingChanged || st_.MailingChanged || st_.RemindersChanged ||
         st_.GroupsChanged || st_.LoansChanged || journal_.HasStaged() || journal_.HasUnsaved();
}

// Unlike HasUnsavedChanges it leaves out HasUnsaved, so an earlier failed commit does not make the
// next action look changed.
bool DataStore::HasActionChanges() const {
  return st_.LedgerChanged || st_.ClearingChanged || st_.MailingChanged || st_.RemindersChanged ||
         st_.GroupsChanged || st_.LoansChanged || journal_.HasStaged();
}

bool DataStore::DiscardAction() {
  // Taken before the flags are cleared, which would otherwise make it always false.
  bool changed = HasActionChanges();
  journal_.DiscardStaged();
  journal_.Forget();
  removals_.clear();
  actionName_.clear();
  historyStep_ = false;
  st_.LedgerChanged = st_.ClearingChanged = st_.MailingChanged = st_.RemindersChanged = st_.GroupsChanged =
      st_.LoansChanged = false;
  return changed;
}

// Clears the same state as DiscardAction but drops through DiscardAll rather than DiscardStaged.
void DataStore::DiscardUnsaved() {
  journal_.DiscardAll();
  journal_.Forget();
  removals_.clear();
  actionName_.clear();
  historyStep_ = false;
  st_.LedgerChanged = st_.ClearingChanged = st_.MailingChanged = st_.RemindersChanged = st_.GroupsChanged =
      st_.LoansChanged = false;
}

void DataStore::OpenToRead(bool readOnly) {
  // Recorded against the path open now; ReadOnly compares it with the current DataPath, so opening
  // another directory ends the refusal.
  readOnlyDir_ = readOnly ? st_.DataPath : std::string();
  journal_.Forget();
  // Read-only: reads are served from the images ReadThrough builds from the directory and its
  // journal. Writable: an empty map.
  journal_.ReadThroughImages(readOnly ? Journal::ReadThrough(fs_, st_.DataPath) : std::map<std::string, std::string>{});
}

int DataStore::RecoverJournal() {
  // Cached reads are dropped first so that none from before the replay is served afterwards.
  journal_.Forget();
  int replayed = Journal::Recover(fs_, st_.DataPath);
  // Leftover removals are finished only when the data path is a directory.
  if (fs_.Kind(st_.DataPath) == PathKind::Directory) RemoveUndoneCreationsLeft();
  return replayed;
}

std::string DataStore::ProgramFile(std::string_view name) {
  // The directory is checked before the name is resolved in it.
  CheckDirectory(fs_, programDir_, "program directory");
  return ResolveFile(fs_, programDir_, name);
}

std::string DataStore::DataFile(std::string_view name) {
  CheckDirectory(fs_, st_.DataPath, "data directory");
  return ResolveFile(fs_, st_.DataPath, name);
}

std::string DataStore::MonthFile(int month, std::string_view suffix) { return DataFile(MonthFileName(month, suffix)); }

std::optional<std::string> DataStore::LoadBytes(const std::string& path) {
  BusyLabel busy(feedback_, busyDepth_);
  // Through the journal, so staged changes are visible; in batch mode a cached read may answer.
  return journal_.Read(path);
}

RecordImage DataStore::LoadRecordFile(const std::string& path, size_t recordLength) {
  // A missing file gives an empty image.
  return RecordImage(LoadBytes(path).value_or(std::string()), recordLength);
}

void DataStore::StoreRecordFile(const std::string& path, const RecordImage& before, const RecordImage& after) {
  // Equal bytes stage nothing, so storing an unchanged file neither commits nor hits the read-only
  // refusal.
  if (after.Bytes() != before.Bytes()) Replace(path, after.Bytes(), &before.Bytes());
}

std::string DataStore::LoadText(const std::string& path) {
  // Reads the disk directly, not the journal; unlike a data file, a missing file here is an error.
  auto text = fs_.Read(path);
  if (!text) throw AppError(err::kFileNotFound, "The file " + path + " was not found.");
  return *text;
}

template <class Decode>
void DataStore::ReadRecords(std::string_view file, size_t recordLength, Decode decode) {
  RecordImage image = LoadRecordFile(DataFile(file), recordLength);
  FileProblems problems;
  // The decoder reads all it can and collects its damage; it is reported only afterwards, so the
  // tables keep what was decoded.
  decode(image, problems);
  problems.ThrowIfAny();
}

template <class Encode>
void DataStore::StoreRecords(std::string_view file, size_t recordLength, Encode encode) {
  std::string path = DataFile(file);
  // The new image starts as a copy of the old bytes, so records the encoder does not write stay as
  // they were.
  RecordImage before = LoadRecordFile(path, recordLength);
  RecordImage after = before;
  encode(after);
  StoreRecordFile(path, before, after);
}

void DataStore::ReadDataSet(DataSet set, std::string_view parameter) {
  BusyLabel busy(feedback_, busyDepth_);
  if (set == DataSet::Settings) {
    ReadSettings();
  } else if (set == DataSet::Files) {
    ReadFileList();
  } else if (set == DataSet::Person) {
    // DecodePerson gets no problems list, so this read never reports damage.
    ReadRecords(kPersonFile, kPersonRecord, [&](const RecordImage& im, FileProblems&) { DecodePerson(im, st_); });
  } else if (set == DataSet::Group) {
    ReadRecords(kGroupFile, kGroupRecord, [&](const RecordImage& im, FileProblems& p) { DecodeGroups(im, st_, p); });
  } else if (set == DataSet::Loans) {
    ReadRecords(kLoansFile, kLoanRecord, [&](const RecordImage& im, FileProblems& p) { DecodeLoans(im, st_, p); });
  } else if (set == DataSet::Mlist) {
    ReadRecords(kMailingFile, kMailingRecord,
                [&](const RecordImage& im, FileProblems& p) { DecodeMailingList(im, st_, p); });
  } else if (set == DataSet::Taxid) {
    ReadRecords(kTaxIdFile, kTaxIdRecord, [&](const RecordImage& im, FileProblems& p) { DecodeTaxId(im, st_, p); });
  } else if (set == DataSet::Accounts) {
    ReadAccounts();
  } else if (set == DataSet::Trn) {
    ReadTransactions();
  } else if (set == DataSet::Budgets) {
    ReadBudgets(parameter);
  } else if (set == DataSet::Remind) {
    ReadReminders();
  } else if (set == DataSet::Recon) {
    ReadClearing(parameter);
  }
}

void DataStore::StoreDataSet(DataSet set, std::string_view parameter) {
  BusyLabel busy(feedback_, busyDepth_);
  if (set == DataSet::Settings) {
    StoreSettings();
  } else if (set == DataSet::Files) {
    StoreFileList();
  } else if (set == DataSet::Person) {
    StoreRecords(kPersonFile, kPersonRecord, [&](RecordImage& im) { EncodePerson(st_, im); });
  } else if (set == DataSet::Group) {
    StoreRecords(kGroupFile, kGroupRecord, [&](RecordImage& im) { EncodeGroups(st_, im); });
  } else if (set == DataSet::Loans) {
    StoreRecords(kLoansFile, kLoanRecord, [&](RecordImage& im) { EncodeLoans(st_, im); });
  } else if (set == DataSet::Mlist) {
    StoreRecords(kMailingFile, kMailingRecord, [&](RecordImage& im) { EncodeMailingList(st_, im); });
  } else if (set == DataSet::Taxid) {
    StoreRecords(kTaxIdFile, kTaxIdRecord, [&](RecordImage& im) { EncodeTaxId(st_, im); });
  } else if (set == DataSet::Remind) {
    StoreRecords(kReminderFile, kReminderRecord, [&](RecordImage& im) { EncodeReminders(st_, im); });
  } else if (set == DataSet::Accounts) {
    // Accounts and transactions go to the working month's files, from the open tables.
    StoreAccountsFrom(st_.WorkingMonth, st_);
  } else if (set == DataSet::Trn) {
    StoreTransactionsFrom(st_.WorkingMonth, st_);
  } else if (set == DataSet::Budgets) {
    StoreBudgets(parameter);
  } else if (set == DataSet::Recon) {
    StoreClearing(parameter);
  }
}

void DataStore::ReadSettings() {
  FileProblems problems;
  // A missing settings file throws from LoadText before anything is decoded.
  DecodeSettings(LoadText(ProgramFile(kSettingsFile)), st_.settings, problems);
  problems.ThrowIfAny();
}

// Written straight to disk, outside the journal and the read-only check.
void DataStore::StoreSettings() { WriteFileAtomically(fs_, ProgramFile(kSettingsFile), EncodeSettings(st_.settings)); }

void DataStore::ReadFileList() {
  FileProblems problems;
  DecodeFileList(LoadText(ProgramFile(kFileListFile)), st_.DataPath, st_.BackupTarget, problems);
  // A relative path was written by an older program directory to mean one of
  // its own directories; the rest is translated when the directory is opened.
  std::error_code ec;
  // A relative program directory "fin", run from "/home/me", becomes "/home/me/fin"; if that
  // fails, the name as given is used.
  const std::filesystem::path programDir = std::filesystem::absolute(programDir_, ec);
  st_.DataPath = ListedDataPath(st_.DataPath, ec ? programDir_ : programDir.lexically_normal().string());
  // The translated path becomes the given one too, so a drive letter read from the list stays a
  // drive letter.
  st_.DataPathGiven = st_.DataPath;
  // The paths are set before any damage is reported, so a damaged list still leaves what could be
  // read.
  problems.ThrowIfAny();
}

void DataStore::StoreFileList() {
  // A drive letter as given while it still names the directory open, so that
  // it keeps following the drive map; any other path in full, so that it
  // means the same directory whichever directory reads the list.
  const std::string& listed = NamesDrive(st_.DataPathGiven) && NormalizeDataPath(st_.DataPathGiven) == st_.DataPath
                                  ? st_.DataPathGiven
                                  : st_.DataPath;
  WriteFileAtomically(fs_, ProgramFile(kFileListFile), EncodeFileList(listed, st_.BackupTarget));
}

void DataStore::ReadReminders() {
  std::string path = DataFile(kReminderFile);
  std::string bytes = LoadBytes(path).value_or(std::string());
  ReminderLayout layout = DetectReminderLayout(bytes);
  FileProblems problems;
  DecodeReminders(bytes, layout, st_.CurrentMonth, st_, problems);
  // Damage is reported before the rewrite, so a damaged older file is never replaced.
  problems.ThrowIfAny();
  if (layout == ReminderLayout::Older && !ReadOnly()) {
    // (A read-only directory keeps its older file; it is read the same way each time.)
    // Replace the older file by a fresh one in the current layout; none of its
    // 40-byte records may linger after the new ones.
    RecordImage fresh(std::string(), kReminderRecord);
    EncodeReminders(st_, fresh);
    Replace(path, fresh.Bytes());
  }
}

std::string DataStore::ReadLastDate() { return LoadRecordFile(DataFile(kLastFile), kLastRecord).Get(1); }

void DataStore::StoreLastDate(std::string_view date) {
  std::string path = DataFile(kLastFile);
  RecordImage before = LoadRecordFile(path, kLastRecord);
  RecordImage after = before;
  // Padded to the record length, so the whole record is written; an unchanged date writes nothing.
  after.Put(1, Pad(date, kLastRecord));
  StoreRecordFile(path, before, after);
}

void DataStore::StoreAccountsFrom(int month, const LedgerState& from) {
  // Any month and any state can be written, not just the open ones.
  StoreRecords(MonthFileName(month, kAccountSuffix), kMonthRecord, [&](RecordImage& im) { EncodeAccounts(from, im); });
}

void DataStore::StoreTransactionsFrom(int month, const LedgerState& from) {
  StoreRecords(MonthFileName(month, kTransactionSuffix), kMonthRecord,
               [&](RecordImage& im) { EncodeTransactions(from, im); });
}

void DataStore::LoadMonthData() {
  if (st_.DataOpen != 1) return;
  // MonthNames is indexed by WorkingMonth directly.
  feedback_.ShowStatusLine("Reading " + MonthNames[static_cast<size_t>(st_.WorkingMonth)] + " data . . .");
  // Every set is read even when one fails, so that no table keeps another
  // month's contents; the first failure is reported afterwards.
  std::optional<AppError> first;
  for (DataSet set : {DataSet::Accounts, DataSet::Trn, DataSet::Group, DataSet::Loans}) {
    try {
      ReadDataSet(set);
    } catch (const AppError& e) {
      if (!first) first = e;
    }
  }
  // Only the first failure is thrown again; later ones are dropped.
  if (first) throw *first;
}

void DataStore::SaveChangedData() {
  if (st_.DataOpen == 1)
    feedback_.ShowStatusLine("Saving " + MonthNames[static_cast<size_t>(st_.WorkingMonth)] + " data . . .");
  CommitAction();
}

void DataStore::CommitAction() {
  if (st_.DataOpen != 1) {
    // Changes staged before the directory counted as closed still go to it.
    actionName_.clear();
    historyStep_ = false;
    // Flagged sets are not stored here and their flags stay set.
    if (journal_.HasStaged() || journal_.HasUnsaved()) journal_.Commit();
    return;
  }
  committing_ = true;
  // Clears committing_ even when a store or the commit throws.
  ScopeGuard done([&] { committing_ = false; });
  // Each flag is cleared once its data set is staged; should the commit fail,
  // the staged sets stay in memory, unsaved, and the next commit takes them.
  if (st_.LedgerChanged) {
    StoreDataSet(DataSet::Accounts);
    // Accounts and transactions are staged before the clearing, so the transactions read back
    // below include them.
    StoreDataSet(DataSet::Trn);
    st_.LedgerChanged = false;
  }
  if (st_.ClearingChanged) {
    StoreDataSet(DataSet::Recon, st_.ClearingCode);
    st_.ClearingChanged = false;
    // The table is read back from the staged files after the clearing is stored, so it matches
    // what will be committed.
    ReadDataSet(DataSet::Trn);
  }
  auto store = [&](bool& flag, DataSet set) {
    if (!flag) return;
    StoreDataSet(set);
    flag = false;
  };
  store(st_.MailingChanged, DataSet::Mlist);
  store(st_.RemindersChanged, DataSet::Remind);
  store(st_.GroupsChanged, DataSet::Group);
  store(st_.LoansChanged, DataSet::Loans);
  // Staged before the commit, so the history entry goes into the same commit as the changes.
  RecordHistory();
  journal_.Commit();
  // In batch mode the journal stays until Checkpoint is called.
  if (!batching_) journal_.Checkpoint();
  journal_.Forget();
  // After the commit, so files are removed only once the emptied contents are committed.
  RemoveUndoneCreations();
}

}  // namespace fin
