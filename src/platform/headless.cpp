/*
 * Implements the headless machine's fake clock, its printer and its scripted key source. FakeClock
 * reports a start moment plus the seconds advanced so far, and gives repeatable random numbers
 * from a seed. Each keyboard read takes one step from the queue of parsed script events: that step
 * may be a key, or it may press the mouse, advance the clock or resize the window and return an
 * empty key. A read with the queue empty throws ScriptEnded.
 */
#include "platform/headless.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/error.h"
#include "platform/cp437.h"

namespace fin {

FakeClock::FakeClock(DateTime start) : start_(start) {}

DateTime FakeClock::Now() {
  using namespace std::chrono;
  sys_days day = year_month_day{year{start_.year}, month{static_cast<unsigned>(start_.month)},
                                std::chrono::day{static_cast<unsigned>(start_.day)}};
  // The seconds may run past midnight. For example, 23:00:00 plus 7200 seconds gives 90000, which
  // is 1 whole day and 3600 seconds over, so the result is 01:00 on the next day.
  double secs = start_.hour * 3600.0 + start_.minute * 60.0 + start_.second + start_.fraction + elapsed_;
  long long whole = static_cast<long long>(std::floor(secs));
  double fraction = secs - static_cast<double>(whole);
  long long days = whole / 86400;
  long long rest = whole % 86400;
  year_month_day ymd{day + std::chrono::days{days}};
  DateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  t.fraction = fraction;
  return t;
}

double FakeClock::Random() {
  // xorshift32: repeatable for a given seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits of the state divided by 2^24 give a value from 0 up to but not including 1.
  return (state_ >> 8) / 16777216.0;
}

void HeadlessPlatform::HPrinter::Write(std::string_view b) {
  // A failing write counts down and throws before appending, so bytes from failed writes never
  // show in Printed.
  if (failures > 0) {
    --failures;
    throw AppError(err::kDeviceFault, "printer does not answer");
  }
  bytes.append(b);
}

HeadlessPlatform::HeadlessPlatform(DateTime start)
    : clock_(start), platform_{console_, keyboard_, mouse_, clock_, speaker_, printer_} {
  // The keyboard reaches the event queue and NextKey through this back pointer.
  keyboard_.owner = this;
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::Type(std::string_view script) {
  for (auto& e : ParseKeyScript(script)) events_.push_back(std::move(e));
}

std::string HeadlessPlatform::NextKey(int timeoutMs) {
  if (events_.empty()) throw ScriptEnded();
  // A click sets the pending mouse state that HMouse::State reports once. A wait advances the fake
  // clock.
  return TakeScriptStep(
      events_, timeoutMs, [this](int b, int r, int c) { mouse_.pending = MouseState{b, r, c}; },
      [this](double seconds) { clock_.Advance(seconds); }, [this](int rows, int cols) { ResizeWindow(rows, cols); });
}

void HeadlessPlatform::ResizeWindow(int rows, int cols) {
  // When a callback is set, the headless console keeps its size.
  if (onResize_) onResize_(rows, cols);
  else console_.SetWindow(rows);
}

std::string HeadlessPlatform::RowBytes(int r) const { return console_.Screen().Text(r); }

std::string HeadlessPlatform::Row(int r) const { return Cp437ToUtf8(RowBytes(r)); }

std::string HeadlessPlatform::ScreenText() const {
  std::string s;
  for (int r = 1; r <= console_.Screen().Rows(); ++r) s += Row(r) + "\n";
  return s;
}

}  // namespace fin
