#include "shell/greeting.h"

#include <cctype>
#include <cstdio>

#include "base/text.h"
#include "ui/format.h"

namespace fin {

std::string GreetingFor(int hour) {
  if (hour < 12) return " Good Morning ";
  if (hour < 18) return " Good Afternoon ";
  return " Good Evening ";
}

std::string BillsDueMessage(int count) {
  if (count == 0) return "There are no bills which need to be paid.";
  if (count == 1) return "You have 1 bill that needs to be paid.";
  return "You have" + NumberText(static_cast<long long>(count)) + " bills that need to be paid.";
}

namespace {

int Digits(std::string_view s) {
  if (s.empty()) return 0;
  int v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

DateParts SplitDate(std::string_view date) {
  DateParts p;
  if (date.size() < 10) return p;
  p.month = Digits(date.substr(0, 2));
  p.day = Digits(date.substr(3, 2));
  p.year = Digits(date.substr(6, 4));
  return p;
}

bool IsDateText(std::string_view date) {
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return false;
  DateParts p = SplitDate(date);
  if (p.month < 1 || p.month > 12 || p.year < 1) return false;
  int last = DaysInMonth[static_cast<size_t>(p.month)] + (p.month == 2 && IsLeapYear(p.year) ? 1 : 0);
  return p.day >= 1 && p.day <= last;
}

std::string JoinDate(int month, int day, int year) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month % 100, day % 100, year % 10000);
  return buf;
}

std::string DateFromClock(int year, int month, int day) { return JoinDate(month, day, year); }

bool EarlierThanLastRun(const DateParts& last, int month, int year) {
  return year < last.year || (year == last.year && month < last.month);
}

}  // namespace fin
