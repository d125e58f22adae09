#include "ui/line_editor.h"

#include <algorithm>
#include <string_view>

#include "base/text.h"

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

// Alt+H, Ctrl+C and Ctrl+P open help, the calendar and the calculator over the
// field, the status line kept; true when `key` was one of them. `leave` is set
// when help ended on a menu key.
bool OpenTool(Ui& ui, const std::string& key, int formNumber, bool& leave) {
  leave = false;
  if (key != keys::kAltH && key != keys::kCtrlC && key != keys::kCtrlP) return false;
  std::string status = ui.Screen().Text(StatusRow(ui), 2, 77);
  if (key == keys::kAltH) ui.Tools().ShowHelp(ui, formNumber, 1);
  else if (key == keys::kCtrlC) ui.Tools().ShowCalendar(ui);
  else ui.Tools().ShowCalculator(ui);
  ShowStatusLine(ui, status);
  leave = key == keys::kAltH && ui.MenuKeyPressed != MenuExit::None;
  return true;
}

// The place just after the last character that is not a blank.
int TextEnd(const std::string& text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
}

}  // namespace

void KeepCursorInView(const std::string& text, FieldView& view, int shown) {
  const int capacity = static_cast<int>(text.size());
  if (shown < 1) shown = 1;
  view.cursor = std::clamp(view.cursor, 0, std::max(capacity - 1, 0));
  // No more blanks after the text than the cursor needs: deleting at the end
  // brings hidden text back in from the left.
  const int end = std::max(std::min(TextEnd(text), capacity - 1), view.cursor);
  view.offset = std::min(view.offset, std::max(0, end + 1 - shown));
  if (view.cursor < view.offset) view.offset = view.cursor;
  if (view.cursor >= view.offset + shown) view.offset = view.cursor - shown + 1;
  view.offset = std::clamp(view.offset, 0, std::max(capacity - shown, 0));
}

bool ApplyFieldKey(std::string& text, FieldView& view, int shown, std::string_view key, bool insert, bool& pastEnd) {
  pastEnd = false;
  const int capacity = static_cast<int>(text.size());
  if (capacity == 0) return false;
  int& p = view.cursor;
  p = std::clamp(p, 0, capacity - 1);
  auto deleteAt = [&](int at) {
    text.erase(static_cast<size_t>(at), 1);
    text.push_back(' ');
  };
  if (Printable(key)) {
    if (insert) {
      text.insert(static_cast<size_t>(p), 1, key[0]);
      text.pop_back();
    } else {
      text[static_cast<size_t>(p)] = key[0];
    }
    if (p == capacity - 1) pastEnd = true;
    else ++p;
  } else if (key == keys::kBackspace) {
    if (p > 0) deleteAt(--p);
  } else if (key == keys::kDel) {
    deleteAt(p);
  } else if (key == keys::kLeft) {
    if (p > 0) --p;
  } else if (key == keys::kRight) {
    if (p == capacity - 1) pastEnd = true;
    else ++p;
  } else if (key == keys::kHome) {
    p = 0;
  } else if (key == keys::kEnd) {
    p = std::min(TextEnd(text), capacity - 1);
  } else {
    return false;
  }
  KeepCursorInView(text, view, shown);
  return true;
}

std::string EditScrollingField(Ui& ui, int row, int column, int shown, std::string& text, FieldView& view,
                               int formNumber) {
  Console& console = ui.platform.console;
  ui.MouseClickText.clear();
  ShowMousePointer(ui, true);
  shown = std::clamp(shown, 1, std::max(static_cast<int>(text.size()), 1));
  KeepCursorInView(text, view, shown);
  // The characters in view, in the typing colours.
  auto draw = [&] {
    Colours typing = TypingColours(ui.Roles());
    const size_t from = std::min(static_cast<size_t>(view.offset), text.size());
    ui.Screen().Write(row, column, Pad(std::string_view(text).substr(from, static_cast<size_t>(shown)),
                                       static_cast<size_t>(shown)),
                      typing.fg, typing.bg);
  };
  for (;;) {
    draw();
    console.SetCursor(row, column + view.cursor - view.offset, true,
                      ui.InsertMode ? CursorShape::Insert : CursorShape::Overtype);
    std::string key = WaitForInput(ui, formNumber);
    ShowMousePointer(ui, false);
    if (key.rfind("MC", 0) == 0) return key;
    if (key.rfind("NS", 0) == 0) key = key.substr(key.size() - 1);
    if (key == keys::kEnter) return key;
    if (key == keys::kIns) {
      ui.InsertMode = !ui.InsertMode;
      continue;
    }
    bool pastEnd = false;
    if (ApplyFieldKey(text, view, shown, key, ui.InsertMode, pastEnd)) {
      if (!pastEnd) continue;
      // The field's last place: the text as it stands goes on the screen, then on to the next field.
      draw();
      return keys::kDown;
    }
    bool leave = false;
    if (OpenTool(ui, key, formNumber, leave)) {
      if (leave) return key;
      continue;
    }
    return key;
  }
}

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
    bool leave = false;
    if (OpenTool(ui, key, formNumber, leave)) {
      if (leave) return key;
      continue;
    }
    return key;
  }
}

}  // namespace fin
