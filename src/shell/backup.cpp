/*
 * Copies the open data file to another directory. Pending changes are saved first. The form is
 * asked again until it names a ready drive and a directory other than the data directory. After
 * confirmation the target is remembered, and the copy runs under the target's directory lock, with
 * each copy step retried through App::Retry.
 */
#include "shell/backup.h"

#include <vector>

#include "base/text.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "shell/app.h"
#include "shell/data_files.h"
#include "shell/transfer.h"
#include "store/data_copy.h"
#include "store/data_path.h"
#include "store/directory_lock.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace fin {

void BackupDataFile(App& app) {
  LedgerState& st = app.st;
  app.SaveChanged();
  // A remembered target longer than the field starts blank rather than cut.
  std::string typed = st.BackupTarget.size() <= static_cast<size_t>(kPathFieldWidth)
                          ? Pad(st.BackupTarget, kPathFieldWidth)
                          : std::string(kPathFieldWidth, ' ');
  std::string target, path;
  for (;;) {
    std::vector<std::string> labels{"Enter Target file :"};
    std::vector<std::string> values{typed};
    std::string key;
    RunForm(app.ui, labels, values, key, kBackupForm);
    // Esc or a menu key leaves before anything is stored or copied.
    if (key == keys::kEsc || app.ui.MenuKeyPressed != MenuExit::None) return;
    typed = values[0];
    target = TypedTarget(typed);
    // When DriveReady is false the form is shown again with the typed text kept.
    if (!DriveReady(app, target)) continue;
    path = NormalizeDataPath(target);
    if (path.empty()) {
      app.ui.Alert("Please enter the directory to copy the data file to.", kMessageForm);
      continue;
    }
    if (SameDirectory(path, st.DataPath)) {
      app.ui.Alert("A data file cannot be backed up into its own directory.", kMessageForm);
      continue;
    }
    break;
  }
  std::vector<std::string> message{"You are about to copy '" + PathForMessage(st.DataPath, 48) + "'",
                                   "to '" + PathForMessage(path, 68) + "'"};
  if (Confirm(app.ui, message, "BACKUP DATA FILE", kBackupForm) == 0) return;
  // The target is stored after confirmation but before the directory is checked, so a target that
  // turns out missing is still remembered.
  st.BackupTarget = target;
  app.Store(DataSet::Files);

  IsDataDirectory(app, path);  // offers to create a missing directory
  if (app.fs.Kind(path) != PathKind::Directory) {
    app.ui.Alert("There is no directory '" + path + "'.", kMessageForm);
    return;
  }
  DirectoryLock targetLock;
  // A target locked by another copy of the program stops the backup before any file is written.
  if (!targetLock.Acquire(path)) {
    app.ui.Alert("This data file is in use by another copy of FINORAMA.", kMessageForm);
    return;
  }
  CopyDataFiles(app.fs, app.ui, st.DataPath, path, [&app](const std::function<void()>& step) { app.Retry(step); });
  DrawMainScreen(app.ui);
  const std::string said = "The data file was copied to ";
  app.ui.ShowStatusLine(said + PathForMessage(path, 78 - said.size()) + ".");
  Pause(app.ui, 2);
}

}  // namespace fin
