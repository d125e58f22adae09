#pragma once
// The pop-up calculator (Ctrl+P from any field, or the Options menu): an
// expression line worked out strictly from left to right, the result rounded
// to cents and left in the line to build on.

#include <optional>
#include <string>
#include <string_view>

namespace fin {

class Ui;

constexpr int kCalculatorLine = 34;

// The value of an expression of numbers and the operators + - * /, taken from
// left to right without precedence; any other character is ignored. An
// expression that divides by zero has no value.
std::optional<double> EvaluateExpression(std::string_view expression);

constexpr const char kNoResultMessage[] = "A division by zero has no result.";

// A money text ("      12.50") written as a plain number: "12.5", "100",
// ".3", "-.25", and "0" for zero.
std::string PlainNumber(std::string_view moneyText);

// The calculator's result for a value: rounded to cents and limited to
// 9999999.99 (the money text), then written as a plain number.
std::string CalculatorResult(double value);

// Opens the calculator at 0 and returns when the user presses Esc or a menu key.
void ShowCalculator(Ui& ui);

}  // namespace fin
