#pragma once
// The speaker on a terminal: the error beep (349 Hz) rings the bell, the other
// tones (notice beep, clicks) are silent. FINORAMA_QUIET=1 silences the bell.

#include <functional>
#include <utility>

#include "platform/devices.h"

namespace fin {

constexpr int kErrorBeepHz = 349;

class BellSpeaker : public Speaker {
 public:
  explicit BellSpeaker(std::function<void()> ring) : ring_(std::move(ring)) {}
  void Tone(int hz, double ticks) override;

 private:
  std::function<void()> ring_;
};

// True when the environment asks for a silent bell.
bool QuietRequested();

}  // namespace fin
