#pragma once
// Money and number texts: the 11-character money text, the report column's
// money text, and the readers of numbers typed or stored as text.

#include <optional>
#include <string>
#include <string_view>

namespace fin {

constexpr int kMoneyWidth = 11;
constexpr double kMoneyLimit = 9999999.99;

// The 11-character money text: right-justified, two decimals, clamped to
// +-9999999.99. A value that is not a number shows as 0.00.
std::string FormatMoney(double amount);

// A report column's money text: FormatMoney, or kMoneyOverflow when the amount
// is beyond what 11 characters can show, so that a total too large for its
// column is never shown as a wrong figure or run into the next column.
std::string MoneyColumn(double amount);
inline constexpr char kMoneyOverflow[] = " **********";

// The value of the number written in a text; blanks, tabs and line feeds
// anywhere are skipped, and so are thousands commas between digits of the
// whole part ("1,234.56" is 1234.56); reading stops at the first character
// that cannot go on with the number; 0 when the text holds no number.
double ParseNumber(std::string_view text);

// The value of a number field's text, or nothing when the text is not a
// number: blanks around it, an optional sign, digits with thousands commas
// only between groups of three ("1,234.56"), at most one decimal point. A
// blank text is 0. Letters, a second point, a sign or a blank inside the
// number make it no number, never its leading digits.
std::optional<double> ParseFieldNumber(std::string_view text);

// Decimal text with a leading blank for zero and positive values, "-" for negative.
std::string NumberText(long long value);
std::string NumberText(double wholeValue);

}  // namespace fin
