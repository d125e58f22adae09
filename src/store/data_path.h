#pragma once
// Data directory paths as the user types them. A path is a path of this
// system; backslashes count as separators, and a path in the old form with a
// drive letter ("C:\FINDATA") is resolved through the drive map, an
// environment variable per letter (FINORAMA_DRIVE_C=/home/me/dos-c).

#include <string>
#include <string_view>

namespace fin {

// Trims blanks, turns backslashes into '/', removes a trailing separator (but
// keeps the root "/"), and resolves a drive letter. Letter case is kept. An
// unmapped drive gives a path that does not exist. An empty text stays empty:
// it names no data directory.
std::string NormalizeDataPath(std::string_view typed);

// The drive map's directory for a letter, or empty when the letter is unmapped.
std::string DriveDirectory(char letter);

}  // namespace fin
