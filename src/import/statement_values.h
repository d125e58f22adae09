#pragma once
// Dates and amounts as statements write them.

#include <string>
#include <string_view>

namespace fin {

// The order of a date's three numbers.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct StatementDate {
  int year = 0, month = 0, day = 0;
};

// A date of three numbers split by "/", "-", "." or "'" (blanks allowed
// inside, as some banks pad with them), or eight digits in a row (in the
// given order, years first for YearMonthDay). Two-digit years are 2000-2069
// and 1970-1999. False for anything else or a day the month does not have.
bool ParseStatementDate(std::string_view text, DateOrder order, StatementDate& date);

// An amount: digits with an optional group separator (blank, apostrophe, and
// "," or "." whichever is not the decimal mark), at most two decimals after
// `decimalMark`, a sign before or after, or parentheses for a negative
// amount, a "$" anywhere before the digits. False for anything else.
bool ParseStatementAmount(std::string_view text, char decimalMark, double& amount);

// MM-DD-YYYY.
std::string DateText(const StatementDate& date);

}  // namespace fin
