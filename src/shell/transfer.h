#pragma once
// Moving the calendar on: carrying the year-to-date balances into each month
// that begins, starting a new year in a new data directory, and the "Transfer
// month/year..." command that does either for two dates the user gives.

#include <string>

namespace fin {

class App;

// Rolls the data forward from the date `from` to the date `to` (both
// MM-DD-YYYY). Within a year, asks month by month whether to carry the
// balances over and carries them, asking again before a carry into a month
// that already holds transactions; across years, asks whether this is a new
// year and starts it in a target directory, `to` becoming the first of
// January of the new year and the data directory the target. Before its
// first change it makes a safety copy of the directory it changes and says
// where. Returns true when the user declined a step (carries already made
// stay made).
bool RollForward(App& app, const std::string& from, std::string& to);

// File item "Transfer month/year...". A date that would go back (before the
// month transferred from, or before today's month) is refused.
void TransferDialog(App& app);

// The path a target field names, as data directory paths are read; a drive
// letter typed in lower case is kept in upper case ("a:" as "A:").
std::string TypedTarget(const std::string& typed);

// A path as a message shows it: itself, or its last `width` characters after
// "..." when it is longer, so that a message window fits on the screen.
std::string PathForMessage(const std::string& path, size_t width);

}  // namespace fin
