#pragma once
// The bar-graph parameters: which months the month-based graphs show, manual
// or automatic scaling and how many bars stand at each position. Set at start,
// changed only by their dialog, not saved between runs.

#include <string>
#include <vector>

namespace fin {

class Ui;

struct GraphParameters {
  int StartingMonth = 1;
  int EndingMonth = 12;
  double MaximumValue = 1;
  double MinimumValue = 0;
  std::string Scaling = "A";  // "A" automatic, "M" manual
  int MaximumBars = 3;
};

// The form's six entries as they are shown for the parameters.
std::vector<std::string> GraphParameterValues(const GraphParameters& p);

// "Parameters" (form 28). Esc keeps the parameters; months out of 1-12 or not
// in order beep and show the form again, as does a maximum not above the minimum.
void GraphParametersDialog(Ui& ui, GraphParameters& p);

}  // namespace fin
