#pragma once
// The heading line of the main list (row 2) by report kind, and the start of
// a report: the one place where the buffer is emptied for a new kind.

#include <string>
#include <vector>

#include "model/report_kind.h"

namespace fin {

class Ui;

// The heading text of a kind for the open month (1-12); empty for unknown kinds.
std::string ReportHeading(ReportKindNumber kind, int workingMonth);

// The report's name as a printout's page header gives it ("Account Balances");
// empty for the banner and unknown kinds.
std::string ReportTitle(ReportKindNumber kind);

// Row 2 in the main colours: a blank, the heading of the kind, blanks to column 80.
void DrawListHeading(Ui& ui, ReportKindNumber kind);

// Starts a report of a kind: a new kind empties the buffer and goes to its top;
// the view is redrawn, the line count set to 1, a short click sounds and the
// heading is drawn.
void StartReport(Ui& ui, ReportKindNumber kind);

// Puts a producer's computed lines into the buffer under its kind and shows
// them: StartReport (kind), lines 1..n (each cut or padded to 78 characters, at
// most 385 lines), the line count, and the view redrawn.
void ShowReportLines(Ui& ui, ReportKindNumber kind, const std::vector<std::string>& lines);

}  // namespace fin
