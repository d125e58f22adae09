#pragma once
// Money, number and date texts, and the payment reminder's list line.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ui/feedback.h"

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

// Index 1-12.
extern const std::array<std::string, 13> MonthNames;
extern const std::array<int, 13> DaysInMonth;  // February 28

// 0 when the month and day are a date, 1 when refused (after the error beep and
// the alert "An invalid date was entered."). Days below 1 are refused too;
// February 29 is accepted when the caller says the year is a leap year.
int ValidateMonthDay(int month, int day, Feedback& feedback, bool leapYear = false);

bool IsLeapYear(int year);

// The 72-character list line of a payment reminder. `reminderText` holds the
// payee (1-24), the month mask (25-36) and the source code in its last two characters.
std::string FormatReminderLine(std::string_view reminderText, int dueDay, int noticeDays, double amount,
                               std::string_view code);

}  // namespace fin
