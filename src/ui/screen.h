#pragma once
// The fixed main screen: menu bar, list heading, framed list with its scroll
// bar, clock line and status line; the busy label; pauses and beeps.

#include <string>
#include <string_view>

namespace fin {

class Ui;

// The main screen's rows. At 25 rows they are as designed (list on rows 4-22,
// clock line 24, status line 25); a taller screen gives the list the rows
// between, and the clock and status lines stay at the bottom.
constexpr int kListTopRow = 4;
int StatusRow(const Ui& ui);      // the last row
int ClockRow(const Ui& ui);       // the row above it
int ListBottomRow(const Ui& ui);  // the last row of the list panel
int ListRows(const Ui& ui);       // rows of the list panel: 19 at 25 rows
int ListPage(const Ui& ui);       // lines a page moves: one less than the rows

// Clears the screen in the main colours and draws every fixed part of it; the
// window stack is empty afterwards and the list shows the title banner. The
// screen takes the height the window offers first.
void DrawMainScreen(Ui& ui);

// When the window offers another height than the screen has, and no pop-up
// is open: the screen takes that height and the main screen is drawn again as
// it stood (heading, list from its top line, clock and status lines). True
// when it was laid out again.
bool FitScreenToWindow(Ui& ui);

// The status row in the menu bar colours: a blank, the text (cut at 79), blanks to column 80.
// A changed status line is sent to the screen at once (at most four times a
// second), so the progress of a long step is seen while it runs.
void ShowStatusLine(Ui& ui, std::string_view text);

// The clock row from column 2: the data path, or "WAIT" when there is none and `blink`
// is set, in the clock line's 24 columns; blinking while `blink` is set.
void ShowBusyLabel(Ui& ui, int blink);

// The clock row: data path, today's date and the time, and the month being viewed
// (blinking when it is not today's month).
void ShowClockLine(Ui& ui);
// "09:05 am", "12:00 pm", " 1:07 pm": the clock line's time of day.
std::string ClockTimeText(int hour, int minute);

// Applies a scrolling key to the main list and redraws it with its thumb; any
// other key only redraws. PgUp / PgDn (and Ctrl+PgUp / Ctrl+PgDn) move a page,
// Home and End go to the first and the last page (the last line on the last
// row), the mouse wheel moves three lines.
void ScrollMainList(Ui& ui, std::string_view key);
// Blanks the rows of the list panel (its frame and scroll bar stay).
void ClearMainList(Ui& ui);

// Waits until the given seconds have passed on the clock (sleeping, not
// spinning), or until a key is pressed, which ends the pause and is kept for
// the next key read (Ui::PendingKey).
void Pause(Ui& ui, double seconds);

// Seconds from `from` to `to` on the time of day, across midnight.
double SecondsBetween(double from, double to);

}  // namespace fin
