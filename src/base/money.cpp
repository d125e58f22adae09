/*
 * Writes and reads money and number texts. FormatMoney clamps the amount, splits it into whole
 * units and rounded cents, carries 100 cents into the whole part and right-aligns the text in
 * kMoneyWidth; MoneyColumn puts the overflow text in place of amounts too large for that.
 * ParseNumber reads leniently and gives 0 when there is no number, while ParseFieldNumber reads
 * strictly and gives nothing.
 */
#include "base/money.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/text.h"

namespace fin {

std::string NumberText(long long value) {
  // A blank where the sign would be keeps positive and negative numbers the same width.
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string NumberText(double wholeValue) {
  char buf[400];
  // The sign is added separately from the digits of the absolute value; the buffer has room for
  // the digits of any finite double.
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(wholeValue));
  return (wholeValue < 0 ? "-" : " ") + std::string(buf);
}

std::string FormatMoney(double amount) {
  if (std::isnan(amount)) amount = 0;
  if (amount > kMoneyLimit) amount = kMoneyLimit;
  if (amount < -kMoneyLimit) amount = -kMoneyLimit;
  double w = std::trunc(amount);
  // The cents with their fraction: 1.5 gives w = 1, f = 50 and c = 50.
  double f = (amount - w) * 100;
  double c = std::nearbyint(f);  // exact halves to the even cent
  double g = f - std::trunc(f);
  // A positive amount held a hair below a half cent rounds up; the bound is the
  // single-precision 0.499.
  if (g > 0.49900001287460327 && g < 0.5) c = std::nearbyint(c + (amount > 0 ? 1 : amount < 0 ? -1 : 0));
  // Rounding can reach a whole unit: 0.996 gives f about 99.6 and c = 100, which becomes w = 1, c
  // = 0, shown as "1.00".
  if (c == 100) {
    w += 1;
    c = 0;
  } else if (c == -100) {
    w -= 1;
    c = 0;
  }
  long cents = std::lround(std::fabs(c));
  // Cents below ten get a leading zero: 5 becomes "05".
  std::string digits = (cents < 10 ? "0" : "") + std::to_string(cents);
  std::string t = NumberText(w) + "." + digits;
  if (w == 0 && c == 0) {
    t = "0.00";
  } else if (w == 0 && c < 0) {
    t[0] = '-';
  }
  return RightAlign(t, kMoneyWidth);
}

std::string MoneyColumn(double amount) {
  // Past this the cents would round beyond the largest text.
  if (std::fabs(amount) >= kMoneyLimit + 0.005) return kMoneyOverflow;
  return FormatMoney(amount);
}

// Whitespace is removed before reading, so "1 234" reads as 1234. A comma is skipped only when it
// follows a digit, comes before the point and is followed by a digit.
double ParseNumber(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char ch : text)
    if (ch != ' ' && ch != '\t' && ch != '\n') s += ch;
  size_t i = 0;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
  bool digits = false;
  bool point = false;
  while (i < s.size()) {
    char ch = s[i];
    if (ch >= '0' && ch <= '9') {
      digits = true;
      num += ch;
    } else if (ch == ',' && digits && !point && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9') {
      // a thousands comma: the digits go on after it
    } else if (ch == '.' && !point) {
      point = true;
      num += ch;
    } else {
      break;
    }
    ++i;
  }
  if (!digits) return 0;
  // E or D (either case) starts an exponent of at most six digits; a letter with no digits after
  // it is ignored.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    size_t start = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9' && j - start < 6) exp += s[j++];
    if (j > start) num += exp;
  }
  double v = std::strtod(num.c_str(), nullptr);
  // An overflow to infinity reads as 0.
  return std::isfinite(v) ? v : 0;
}

std::optional<double> ParseFieldNumber(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // A text of only blanks is 0.
  if (first == std::string_view::npos) return 0.0;
  const std::string_view t = text.substr(first, text.find_last_not_of(' ') - first + 1);
  auto digit = [&](size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
  size_t i = 0;
  std::string num;
  if (t[i] == '+' || t[i] == '-') num += t[i++];
  // The whole part: once a comma is seen, every group after one is three digits.
  size_t wholeDigits = 0, group = 0;
  bool grouped = false;
  for (; i < t.size() && (digit(i) || t[i] == ','); ++i) {
    if (t[i] == ',') {
      // The first group may have one to three digits, and every later group exactly three:
      // "12,345" passes, "1234,567" fails here and "1,23" fails below.
      if (group == 0 || group > 3 || (grouped && group != 3)) return std::nullopt;
      grouped = true;
      group = 0;
      continue;
    }
    num += t[i];
    ++wholeDigits;
    ++group;
  }
  if (grouped && group != 3) return std::nullopt;
  size_t fractionDigits = 0;
  if (i < t.size() && t[i] == '.') {
    num += t[i++];
    for (; digit(i); ++i, ++fractionDigits) num += t[i];
  }
  // Characters left after the number, or no digits at all (a lone sign or "."), make it no number;
  // ".5" is read.
  if (i != t.size() || wholeDigits + fractionDigits == 0) return std::nullopt;
  const double v = std::strtod(num.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace fin
