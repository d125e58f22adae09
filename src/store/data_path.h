#pragma once
// Data directory paths as the user types them. A path is a path of this
// system; backslashes count as separators, and a path in the old form with a
// drive letter ("C:\FINDATA") is resolved through the drive map, an
// environment variable per letter (FINORAMA_DRIVE_C=/home/me/dos-c).

#include <string>
#include <string_view>

namespace fin {

// Trims blanks, turns backslashes into '/', removes a trailing separator (but
// keeps the root "/"), resolves a drive letter, and makes a relative path
// absolute (FromUserHome). Letter case is kept. An unmapped drive gives a path
// that does not exist. An empty text stays empty: it names no data directory.
std::string NormalizeDataPath(std::string_view typed);

// A relative path ("mydata", "~/mydata", "~") as one under the user's home
// directory ($HOME), so the user's data never lands where the program happens
// to run; an absolute or empty path, or no $HOME, leaves it as it is.
std::string FromUserHome(const std::string& path);

// The drive map's directory for a letter, or empty when the letter is unmapped.
std::string DriveDirectory(char letter);

}  // namespace fin
