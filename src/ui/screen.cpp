#include "ui/screen.h"

#include <cmath>
#include <cstdio>

#include "base/dates.h"
#include "base/text.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/menu_bar.h"
#include "ui/report_heading.h"
#include "ui/ui.h"

namespace fin {

namespace {

constexpr int kListTop = 4;
constexpr int kListRows = 19;
constexpr int kPage = 18;
constexpr double kProgressFlushEvery = 0.25;  // seconds


std::string ClockTwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

// Today's date from the clock when none was set yet.
void EnsureTodayDate(Ui& ui) {
  if (!ui.state.TodayDate.empty()) return;
  DateTime t = ui.platform.clock.Now();
  ui.state.TodayDate = DateFromClock(t.year, t.month, t.day);
}

}  // namespace

void DrawMainScreen(Ui& ui) {
  const Settings& s = ui.Roles();
  Colours main = MainColours(s);
  Colours rev = ReversedMainColours(s);
  ScreenBuffer& scr = ui.Screen();
  scr.Clear(main.fg, main.bg);
  ui.WindowDepth = 0;
  ui.WindowTop = ui.WindowBottom = ui.WindowLeft = ui.WindowRight = 0;
  ui.MenuKeyPressed = MenuExit::None;
  ui.MenuKeyText.clear();
  scr.Write(3, 1, "\xC9" + Repeat('\xCD', 78) + "\xBB", main.fg, main.bg);
  for (int r = kListTop; r < kListTop + kListRows; ++r) scr.Write(r, 1, "\xBA" + Repeat(' ', 78) + "\xB1", main.fg, main.bg);
  scr.Write(23, 1, "\xC8" + Repeat('\xCD', 78) + "\xBC", main.fg, main.bg);
  scr.Write(4, 80, "\x18", rev.fg, rev.bg);
  scr.Write(22, 80, "\x19", rev.fg, rev.bg);
  // The track was just drawn afresh: no thumb is on it.
  ui.ScrollThumbRow = 0;
  DrawMenuBar(ui);
  StartReport(ui, kBanner);
  ShowClockLine(ui);
}

namespace {

// The screen is otherwise shown only while waiting for a key, once the
// action's changes are on disk. Rows 24 and 25, the busy label and the status
// line, tell the progress of a step while it runs: a change of either shows
// them at once, at most a few times a second. A change that comes too soon
// after the last is shown at the next one, or when the busy label goes out
// after a slow file.
void ShowProgress(Ui& ui) {
  const double now = ui.platform.clock.SecondsSinceMidnight();
  if (ui.LastProgressFlush >= 0 && SecondsBetween(ui.LastProgressFlush, now) < kProgressFlushEvery) return;
  ui.platform.console.FlushRows(24, 25);
  ui.LastProgressFlush = now;
}

}  // namespace

void ShowStatusLine(Ui& ui, std::string_view text) {
  Colours bar = MenuBarColours(ui.Roles());
  const std::string row = " " + Pad(text, 79);
  const bool changed = ui.Screen().Text(25) != row;
  ui.Screen().Write(25, 1, row, bar.fg, bar.bg);
  if (changed) ShowProgress(ui);
}

// The width of the path piece of the clock line, which the busy label shares.
constexpr size_t kPathPieceWidth = 24;

// A data path in at most `width` characters: a longer path shows its end,
// which names the directory, after "...". Paths keep their letter case: on
// this system it is part of the name.
std::string ShownPath(const std::string& path, size_t width) {
  if (path.size() <= width) return Pad(path, width);
  return "..." + path.substr(path.size() - (width - 3));
}

void ShowBusyLabel(Ui& ui, int blink) {
  Colours main = MainColours(ui.Roles());
  std::string text = Trim(ui.state.DataPath).empty() ? (blink ? "WAIT" : "") : ui.state.DataPath;
  // The clock line's path piece exactly (columns 2-25), so that neither
  // leaves a piece of the other behind.
  text = ShownPath(text, kPathPieceWidth);
  const uint8_t fg = static_cast<uint8_t>(main.fg + (blink ? 16 : 0));
  bool changed = false;
  for (size_t i = 0; i < kPathPieceWidth; ++i)
    changed |= !(ui.Screen().Get(24, 2 + static_cast<int>(i)) == Cell{static_cast<uint8_t>(text[i]), fg, main.bg});
  ui.Screen().Write(24, 2, text, fg, main.bg);
  // Going out after a slow file is also the moment to show a status line
  // that changed too soon after the last one was shown.
  if (changed || !blink) ShowProgress(ui);
}

std::string ClockTimeText(int hour, int minute) {
  if (hour < 12) return ClockTwoDigits(hour) + ":" + ClockTwoDigits(minute) + " am";
  if (hour == 12) return "12:" + ClockTwoDigits(minute) + " pm";
  return " " + std::to_string(hour - 12) + ":" + ClockTwoDigits(minute) + " pm";
}

void ShowClockLine(Ui& ui) {
  LedgerState& st = ui.state;
  Colours main = MainColours(ui.Roles());
  ScreenBuffer& scr = ui.Screen();
  EnsureTodayDate(ui);
  DateTime now = ui.platform.clock.Now();
  auto monthName = [](int m) { return m >= 1 && m <= 12 ? MonthNames[static_cast<size_t>(m)] : std::string(); };

  // The path takes columns 2-25, so a shorter path leaves nothing of a longer one.
  scr.Write(24, 1, " " + ShownPath(st.DataPath, kPathPieceWidth), main.fg, main.bg);
  const DateTexts today = DateTextsOf(st.TodayDate);
  std::string date = monthName(st.CurrentMonth) + " " + today.day + ", " + today.year + "  " +
                     ClockTimeText(now.hour, now.minute);
  scr.Write(24, 26, RightAlign(date, 29) + Repeat(' ', 5), main.fg, main.bg);
  scr.Write(24, 60, " Viewing: ", main.fg, main.bg);
  uint8_t monthFg = static_cast<uint8_t>(main.fg + (st.WorkingMonth != st.CurrentMonth ? 16 : 0));
  scr.Write(24, 70, Pad(monthName(st.WorkingMonth), 11), monthFg, main.bg);
  ui.LastClockUpdate = ui.platform.clock.SecondsSinceMidnight();
}

void ScrollMainList(Ui& ui, std::string_view key) {
  LedgerState& st = ui.state;
  Colours main = MainColours(ui.Roles());
  ScreenBuffer& scr = ui.Screen();
  bool freshTrack = ui.ScrollThumbRow == 0;
  if (freshTrack) ui.ScrollThumbRow = 2;

  bool fill = false;
  if (key == keys::kPgUp) {
    st.ReportTopLine -= 1;
  } else if (key == keys::kPgDn) {
    st.ReportTopLine += 1;
  } else if (key == keys::kHome) {
    st.ReportTopLine = 1;
  } else if (key == keys::kEnd) {
    st.ReportTopLine = st.ReportLineCount;
    fill = true;
  } else if (key == keys::kCtrlPgUp) {
    st.ReportTopLine -= kPage;
  } else if (key == keys::kCtrlPgDn) {
    st.ReportTopLine += kPage;
    fill = true;
  }
  if (st.ReportTopLine > st.ReportLineCount - 2) st.ReportTopLine = st.ReportLineCount - 2;
  if (st.ReportLineCount < 3 || st.ReportTopLine < 1) st.ReportTopLine = 1;

  int row = kListTop;
  for (int n = st.ReportTopLine; n <= st.ReportTopLine + kPage; ++n, ++row) {
    // Lines past the count may hold an earlier, longer list's text: they show blank.
    std::string line = n <= st.ReportLineCount && n <= kReportLines ? st.ReportBuffer[n] : std::string();
    scr.Write(row, 2, Pad(line, kReportWidth), main.fg, main.bg);
    if (n > st.ReportLineCount && !fill) break;
  }

  int p = 1;
  if (st.ReportLineCount > 0) {
    double q = static_cast<double>(st.ReportTopLine) * kPage / st.ReportLineCount;
    p = q >= 1 ? static_cast<int>(q) : 1;
  }
  if (p > 17) {
    ui.ScrollThumbRow = 1;
    return;
  }
  if (p != ui.ScrollThumbRow || freshTrack) {
    scr.Write(static_cast<int>(std::lround(ui.ScrollThumbRow)) + kListTop, 80, "\xB1", main.fg, main.bg);
    scr.Write(p + kListTop, 80, "\xB0", main.fg, main.bg);
    ui.ScrollThumbRow = p;
  }
}

void ClearMainList(Ui& ui) {
  Colours main = MainColours(ui.Roles());
  for (int row = kListTop; row <= kListTop + kPage; ++row)
    ui.Screen().Write(row, 2, std::string(kReportWidth, ' '), main.fg, main.bg);
}

double SecondsBetween(double from, double to) {
  double d = to - from;
  if (d < 0) d += 86400;
  return d;
}

void Pause(Ui& ui, double seconds) {
  Clock& clock = ui.platform.clock;
  // What the pause is for (a message) must be on the screen while it lasts.
  ui.platform.console.Flush();
  double start = clock.SecondsSinceMidnight();
  for (;;) {
    double left = seconds - SecondsBetween(start, clock.SecondsSinceMidnight());
    if (left <= 0) return;
    clock.Sleep(left);
  }
}

}  // namespace fin
