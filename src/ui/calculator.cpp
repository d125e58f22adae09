/*
 * Runs the pop-up calculator. EvaluateExpression works out the typed line from left to right,
 * CalculatorResult passes the value through the money format, and PlainNumber strips that text to
 * a bare number. ShowCalculator runs a one-field form in a loop and puts each result back into the
 * line. F9 evaluates the line, Esc or a menu key leaves, and a division by zero raises an alert
 * instead of giving a result.
 */
#include "ui/calculator.h"

#include <vector>

#include "base/money.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "ui/form.h"
#include "ui/ui.h"

namespace fin {

namespace {

bool IsOperator(char c) { return c == '*' || c == '+' || c == '-' || c == '/'; }

}  // namespace

std::optional<double> EvaluateExpression(std::string_view expression) {
  // Operand k follows the (k-1)-th operator; digits and points only.
  std::vector<std::string> operands(1);
  std::string operators;
  // Characters that are neither digits, points nor operators are dropped, so "1 2+3" reads as the
  // operands 12 and 3.
  for (char c : expression) {
    if ((c >= '0' && c <= '9') || c == '.') {
      operands.back() += c;
    } else if (IsOperator(c)) {
      operators += c;
      operands.emplace_back();
    }
  }
  double s = ParseNumber(operands[0]);
  // Each operator takes the running value and the next operand, with no precedence: "2+3*4" gives
  // (2+3)*4 = 20.
  for (size_t k = 0; k < operators.size(); ++k) {
    double o = ParseNumber(operands[k + 1]);
    switch (operators[k]) {
      case '*': s = o * s; break;
      case '+': s = o + s; break;
      case '-': s = s - o; break;
      default:
        // A zero divisor stops evaluation at once, even if later operators follow.
        if (o == 0) return std::nullopt;
        s = s / o;
        break;
    }
  }
  return s;
}

std::string PlainNumber(std::string_view moneyText) {
  std::string t = Trim(moneyText);
  bool negative = !t.empty() && t[0] == '-';
  if (negative) t.erase(0, 1);
  size_t point = t.find('.');
  std::string whole = t.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : t.substr(point + 1);
  // Leading zeros go from the whole part and trailing zeros from the fraction, so "0012.50" gives
  // "12.5" and "-000.250" gives "-.25".
  whole.erase(0, whole.find_first_not_of('0') == std::string::npos ? whole.size() : whole.find_first_not_of('0'));
  fraction.erase(fraction.find_last_not_of('0') + 1);
  // Zero in any form, "-0.00" included, comes out as "0" without a sign.
  if (whole.empty() && fraction.empty()) return "0";
  return (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

std::string CalculatorResult(double value) { return PlainNumber(FormatMoney(value)); }

void ShowCalculator(Ui& ui) {
  std::vector<std::string> labels = {"",
                                     std::string(kCalculatorLine, '\xC4'),
                                     "        [7]  [8]  [9]  [*]",
                                     "        [4]  [5]  [6]  [/]",
                                     "        [1]  [2]  [3]  [+]",
                                     "             [0]  [.]  [-]"};
  // Only the first row gets a non-empty value, so the result line is the form's single editable
  // field; the key rows are labels.
  std::vector<std::string> values(labels.size());
  // The result is padded to kCalculatorLine, which sets the width of the editable field.
  auto show = [&](double result) { values[0] = Pad(CalculatorResult(result), kCalculatorLine); };
  show(0);
  // The line editor leaves the cursor at the field's first column: the user
  // moves behind the result to build on it.
  for (;;) {
    std::string key;
    RunForm(ui, labels, values, key, kCalculatorForm);
    if (key == keys::kEsc || ui.MenuKeyPressed != MenuExit::None) return;
    if (key != keys::F(9)) continue;
    // Leading blanks are stripped before evaluation.
    std::optional<double> s = EvaluateExpression(TrimLeft(values[0]));
    if (!s) {
      // The alert beeps; the expression stays in the line as typed, to be mended.
      ui.Alert(kNoResultMessage, kMessageForm);
      continue;
    }
    show(*s);
  }
}

}  // namespace fin
