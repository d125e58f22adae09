#pragma once
// Data directory paths as the user types them. A path is a path of this
// system; backslashes count as separators, and a path in the old form with a
// drive letter ("C:\FINDATA") is resolved through the drive map, an
// environment variable per letter (FINORAMA_DRIVE_C=/home/me/dos-c).

#include <string>
#include <string_view>

namespace fin {

// The path as the user gave it, tidied: blanks trimmed, a letter alone made a
// drive ("c" is "C:"), the drive letter upper-cased, a trailing separator
// removed (but not the root "/"). Otherwise letter case and backslashes are
// kept. This is the form the data-file list keeps, translated at each opening.
std::string GivenDataPath(std::string_view typed);

// Trims blanks, turns backslashes into '/', removes a trailing separator (but
// keeps the root "/"), resolves a drive letter, and makes a relative path
// absolute (FromUserHome). Letter case is kept. An unmapped drive letter gives
// the empty text, as does an empty path: it names no data directory.
std::string NormalizeDataPath(std::string_view typed);

// A path read from the data-file list. A relative one ("DATA", "years\2026"),
// as an older program directory may hold, was written there to mean a
// directory of the program directory (`programDir`, absolute) and is made
// that full path; a drive letter, "~" and an absolute path are returned
// tidied, to be resolved as typed paths are.
std::string ListedDataPath(std::string_view listed, const std::string& programDir);

// Whether a path names a drive letter ("C:", "c:\DATA"), so that it is kept in
// that form and follows the drive map.
bool NamesDrive(std::string_view typed);

// A relative path ("mydata", "~/mydata", "~") as one under the user's home
// directory ($HOME), so the user's data never lands where the program happens
// to run; an absolute or empty path, or no $HOME, leaves it as it is.
std::string FromUserHome(const std::string& path);

// The drive map's directory for a letter, or empty when the letter is unmapped.
std::string DriveDirectory(char letter);

// The upper-case drive letter of a typed path whose letter the drive map does
// not know; 0 when the path names no drive or a mapped one.
char UnmappedDrive(std::string_view typed);

// The setting that maps a drive letter: "FINORAMA_DRIVE_" and the letter.
std::string DriveSetting(char letter);

}  // namespace fin
