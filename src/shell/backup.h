#pragma once
// "Backup data file...": every ".DAT" file of the open data directory copied
// into a target directory the user names; the target is remembered in the
// data-file list and offered the next time.

namespace fin {

class App;

void BackupDataFile(App& app);

}  // namespace fin
