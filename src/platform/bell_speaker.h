#pragma once
// The speaker on a terminal. A terminal has one sound, the bell, so every beep
// of the program (a tone of half a clock tick or more, whatever its pitch)
// rings it once; the short click of a new report stays silent, or the bell
// would ring at every change of screen. Bells in a row are spaced so that
// each is heard. FINORAMA_QUIET=1 (any value but empty or 0) asks for no
// sound: every beep flashes the screen instead.

#include <functional>
#include <utility>

#include "platform/devices.h"

namespace fin {

class BellSpeaker : public Speaker {
 public:
  // `ring` rings the bell, `flash` shows the visible bell; `clock` waits
  // between two signals.
  BellSpeaker(Clock& clock, std::function<void()> ring, std::function<void()> flash)
      : clock_(clock), ring_(std::move(ring)), flash_(std::move(flash)) {}
  void Tone(int hz, double ticks) override;

 private:
  Clock& clock_;
  std::function<void()> ring_;
  std::function<void()> flash_;
  double lastSignal_ = -1;  // seconds since midnight of the last bell or flash
  double gap_ = 0;          // the least time before the next one
};

// True when the environment asks for no sound.
bool QuietRequested();

}  // namespace fin
