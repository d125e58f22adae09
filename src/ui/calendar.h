#pragma once
// The pop-up calendar (Ctrl+C from any field, or the Options menu): one month
// as a grid of weeks, Sunday first, and a month and year to look at next.

#include <string>
#include <vector>

namespace fin {

class Ui;

// The first month the calendar shows: January 1989, a Sunday.
constexpr int kCalendarFirstYear = 1989;
// The year field holds four digits.
constexpr int kCalendarLastYear = 9999;

// Days of month 1-12 of a year, February 29 in a leap year.
int DaysOfMonth(int month, int year);
// The weekday of the first of a month from January 1989 on: 1 Sunday ... 7 Saturday.
int FirstWeekday(int month, int year);

// "March, 1991" centred over the grid, with the four-blank margin of every row.
std::string CalendarTitle(int month, int year);
// The ten text rows above the month and year fields: title, rule, weekday
// names, rule and six week rows (empty after the last day).
std::vector<std::string> CalendarRows(int month, int year);

// Whether the month and year typed in the calendar's fields name a month it
// can show; `month` and `year` get the numbers.
bool CalendarMonthValid(const std::string& monthText, const std::string& yearText, int& month, int& year);

// Opens the calendar on today's month (January 1989 when today lies before it)
// and returns when the user presses Esc or a menu key (ui.MenuKeyPressed then says so).
void ShowCalendar(Ui& ui);

}  // namespace fin
