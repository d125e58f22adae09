#include "platform/terminal_input.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <algorithm>
#include <chrono>

#include "platform/keys.h"
#include "platform/terminal_console.h"

namespace fin {
namespace {

// How long the rest of a key's sequence may take to arrive after its first byte.
constexpr int kSequenceWaitMs = 30;

}  // namespace

TerminalInput::TerminalInput(TerminalConsole& console) : console_(console) {}

bool TerminalInput::MousePresent() const { return console_.MouseAvailable(); }

int TerminalInput::Next(int timeoutMs) {
  console_.Select();
  wtimeout(console_.Window(), timeoutMs < 0 ? -1 : timeoutMs);
  int u = wgetch(console_.Window());
  return u == ERR ? -1 : u;
}

void TerminalInput::ApplyMouse(const MouseReport& report) {
  mouseEvent_ = true;
  // Terminal columns to the screen's: a wider terminal shows it centred.
  MouseReport m = report;
  m.col -= console_.ColumnOffset();
  m.row = console_.ScreenRowOf(m.row);
  bool inside = m.row >= 1 && m.row <= console_.Screen().Rows() && m.col >= 1 && m.col <= kScreenCols;
  if (m.press) {
    if (m.button == 0 || !inside) return;
    down_ |= m.button;
    latched_ |= m.button;
    row_ = m.row;
    col_ = m.col;
    return;
  }
  // The release of a button never seen pressed is a click whose press was lost.
  if (m.button != 0 && !(down_ & m.button) && inside) latched_ |= m.button;
  // A release that does not say which button (older mouse protocol) releases all.
  down_ &= m.button ? ~m.button : 0;
  if (inside) {
    row_ = m.row;
    col_ = m.col;
  }
}

MouseState TerminalInput::TakeMouseState() {
  MouseState s{down_ | latched_, row_, col_};
  latched_ = 0;  // a quick click is seen once even when its release came first
  return s;
}

TerminalInput::Outcome TerminalInput::ReadEvent(int timeoutMs, std::string& key) {
  if (units_.empty()) {
    int u = Next(timeoutMs);
    if (u < 0) return Outcome::None;
    units_.push_back(u);
  }
  DecodedInput d = DecodeInput(units_, false, console_.ExtraKeys());
  while (d.kind == DecodedInput::Incomplete) {
    // curses hands over a lone Esc only after waiting its escape delay for
    // more: whatever follows it is already here, or it is the Esc key. Only
    // the rest of a sequence already begun is waited for.
    bool loneEsc = units_.size() == 1 && units_[0] == 27;
    int u = Next(loneEsc ? 0 : kSequenceWaitMs);
    if (u < 0) {
      d = DecodeInput(units_, true, console_.ExtraKeys());
      break;
    }
    units_.push_back(u);
    d = DecodeInput(units_, false, console_.ExtraKeys());
  }
  size_t used = std::max<size_t>(d.used, 1);
  units_.erase(units_.begin(), units_.begin() + static_cast<long>(std::min(used, units_.size())));
  switch (d.kind) {
    case DecodedInput::Key:
      if (console_.TooSmall()) return Outcome::None;  // nothing typed blind
      key = d.key;
      return Outcome::Key;
    case DecodedInput::Mouse:
      if (console_.TooSmall()) return Outcome::None;
      ApplyMouse(d.mouse);
      return Outcome::Mouse;
    case DecodedInput::CursesMouse: {
      MEVENT ev;
      if (getmouse(&ev) != OK || console_.TooSmall()) return Outcome::None;
      MouseReport m;
      m.row = ev.y + 1;
      m.col = ev.x + 1;
      // The wheel: a notch up (button 4) or down (button 5) is a key.
      if (ev.bstate & BUTTON4_PRESSED) {
        key = keys::kWheelUp;
        return Outcome::Key;
      }
#ifdef BUTTON5_PRESSED
      if (ev.bstate & BUTTON5_PRESSED) {
        key = keys::kWheelDown;
        return Outcome::Key;
      }
#endif
      bool any = false;
      // Presses first, then releases and clicks (curses may fold a quick
      // press and release into one event).
      const struct {
        mmask_t mask;
        int button;
        bool press;
      } kinds[] = {{BUTTON1_PRESSED, 1, true},   {BUTTON3_PRESSED, 2, true},   {BUTTON1_CLICKED, 1, true},
                   {BUTTON3_CLICKED, 2, true},   {BUTTON1_RELEASED, 1, false}, {BUTTON3_RELEASED, 2, false},
                   {BUTTON1_CLICKED, 1, false},  {BUTTON3_CLICKED, 2, false}};
      for (const auto& k : kinds) {
        if (!(ev.bstate & k.mask)) continue;
        m.button = k.button;
        m.press = k.press;
        ApplyMouse(m);
        any = true;
      }
      return any ? Outcome::Mouse : Outcome::None;
    }
    case DecodedInput::Resize:
      console_.HandleResize();
      console_.Flush();
      return Outcome::Resize;
    default:
      return Outcome::None;
  }
}

void TerminalInput::Pump() {
  if (console_.Suspended()) return;
  std::string key;
  for (int guard = 0; guard < 256; ++guard) {
    if (units_.empty()) {
      int u = Next(0);
      if (u < 0) return;
      units_.push_back(u);
    }
    if (ReadEvent(0, key) == Outcome::Key) keys_.push_back(key);
  }
}

std::string TerminalInput::ReadKey(int timeoutMs) {
  if (!keys_.empty()) {
    std::string k = keys_.front();
    keys_.pop_front();
    return k;
  }
  if (mouseEvent_) {
    mouseEvent_ = false;  // the caller looks at the mouse after an empty key
    return {};
  }
  console_.Flush();
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    int wait = -1;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    std::string key;
    Outcome o = ReadEvent(wait, key);
    if (o == Outcome::Key) return key;
    if (o == Outcome::Mouse) {
      mouseEvent_ = false;
      return {};
    }
    // The caller lays the screen out again for the new size at once.
    if (o == Outcome::Resize) return {};
    if (wait == 0 && units_.empty()) return {};
  }
}

}  // namespace fin
