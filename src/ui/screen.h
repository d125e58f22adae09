#pragma once
// The fixed main screen: menu bar, list heading, framed list with its scroll
// bar, clock line and status line; the busy label; pauses and beeps.

#include <string>
#include <string_view>

namespace fin {

class Ui;

// Clears the screen in the main colours and draws every fixed part of it; the
// window stack is empty afterwards and the list shows the title banner.
void DrawMainScreen(Ui& ui);

// Row 25 in the menu bar colours: a blank, the text (cut at 79), blanks to column 80.
// A changed status line is sent to the screen at once (at most four times a
// second), so the progress of a long step is seen while it runs.
void ShowStatusLine(Ui& ui, std::string_view text);

// Row 24 from column 2: the data path, or "WAIT" when there is none and `blink`
// is set, in the clock line's 24 columns; blinking while `blink` is set.
void ShowBusyLabel(Ui& ui, int blink);

// Row 24: data path, today's date and the time, and the month being viewed
// (blinking when it is not today's month).
void ShowClockLine(Ui& ui);
// "09:05 am", "12:00 pm", " 1:07 pm": the clock line's time of day.
std::string ClockTimeText(int hour, int minute);

// Applies a scrolling key (PgUp, PgDn, Home, End, Ctrl+PgUp, Ctrl+PgDn) to the
// main list and redraws it with its thumb; any other key only redraws.
void ScrollMainList(Ui& ui, std::string_view key);
// Blanks the rows of the list panel (its frame and scroll bar stay).
void ClearMainList(Ui& ui);

// Waits until the given seconds have passed on the clock (sleeping, not spinning).
void Pause(Ui& ui, double seconds);

// Seconds from `from` to `to` on the time of day, across midnight.
double SecondsBetween(double from, double to);

}  // namespace fin
