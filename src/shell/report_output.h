#pragma once
// "Print..." and "Send to file...": the report buffer in pages, to the printer
// or to a .PRN file in the current directory.

#include <string>
#include <string_view>

namespace fin {

class App;

// The .PRN name for what the user typed (blanks trimmed), or empty when it
// cannot name a file of the current directory: nothing typed, a path
// separator, or characters a file name cannot hold.
std::string ReportFileName(std::string_view typed);

// File item 11 ("Print...") or 12 ("Send to file...").
void OutputReport(App& app, int item);

}  // namespace fin
