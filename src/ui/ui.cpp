/*
 * Sets the default colour roles and builds the Ui, whose hooks fall back to its own UiTools that
 * do nothing. It carries out the Feedback calls with speaker tones, a Confirm window and the
 * screen's status line and busy label.
 */
#include "ui/ui.h"

#include "ui/colours.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace fin {

void SetDefaultColours(Settings& s) {
  s.MainBackground = 1;
  s.MainForeground = 15;
  s.MenuBarBackground = 3;
  s.MenuBarForeground = 0;
  s.MenuBarHighlight = 12;
  s.MenuHelpBackground = 7;
  s.EntryBackground = 7;
  s.EntryForeground = 9;
}

// A null tools pointer selects defaultTools_, so Tools() always has an object to return.
Ui::Ui(Platform& p, LedgerState& st, UiTools* tools) : platform(p), state(st), tools_(tools ? tools : &defaultTools_) {}

void Ui::SetTools(UiTools* tools) { tools_ = tools ? tools : &defaultTools_; }

void Ui::ErrorBeep() { platform.speaker.Tone(349, 0.7); }
void Ui::NoticeBeep() { platform.speaker.Tone(1349, 0.7); }
// Action "!" makes Confirm's status line tell how to erase the message rather than ask for F9.
void Ui::Alert(std::string_view message, int formNumber) { Confirm(*this, message, "!", formNumber); }
void Ui::ShowStatusLine(std::string_view text) { fin::ShowStatusLine(*this, text); }
void Ui::ShowBusyLabel(int blink) { fin::ShowBusyLabel(*this, blink); }

}  // namespace fin
