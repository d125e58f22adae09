#include "platform/bell_speaker.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace fin {

namespace {

constexpr double kTicksPerSecond = 18.2;
constexpr double kClickTicks = 0.5;  // shorter tones are clicks
constexpr double kSignalGap = 0.2;   // seconds; bells closer than this sound as one
constexpr double kDaySeconds = 86400;

}  // namespace

bool QuietRequested() {
  const char* v = std::getenv("FINORAMA_QUIET");
  return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
}

void BellSpeaker::Tone(int /*hz*/, double ticks) {
  if (ticks < kClickTicks) return;
  double now = clock_.SecondsSinceMidnight();
  if (lastSignal_ >= 0) {
    double since = now - lastSignal_;
    if (since < 0) since += kDaySeconds;  // past midnight
    if (since < gap_) {
      clock_.Sleep(gap_ - since);
      now = clock_.SecondsSinceMidnight();
    }
  }
  const std::function<void()>& signal = QuietRequested() ? flash_ : ring_;
  if (signal) signal();
  lastSignal_ = now;
  // The tone lasted its ticks on a PC speaker: the next waits at least that long.
  gap_ = std::max(kSignalGap, ticks / kTicksPerSecond);
}

}  // namespace fin
