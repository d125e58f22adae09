/*
 * Parses the dates and amounts written in statement text and formats a date back as MM-DD-YYYY.
 * ParseStatementDate splits the text into three numbers, assigns them by DateOrder, widens
 * two-digit years with FullYear, and checks the day with DaysIn. ParseStatementAmount strips
 * parentheses, signs and "$", then walks the digits, checking that each group separator is
 * followed by three digits. Both parsers write their out-parameter only on success and leave it
 * untouched when they return false.
 */
#include "import/statement_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/text.h"

namespace fin {

namespace {


int DaysIn(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// With two digits, 69 gives 2069 and 70 gives 1970. Four-digit years pass unchanged.
int FullYear(int year, size_t digits) {
  if (digits > 2) return year;
  return year < 70 ? 2000 + year : 1900 + year;
}

}  // namespace

bool ParseStatementDate(std::string_view text, DateOrder order, StatementDate& date) {
  std::string s = Trim(text);
  std::vector<std::string> parts;
  // "20240315" splits as 2024/03/15 for YearMonthDay. The other orders take the last four digits
  // as the year, as in "03152024".
  if (s.size() == 8 && std::all_of(s.begin(), s.end(), IsDigit)) {
    if (order == DateOrder::YearMonthDay) parts = {s.substr(0, 4), s.substr(4, 2), s.substr(6, 2)};
    else parts = {s.substr(0, 2), s.substr(2, 2), s.substr(4, 4)};
  } else {
    std::string cur;
    bool any = false;
    for (char c : s) {
      if (IsDigit(c)) {
        cur += c;
        any = true;
      } else if (c == '/' || c == '-' || c == '.' || c == '\'') {
        parts.push_back(cur);
        cur.clear();
      } else if (c != ' ') {
        return false;
      }
    }
    parts.push_back(cur);
    if (!any) return false;
  }
  // The split always yields separators + 1 parts, so "1/2" or "1/2/3/4" fail here.
  if (parts.size() != 3) return false;
  for (const std::string& p : parts)
    if (p.empty() || p.size() > 4) return false;
  const std::string& y = order == DateOrder::YearMonthDay ? parts[0] : parts[2];
  const std::string& m = order == DateOrder::MonthDayYear ? parts[0] : parts[1];
  // MonthDayYear reads m, d, y from parts 0, 1, 2. DayMonthYear reads d, m, y, and YearMonthDay
  // reads y, m, d.
  const std::string& d = order == DateOrder::MonthDayYear ? parts[1] : order == DateOrder::DayMonthYear ? parts[0] : parts[2];
  // Years must have 2 or 4 digits. Each part is 1-4 digits, so std::stoi cannot overflow.
  if (m.size() > 2 || d.size() > 2 || y.size() == 3 || y.size() == 1) return false;
  StatementDate r{FullYear(std::stoi(y), y.size()), std::stoi(m), std::stoi(d)};
  // "02/29/2023" fails because DaysIn gives 28 for that month.
  if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > DaysIn(r.year, r.month)) return false;
  date = r;
  return true;
}

bool ParseStatementAmount(std::string_view text, char decimalMark, double& amount) {
  std::string s = Trim(text);
  bool negative = false;
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    negative = true;
    s = Trim(s.substr(1, s.size() - 2));
  }
  // The sign toggles instead of being set, so "(-5)" ends up positive.
  auto takeSign = [&](char c) {
    if (c == '-') negative = !negative;
    return c == '-' || c == '+';
  };
  // Signs are taken in the order leading sign, "$", leading sign, trailing sign, so "-$5", "$-5"
  // and "5-" are all accepted.
  if (!s.empty() && takeSign(s.front())) s = Trim(s.substr(1));
  if (!s.empty() && s.front() == '$') s = Trim(s.substr(1));
  if (!s.empty() && takeSign(s.front())) s = Trim(s.substr(1));
  if (!s.empty() && takeSign(s.back())) s = Trim(s.substr(0, s.size() - 1));
  const char group = decimalMark == ',' ? '.' : ',';
  std::string whole, cents;
  bool seenMark = false, seenDigit = false;
  int groupDigits = -1;  // digits since the last group separator; -1 before the first
  for (char c : s) {
    if (IsDigit(c)) {
      (seenMark ? cents : whole) += c;
      seenDigit = true;
      if (!seenMark && groupDigits >= 0) ++groupDigits;
    } else if (c == decimalMark && !seenMark) {
      // The last group before the decimal mark must have exactly three digits: "1,234.5" passes
      // and "1,23.5" fails.
      if (groupDigits >= 0 && groupDigits != 3) return false;
      seenMark = true;
    } else if ((c == group || c == ' ' || c == '\'') && !seenMark && seenDigit) {
      // Groups of three digits after the first.
      if (groupDigits >= 0 && groupDigits != 3) return false;
      // The first group may have at most three digits, so "1234,567" fails.
      if (groupDigits < 0 && whole.size() > 3) return false;
      groupDigits = 0;
    } else {
      return false;
    }
  }
  // Without a decimal mark, the final group must still have three digits, so "1,23" fails.
  if (!seenMark && groupDigits >= 0 && groupDigits != 3) return false;
  if (!seenDigit || cents.size() > 2 || whole.size() > 12) return false;
  double v = whole.empty() ? 0 : std::stod(whole);
  // A single decimal is tenths: "1,234.5" gives 1234 + 5/10 = 1234.5, and ".05" gives 0.05.
  if (!cents.empty()) v += std::stod(cents) / (cents.size() == 1 ? 10 : 100);
  amount = negative ? -v : v;
  return true;
}

std::string DateText(const StatementDate& date) {
  char buf[16];
  // Each field is reduced to its width, so the text always fits the buffer. For example, month 3,
  // day 7 and year 2024 give "03-07-2024".
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", date.month % 100, date.day % 100, date.year % 10000);
  return buf;
}

}  // namespace fin
