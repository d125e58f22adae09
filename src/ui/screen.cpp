#include "ui/screen.h"

#include <algorithm>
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

constexpr int kListTop = kListTopRow;
constexpr int kWheelLines = 3;  // lines one notch of the mouse wheel moves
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

int StatusRow(const Ui& ui) { return ui.Screen().Rows(); }
int ClockRow(const Ui& ui) { return ui.Screen().Rows() - 1; }
int ListBottomRow(const Ui& ui) { return ui.Screen().Rows() - 3; }
int ListRows(const Ui& ui) { return ListBottomRow(ui) - kListTop + 1; }
int ListPage(const Ui& ui) { return ListRows(ui) - 1; }

namespace {

// The frame, the empty list rows with the scroll bar's track and arrows.
void DrawListFrame(Ui& ui) {
  const Settings& s = ui.Roles();
  Colours main = MainColours(s);
  Colours rev = ReversedMainColours(s);
  ScreenBuffer& scr = ui.Screen();
  const int bottom = ListBottomRow(ui);
  scr.Write(3, 1, "\xC9" + Repeat('\xCD', 78) + "\xBB", main.fg, main.bg);
  for (int r = kListTop; r <= bottom; ++r) scr.Write(r, 1, "\xBA" + Repeat(' ', 78) + "\xB1", main.fg, main.bg);
  scr.Write(bottom + 1, 1, "\xC8" + Repeat('\xCD', 78) + "\xBC", main.fg, main.bg);
  scr.Write(kListTop, 80, "\x18", rev.fg, rev.bg);
  scr.Write(bottom, 80, "\x19", rev.fg, rev.bg);
  // The track was just drawn afresh: no thumb is on it.
  ui.ScrollThumbRow = 0;
}

}  // namespace

void DrawMainScreen(Ui& ui) {
  Colours main = MainColours(ui.Roles());
  ScreenBuffer& scr = ui.Screen();
  scr.Resize(ui.platform.console.WindowRows());
  scr.Clear(main.fg, main.bg);
  ui.WindowDepth = 0;
  ui.WindowTop = ui.WindowBottom = ui.WindowLeft = ui.WindowRight = 0;
  ui.MenuKeyPressed = MenuExit::None;
  ui.MenuKeyText.clear();
  DrawListFrame(ui);
  DrawMenuBar(ui);
  StartReport(ui, kBanner);
  ShowClockLine(ui);
}

bool FitScreenToWindow(Ui& ui) {
  ScreenBuffer& scr = ui.Screen();
  const int rows = ui.platform.console.WindowRows();
  if (rows == scr.Rows() || ui.WindowDepth != 0) return false;
  const std::string status = scr.Text(StatusRow(ui), 2, 79);
  const Colours main = MainColours(ui.Roles());
  const std::string heading = scr.Text(2);
  scr.Resize(rows);
  scr.Clear(main.fg, main.bg);
  DrawListFrame(ui);
  DrawMenuBar(ui);
  // The heading as it stood (some views write their own).
  scr.Write(2, 1, heading, main.fg, main.bg);
  ScrollMainList(ui, "");
  ShowClockLine(ui);
  ShowStatusLine(ui, TrimRight(status));
  return true;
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
  ui.platform.console.FlushRows(ClockRow(ui), StatusRow(ui));
  ui.LastProgressFlush = now;
}

}  // namespace

void ShowStatusLine(Ui& ui, std::string_view text) {
  Colours bar = MenuBarColours(ui.Roles());
  const std::string row = " " + Pad(text, 79);
  const int statusRow = StatusRow(ui);
  const bool changed = ui.Screen().Text(statusRow) != row;
  ui.Screen().Write(statusRow, 1, row, bar.fg, bar.bg);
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
  const int clockRow = ClockRow(ui);
  for (size_t i = 0; i < kPathPieceWidth; ++i)
    changed |= !(ui.Screen().Get(clockRow, 2 + static_cast<int>(i)) == Cell{static_cast<uint8_t>(text[i]), fg, main.bg});
  ui.Screen().Write(clockRow, 2, text, fg, main.bg);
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
  const int clockRow = ClockRow(ui);
  scr.Write(clockRow, 1, " " + ShownPath(st.DataPath, kPathPieceWidth), main.fg, main.bg);
  const DateTexts today = DateTextsOf(st.TodayDate);
  std::string date = monthName(st.CurrentMonth) + " " + today.day + ", " + today.year + "  " +
                     ClockTimeText(now.hour, now.minute);
  scr.Write(clockRow, 26, RightAlign(date, 29) + Repeat(' ', 5), main.fg, main.bg);
  scr.Write(clockRow, 60, " Viewing: ", main.fg, main.bg);
  uint8_t monthFg = static_cast<uint8_t>(main.fg + (st.WorkingMonth != st.CurrentMonth ? 16 : 0));
  scr.Write(clockRow, 70, Pad(monthName(st.WorkingMonth), 11), monthFg, main.bg);
  ui.LastClockUpdate = ui.platform.clock.SecondsSinceMidnight();
}

void ScrollMainList(Ui& ui, std::string_view key) {
  LedgerState& st = ui.state;
  Colours main = MainColours(ui.Roles());
  ScreenBuffer& scr = ui.Screen();
  const int rows = ListRows(ui);
  const int page = ListPage(ui);
  bool freshTrack = ui.ScrollThumbRow == 0;
  if (freshTrack) ui.ScrollThumbRow = 2;

  // The top line of the last page: the last line on the panel's last row.
  const int lastTop = std::max(st.ReportLineCount - rows + 1, 1);
  if (key == keys::kPgUp || key == keys::kCtrlPgUp) {
    st.ReportTopLine -= page;
  } else if (key == keys::kPgDn || key == keys::kCtrlPgDn) {
    st.ReportTopLine = std::min(st.ReportTopLine + page, lastTop);
  } else if (key == keys::kHome) {
    st.ReportTopLine = 1;
  } else if (key == keys::kEnd) {
    st.ReportTopLine = lastTop;
  } else if (key == keys::kWheelUp) {
    st.ReportTopLine -= kWheelLines;
  } else if (key == keys::kWheelDown) {
    st.ReportTopLine = std::min(st.ReportTopLine + kWheelLines, lastTop);
  }
  // A list that became shorter keeps its last page full.
  if (st.ReportTopLine > lastTop) st.ReportTopLine = lastTop;
  if (st.ReportLineCount < 3 || st.ReportTopLine < 1) st.ReportTopLine = 1;

  int row = kListTop;
  for (int n = st.ReportTopLine; n < st.ReportTopLine + rows; ++n, ++row) {
    // Lines past the count may hold an earlier, longer list's text: they show blank.
    std::string line = n <= st.ReportLineCount && n <= kReportLines ? st.ReportBuffer[n] : std::string();
    scr.Write(row, 2, Pad(line, kReportWidth), main.fg, main.bg);
    if (n > st.ReportLineCount) break;
  }

  // The thumb on the track between the arrows (rows 5 to the row above the
  // down arrow), placed by the top line.
  int p = 1;
  if (st.ReportLineCount > 0) {
    double q = static_cast<double>(st.ReportTopLine) * page / st.ReportLineCount;
    p = q >= 1 ? static_cast<int>(q) : 1;
  }
  if (p > page - 1) {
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
  for (int row = kListTop; row <= ListBottomRow(ui); ++row)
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
  // A key typed ahead ends the pause at once, as a key pressed during it does;
  // either is kept for whoever reads the next key.
  if (!ui.PendingKey.empty()) return;
  double start = clock.SecondsSinceMidnight();
  for (;;) {
    double left = seconds - SecondsBetween(start, clock.SecondsSinceMidnight());
    if (left <= 0) return;
    std::string key = ui.platform.keyboard.ReadKeyDuringPause(static_cast<int>(std::ceil(left * 1000)));
    if (!key.empty()) {
      ui.PendingKey = std::move(key);
      return;
    }
  }
}

}  // namespace fin
