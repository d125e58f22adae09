#pragma once
// The accumulation schedule (report kind 12): how an initial sum and a yearly
// investment grow at a fixed annual rate, year by year.

#include <string>
#include <vector>

namespace fin {

class Ui;

// The four texts of the form, kept from one use to the next while the program
// runs (they are not stored): initial value (11), annual interest rate in
// percent (5), number of years (3), annual investment (11).
struct AccumulationInputs {
  std::string InitialValue;
  std::string InterestRate;
  std::string Years;
  std::string AnnualInvestment;
};

// The report list holds 385 lines: the initial line and one per year.
constexpr int kMaxAccumulationYears = 384;

// The schedule's lines: the initial value, then for each year k = 1..years the
// initial deposit's value V(1+r)^k, the deposits' value (each deposit made at
// the end of a year) and their total. `ratePercent` is the annual rate in
// percent. Years of 0 or fewer give the first line only.
std::vector<std::string> AccumulationLines(double initialValue, double ratePercent, int years,
                                           double annualInvestment);

// The number of years typed, to the nearest whole number (halves to even);
// false when it is more than the list holds.
bool AccumulationYears(const std::string& text, int& years);

// The Reports menu command: the form with the last values, then the schedule
// in the main list. Esc or a menu key ends it with nothing shown.
void ComputeAccumulation(Ui& ui, AccumulationInputs& inputs);

}  // namespace fin
