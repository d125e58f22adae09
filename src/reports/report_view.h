#pragma once
// Puts a report's computed lines into the report buffer under its kind and
// shows them: the one place where a producer's lines meet the screen.

#include <string>
#include <vector>

namespace fin {

class Ui;

// StartReport (kind), lines 1..n of the buffer (each cut or padded to 78
// characters, at most 385 lines), the line count, and the view redrawn.
void ShowReportLines(Ui& ui, int kind, const std::vector<std::string>& lines);

}  // namespace fin
