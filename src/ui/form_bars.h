#pragma once
// What a form number brings: its button bar, the status-line hint shown with
// it, and the button selected at first.

#include <string>
#include <vector>

namespace fin {

class Ui;

// The button bar before "  <Help>"; empty for forms without buttons.
std::string ButtonBar(int formNumber, int editingExisting);
// The hint for the status line when the bar is built; empty leaves the status line alone.
// `values` are the form's current values (the group amounts form totals them).
std::string FormStatusHint(Ui& ui, int formNumber, const std::vector<std::string>& labels,
                           const std::vector<std::string>& values);
// The button selected when the form opens (1, or 2 for the search form).
int FirstSelectedButton(int formNumber);

}  // namespace fin
