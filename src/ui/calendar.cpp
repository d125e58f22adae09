#include "ui/calendar.h"

#include <cmath>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "model/ledger_state.h"
#include "platform/keys.h"
#include "ui/form.h"
#include "ui/ui.h"

namespace fin {

namespace {

constexpr int kWeekRows = 6;
constexpr int kDayWidth = 4;
const std::string kMargin(4, ' ');

// Whole number written in a text, when it is one; the year field's limits keep
// it far from the range of int.
bool WholeNumber(const std::string& text, int& out) {
  double v = ParseNumber(text);
  if (!std::isfinite(v) || v != std::floor(v) || v < -1e6 || v > 1e6) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int DaysOfMonth(int month, int year) {
  return LastDayOf(month, IsLeapYear(year));
}

int FirstWeekday(int month, int year) {
  // Each month moves the weekday on by its days beyond four whole weeks; a
  // whole year by 1, or 2 after a leap year.
  int w = 0;  // 0 Sunday
  for (int y = kCalendarFirstYear; y < year; ++y) w = (w + (IsLeapYear(y) ? 2 : 1)) % 7;
  for (int m = 1; m < month && m <= 12; ++m) w = (w + DaysOfMonth(m, year) - 28) % 7;
  return w + 1;
}

std::string CalendarTitle(int month, int year) {
  std::string title = (month >= 1 && month <= 12 ? MonthNames[static_cast<size_t>(month)] : std::string()) + ", " +
                      std::to_string(year);
  // Half the title's length to the nearest whole number, halves to the even one.
  int len = static_cast<int>(title.size());
  int half = len / 2;
  if (len % 2 == 1 && half % 2 == 1) ++half;
  int n = 13 - half;
  return kMargin + std::string(static_cast<size_t>(n > 0 ? n : 0), ' ') + title;
}

std::vector<std::string> CalendarRows(int month, int year) {
  const std::string rule = kMargin + std::string(27, '\xC4');
  std::vector<std::string> rows = {CalendarTitle(month, year), rule, kMargin + "Su  M   T   W   Th  F   Sa", rule};
  int w = FirstWeekday(month, year);
  int days = DaysOfMonth(month, year);
  std::string week = kMargin + std::string(static_cast<size_t>((w - 1) * kDayWidth), ' ');
  int column = w;
  for (int d = 1; d <= days; ++d) {
    week += Pad(std::to_string(d), kDayWidth);
    if (column == 7 || d == days) {
      rows.push_back(week);
      week = kMargin;
      column = 1;
    } else {
      ++column;
    }
  }
  while (rows.size() < 4 + kWeekRows) rows.emplace_back();
  return rows;
}

bool CalendarMonthValid(const std::string& monthText, const std::string& yearText, int& month, int& year) {
  if (!WholeNumber(monthText, month) || !WholeNumber(yearText, year)) return false;
  return month >= 1 && month <= 12 && year >= kCalendarFirstYear && year <= kCalendarLastYear;
}

void ShowCalendar(Ui& ui) {
  const DateTexts today = DateTextsOf(ui.state.TodayDate);
  int month = 0, year = 0;
  if (!CalendarMonthValid(today.month, today.year, month, year)) {
    // Today lies before the calendar's first month (or is not a date at all).
    month = 1;
    year = kCalendarFirstYear;
  }
  std::vector<std::string> labels, values;
  auto build = [&] {
    labels = CalendarRows(month, year);
    values.assign(labels.size(), std::string());
    labels.push_back("Month ");
    values.push_back(RightAlign(std::to_string(month), 2));
    labels.push_back(" Year ");
    values.push_back(RightAlign(std::to_string(year), 4));
  };
  build();
  for (;;) {
    std::string key;
    RunForm(ui, labels, values, key, kCalendarForm, FieldKinds(values.size(), FieldKind::Number));
    if (key == keys::kEsc || ui.MenuKeyPressed != MenuExit::None) return;
    if (key != keys::F(9)) continue;
    int m = 0, y = 0;
    if (CalendarMonthValid(values[10], values[11], m, y)) {
      month = m;
      year = y;
      build();
    } else {
      ui.ErrorBeep();
    }
  }
}

}  // namespace fin
