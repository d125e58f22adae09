/*
 * Reads the four accumulation inputs on a form, then fills the report buffer with a year-by-year
 * table: the initial value grown at compound interest, the sum of the yearly investments each
 * grown from its own year, and their total. The form repeats until the number of years is accepted
 * or the user leaves. The inputs are written back to AccumulationInputs so the form shows them on
 * the next call.
 */
#include "calc/accumulation.h"

#include <cmath>

#include "base/money.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "model/ledger_state.h"
#include "platform/keys.h"
#include "ui/form.h"
#include "ui/report_heading.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {

namespace {

const std::string kGap(6, ' ');

// Three money columns separated by six blanks.
std::string Columns3(double initial, double deposits, double total) {
  return FormatMoney(initial) + kGap + FormatMoney(deposits) + kGap + FormatMoney(total);
}

}  // namespace

std::vector<std::string> AccumulationLines(double initialValue, double ratePercent, int years,
                                           double annualInvestment) {
  const double r = ratePercent / 100;
  std::vector<std::string> lines;
  // The year-0 row: deposits are 0, and the initial value and the total are the same.
  lines.push_back(" Initial Value   " + std::string(7, ' ') + Columns3(initialValue, 0, initialValue));
  double deposits = 0;
  for (int k = 1; k <= years; ++k) {
    // The k-th investment has grown k - 1 years: at 10%, 100 a year gives deposits of 100 after
    // year 1 and 100 + 110 = 210 after year 2.
    deposits += annualInvestment * std::pow(1 + r, k - 1);
    // 1000 at 10% is 1210 after two years.
    double initial = initialValue * std::pow(1 + r, k);
    lines.push_back(" Value after year" + Pad(NumberText(static_cast<long long>(k)), 4) + "   " +
                    Columns3(initial, deposits, initial + deposits));
  }
  return lines;
}

bool AccumulationYears(const std::string& text, int& years) {
  // Years are rounded to the nearest whole number; a negative count becomes 0, which leaves only
  // the first row, and more than kMaxAccumulationYears is refused.
  double n = std::nearbyint(ParseNumber(text));
  if (!std::isfinite(n) || n > kMaxAccumulationYears) return false;
  years = n < 0 ? 0 : static_cast<int>(n);
  return true;
}

void ComputeAccumulation(Ui& ui, AccumulationInputs& inputs) {
  std::vector<std::string> labels = {"Initial Value :", "Annual Interest Rate (%) :", "Number of years :",
                                     "Annual Investment :"};
  std::vector<std::string> values = {Pad(inputs.InitialValue, 11), Pad(inputs.InterestRate, 5),
                                     Pad(inputs.Years, 3), Pad(inputs.AnnualInvestment, 11)};
  int years = 0;
  for (;;) {
    std::string key;
    RunForm(ui, labels, values, key, kAccumulationForm, FieldKinds(values.size(), FieldKind::Number));
    // Only F9 with no menu key goes on; any other key leaves without a report.
    if (key != keys::F(9) || ui.MenuKeyPressed != MenuExit::None) return;
    // The inputs are saved before the years are checked, so values typed in a refused form are
    // kept.
    inputs = {values[0], values[1], values[2], values[3]};
    if (AccumulationYears(values[2], years)) break;
    ui.Alert("The number of years can be at most " + std::to_string(kMaxAccumulationYears) + ".", kMessageForm);
    if (ui.MenuKeyPressed != MenuExit::None) return;
  }

  LedgerState& st = ui.state;
  StartReport(ui, kAccumulationSchedule);
  std::vector<std::string> lines =
      AccumulationLines(ParseNumber(values[0]), ParseNumber(values[1]), years, ParseNumber(values[3]));
  int n = 0;
  // Report lines are numbered from 1, each padded to kReportWidth.
  for (const std::string& line : lines) st.ReportBuffer[++n] = Pad(line, kReportWidth);
  st.ReportLineCount = n;
  ScrollMainList(ui, "");
}

}  // namespace fin
