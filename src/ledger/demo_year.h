#pragma once
// "finorama demo DIR": a data directory for trying the program, made through
// the program's own operations: accounts of all six types with budgets, a year
// of household transactions up to today posted month by month, a few payment
// reminders, tax-item codes, and the owner's name and address. Its year and
// months follow the given date, so opening it asks for no carrying of balances
// and starts no new year.

#include <ostream>
#include <string>
#include <vector>

namespace fin {

// Creates the demo year in `dir` (created when missing) as of the given date.
// Throws AppError when the directory already holds data or a file fails.
void CreateDemoYear(const std::string& dir, int year, int month, int day);

// `args`: the target directory. Uses the system date. Returns 0 when done, 1
// when the data could not be written (or the directory holds data already), 2
// for a wrong command line.
int RunDemoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fin
