// The data store's side of undo and redo: the history entry of each action,
// and the undo or redo of actions staged as one action of its own.

#include "base/error.h"
#include "store/data_store.h"
#include "store/file_names.h"
#include "store/undo_history.h"
#include "store/year_files.h"

namespace fin {

std::vector<UndoEntry> DataStore::History() {
  if (st_.DataPath.empty() || fs_.Kind(st_.DataPath) != PathKind::Directory) return {};
  return DecodeUndoHistory(LoadBytes(DataFile(kUndoFile)).value_or(std::string()));
}

void DataStore::RecordHistory() {
  std::string what = std::move(actionName_);
  actionName_.clear();
  const bool step = historyStep_;
  historyStep_ = false;
  if (!now_ || step || !journal_.HasStaged()) return;
  const std::string undoPath = DataFile(kUndoFile);
  const std::string dir = DirectoryOf(undoPath);
  std::vector<FileImages> changed;
  std::vector<bool> existed;
  for (const std::string& path : journal_.StagedPaths()) {
    const std::string name = BaseOf(path);
    // The date of the last run is not the user's data: undo leaves it.
    if (DirectoryOf(path) != dir || SameNameIgnoringCase(name, kUndoFile) || SameNameIgnoringCase(name, kLastFile))
      continue;
    std::optional<std::string> was = journal_.ReadCommitted(path);
    std::string after = journal_.Read(path).value_or(std::string());
    if (was && *was == after) continue;
    existed.push_back(was.has_value());
    changed.push_back({name, was.value_or(std::string()), std::move(after)});
  }
  if (changed.empty()) return;
  UndoEntry entry;
  entry.when = now_();
  entry.what = what.empty() ? DescribeChange(changed) : what;
  for (size_t i = 0; i < changed.size(); ++i)
    entry.files.push_back(FileChangeOf(changed[i].name, existed[i] ? std::optional<std::string>(changed[i].before)
                                                                   : std::nullopt,
                                       changed[i].after));
  std::vector<UndoEntry> entries = DecodeUndoHistory(journal_.Read(undoPath).value_or(std::string()));
  AppendUndoEntry(entries, std::move(entry));
  journal_.Stage(undoPath, EncodeUndoHistory(entries));
}

DataStore::HistoryStep DataStore::StageHistoryStep(bool undo, size_t count) {
  // What is pending goes first, as the action it belongs to.
  CommitAction();
  const std::string verb = undo ? "undo" : "redo";
  const std::string undoPath = DataFile(kUndoFile);
  std::vector<UndoEntry> entries = DecodeUndoHistory(LoadBytes(undoPath).value_or(std::string()));
  HistoryStep result;
  std::vector<std::string> removals;
  try {
    for (size_t k = 0; k < count; ++k) {
      std::optional<size_t> at = undo ? LastDone(entries) : FirstUndone(entries);
      if (!at) {
        if (k == 0) result.message = "There is nothing to " + verb + ".";
        break;
      }
      UndoEntry& e = entries[*at];
      for (const UndoFileChange& f : e.files) {
        const std::string path = DataFile(f.name);
        std::string now = LoadBytes(path).value_or(std::string());
        bool holds = undo ? HoldsImage(now, f.afterLength, f.afterHash) : HoldsImage(now, f.beforeLength, f.beforeHash);
        if (!holds) {
          journal_.DiscardStaged();
          journal_.Forget();
          result.message = "Cannot " + verb + " \"" + e.what + "\": " + f.name + " has changed since" +
                           (undo ? "." : " it was undone.");
          result.what.clear();
          return result;
        }
        if (undo && f.createdByAction) removals.push_back(path);
        journal_.Stage(path, undo ? ApplyRanges(std::move(now), f.beforeRanges, f.beforeLength)
                                  : ApplyRanges(std::move(now), f.afterRanges, f.afterLength));
      }
      e.undone = undo;
      result.what = e.what;
    }
  } catch (...) {
    journal_.DiscardStaged();
    journal_.Forget();
    throw;
  }
  if (result.what.empty()) return result;
  journal_.Stage(undoPath, EncodeUndoHistory(entries));
  result.staged = true;
  historyStep_ = true;
  removals_ = std::move(removals);
  if (!batching_) CommitAction();
  return result;
}

void DataStore::RemoveUndoneCreations() {
  std::vector<std::string> paths = std::move(removals_);
  removals_.clear();
  if (paths.empty()) return;
  // The journal must not replay the empty images over the removal.
  journal_.Checkpoint();
  for (const std::string& path : paths)
    if (fs_.Kind(path) == PathKind::File && fs_.Read(path).value_or("x").empty()) fs_.Remove(path);
  fs_.SyncDirectory(DirectoryOf(paths.front()));
  journal_.Forget();
}

void DataStore::RemoveUndoneCreationsLeft() {
  // A stop between an undo's commit and its removals left the files empty:
  // the undone actions say which they made. Nothing has written them since,
  // or the undone actions would have been dropped from the history.
  for (const UndoEntry& e : History())
    if (e.undone)
      for (const UndoFileChange& f : e.files)
        if (f.createdByAction) removals_.push_back(DataFile(f.name));
  RemoveUndoneCreations();
}

}  // namespace fin
