#pragma once
// Data directories: testing a path for data, selecting an existing data
// directory, creating a new one with its starting accounts, and the owner's
// name and address.

#include <string>
#include <string_view>

namespace fin {

class App;

// Width of every path field (select, create, backup target, new-year target).
constexpr int kPathFieldWidth = 44;

// 1 when the directory `path` holds data (its "LAST.DAT" holds a date), else 0.
// The path is normalised in place (blanks trimmed, trailing separator removed,
// a drive letter resolved; letter case kept). A directory that does not exist
// is offered for creation, parents included; an empty path names nothing, nor
// does a drive letter that stands for no directory here (told as DriveReady
// tells it). Looking never creates "LAST.DAT".
int IsDataDirectory(App& app, std::string& path);

// False when the typed path begins with a drive letter that the drive map
// does not know: a drive without a disk, told as such with the setting that
// maps it.
bool DriveReady(App& app, std::string_view typed);

void SelectDataFile(App& app);
void CreateDataFile(App& app);
void NameAndAddressDialog(App& app);

}  // namespace fin
