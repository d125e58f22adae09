#include "ui/line_editor.h"

#include <string_view>

#include "model/form_numbers.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {

const std::array<const char*, 11> kIdleQuips = {
    "",
    "Are we having fun yet?",
    "Do you mind if I budget?",
    "Get a load of this budget!",
    "I can't believe the price of postage.",
    "Leave the budgeting to me.",
    "I hate those payment booklets.",
    "In the beginning - there was the budget . . .  And it was good.",
    "Here a budget - there a budget - everywhere a budget budget . . .",
    ". . . Anyone out there?",
    "Am I talking to myself here or what?",
};

namespace {

constexpr int kPollMs = 500;        // longest block on the keyboard between chores
constexpr double kQuipAfter = 23;   // seconds of idleness on the title banner
constexpr double kClockEvery = 60;  // seconds between clock line refreshes

void ShowQuip(Ui& ui) {
  Clock& clock = ui.platform.clock;
  clock.Seed(static_cast<uint32_t>(clock.Now().second));
  int k = static_cast<int>(clock.Random() * 10.5);
  if (k < 1) k = 1;
  if (k > 10) k = 10;
  ShowStatusLine(ui, kIdleQuips[static_cast<size_t>(k)]);
}

// Blocks until a key or a mouse click comes, doing the chores of the wait.
std::string WaitForInput(Ui& ui, int formNumber) {
  // What the user sees done is on disk before the screen shows it.
  ui.Tools().BeforeKeyWait(ui);
  if (!ui.PendingKey.empty()) {
    // A key typed ahead answers what is drawn now, which is shown all the same.
    ui.platform.console.Flush();
    std::string k = std::move(ui.PendingKey);
    ui.PendingKey.clear();
    return k;
  }
  Clock& clock = ui.platform.clock;
  double lastQuip = clock.SecondsSinceMidnight();
  if (ui.LastClockUpdate < 0) ui.LastClockUpdate = lastQuip;
  for (;;) {
    // The main screen follows the window's size at once; a pop-up keeps the
    // screen as it is until the main screen waits again.
    if (formNumber == kMainListForm && FitScreenToWindow(ui)) return keys::kResized;
    ui.platform.console.Flush();
    std::string key = ui.platform.keyboard.ReadKey(kPollMs);
    if (!key.empty()) return key;
    double now = clock.SecondsSinceMidnight();
    if (formNumber == kMainListForm && ui.state.ReportKind == kBanner && SecondsBetween(lastQuip, now) > kQuipAfter) {
      ShowQuip(ui);
      lastQuip = now;
    }
    if (SecondsBetween(ui.LastClockUpdate, now) > kClockEvery || now < 1) ShowClockLine(ui);
    key = PollMouse(ui, formNumber);
    if (!key.empty()) return key;
  }
}

bool Printable(std::string_view key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && static_cast<unsigned char>(key[0]) <= 126;
}

}  // namespace

std::string EditField(Ui& ui, int row, int column, int width, int formNumber, int startColumn, FieldKind kind) {
  Console& console = ui.platform.console;
  ScreenBuffer& scr = ui.Screen();
  ui.MouseClickText.clear();
  ShowMousePointer(ui, true);
  bool cursorVisible = true;
  if (row == 0 && column == 0) {
    width = 0;
    row = StatusRow(ui);
    column = 1;
    startColumn = 1;
    cursorVisible = false;
  }
  if (formNumber == kMenuForm) cursorVisible = false;
  if (width < 0) width = 0;
  int p = startColumn - column;
  if (p < 0) p = 0;
  if (width > 0 && p > width - 1) p = width - 1;
  // Until something is typed or the cursor moved, a number field still holds
  // its old value as a whole.
  bool replaceOnTyping = kind == FieldKind::Number && width > 0;
  // The characters after position `at` move one place left; the last becomes a blank.
  auto deleteAt = [&](int at, const Colours& typing) {
    std::string rest = scr.Text(row, column + at + 1, width - at - 1);
    scr.Write(row, column + at, rest + " ", typing.fg, typing.bg);
  };

  for (;;) {
    Colours typing = TypingColours(ui.Roles());
    console.SetCursor(row, column + p, cursorVisible, ui.InsertMode ? CursorShape::Insert : CursorShape::Overtype);
    std::string key = WaitForInput(ui, formNumber);
    ShowMousePointer(ui, false);
    if (key.rfind("MC", 0) == 0) return key;
    if (key.rfind("NS", 0) == 0) key = key.substr(key.size() - 1);

    if (key == keys::kEnter) return key;
    if (key == keys::kBackspace) {
      replaceOnTyping = false;
      if (width > 0 && p > 0) deleteAt(--p, typing);
      continue;
    }
    if (Printable(key)) {
      if (formNumber == kMenuForm) return key;
      if (replaceOnTyping) {
        scr.Write(row, column, std::string(static_cast<size_t>(width), ' '), typing.fg, typing.bg);
        p = 0;
        replaceOnTyping = false;
      }
      if (width > 0) {
        if (ui.InsertMode) {
          std::string rest = scr.Text(row, column + p, width - p - 1);
          scr.Write(row, column + p + 1, rest, typing.fg, typing.bg);
        }
        scr.Write(row, column + p, key, typing.fg, typing.bg);
        ++p;
        if (p >= width) return keys::kDown;
      }
      continue;
    }
    if (key == keys::kIns) {
      ui.InsertMode = !ui.InsertMode;
      continue;
    }
    if (key == keys::kDel) {
      replaceOnTyping = false;
      if (width > 0) deleteAt(p, typing);
      continue;
    }
    if (key == keys::kRight) {
      if (formNumber == kMenuForm || width == 0) return key;
      replaceOnTyping = false;
      if (p >= width - 1) return keys::kDown;
      ++p;
      continue;
    }
    if (key == keys::kLeft) {
      if (formNumber == kMenuForm || width == 0) return key;
      replaceOnTyping = false;
      if (p > 0) --p;
      continue;
    }
    if (key == keys::kAltH || key == keys::kCtrlC || key == keys::kCtrlP) {
      std::string status = scr.Text(StatusRow(ui), 2, 77);
      if (key == keys::kAltH) ui.Tools().ShowHelp(ui, formNumber, 1);
      else if (key == keys::kCtrlC) ui.Tools().ShowCalendar(ui);
      else ui.Tools().ShowCalculator(ui);
      ShowStatusLine(ui, status);
      if (key == keys::kAltH && ui.MenuKeyPressed != MenuExit::None) return key;
      continue;
    }
    return key;
  }
}

}  // namespace fin
