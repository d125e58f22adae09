#pragma once
// The amount of a check in figures and in words, as plain functions.

#include <string>

namespace fin {

// The words of an amount: the millions line (empty below one million, else
// the millions word followed by " MILLION ") and the main line, which ends in
// "AND " + the two cents digits + "/100" ("ZERO AND xx/100" below one dollar).
struct AmountWordsText {
  std::string millions;
  std::string words;
};

// The amount taken as its money text shows it (two decimals, clamped at
// 9999999.99): whole dollars and cents 0-99. A negative amount counts by its
// size, as no check is written for less than nothing.
struct WholeAndCents {
  long long whole = 0;
  int cents = 0;
};
WholeAndCents SplitAmount(double amount);

// The figure text: the whole dollars, a point and two cents digits, with a
// leading blank ("1234.56" reads " 1234.56"); "0.00" for nothing.
std::string FigureText(double amount);

AmountWordsText AmountInWords(double amount);

}  // namespace fin
