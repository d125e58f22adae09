#include "graphs/graph_parameters.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "base/money.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "ui/form.h"
#include "ui/ui.h"

namespace fin {

namespace {

constexpr size_t kValueWidth = 11;

// A value as typed numbers are: no leading blank, no trailing zeros.
std::string PlainNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", std::clamp(v, -1e12, 1e12));
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

// The nearest whole number of an entry; 0 when it is too large to be anything sensible.
int NearestInt(std::string_view entry) {
  double v = std::nearbyint(ParseNumber(entry));
  return std::fabs(v) < 1e6 ? static_cast<int>(v) : 0;
}

}  // namespace

std::vector<std::string> GraphParameterValues(const GraphParameters& p) {
  return {Pad(std::to_string(p.StartingMonth), 2),
          Pad(std::to_string(p.EndingMonth), 2),
          Pad(PlainNumber(p.MaximumValue), kValueWidth),
          Pad(PlainNumber(p.MinimumValue), kValueWidth),
          Pad(p.Scaling, 1),
          NumberText(static_cast<long long>(p.MaximumBars))};
}

void GraphParametersDialog(Ui& ui, GraphParameters& p) {
  std::vector<std::string> labels = {"Starting Month :", "Ending Month :", "Maximum Value :",
                                     "Minimum Value :",  "Scaling A/M :",  "Maximum Bars :"};
  std::vector<std::string> values = GraphParameterValues(p);
  for (;;) {
    std::string key;
    RunForm(ui, labels, values, key, kGraphParametersForm, NumberRows({1, 2, 3, 4, 6}));  // all but the scaling
    if (key != keys::F(9) || ui.MenuKeyPressed != MenuExit::None) return;
    // Nothing is kept until every entry is right, so that leaving the form
    // after a refusal never leaves months or a scale that cannot be drawn.
    GraphParameters entered = p;
    entered.MaximumBars = NearestInt(values[5]);
    entered.Scaling = Upper(Trim(values[4]).substr(0, 1));
    entered.StartingMonth = NearestInt(values[0]);
    entered.EndingMonth = NearestInt(values[1]);
    if (entered.StartingMonth < 1 || entered.StartingMonth > 12 || entered.EndingMonth < 1 ||
        entered.EndingMonth > 12 || entered.StartingMonth >= entered.EndingMonth) {
      ui.ErrorBeep();
      continue;
    }
    entered.MaximumValue = ParseNumber(values[2]);
    entered.MinimumValue = ParseNumber(values[3]);
    if (!(entered.MaximumValue > entered.MinimumValue)) continue;
    p = entered;
    return;
  }
}

}  // namespace fin
