#pragma once
// The clock of the machine: the local date and time, and waits that sleep.

#include <cstdint>

#include "platform/devices.h"

namespace fin {

class SystemClock : public Clock {
 public:
  SystemClock();
  DateTime Now() override;
  void Sleep(double seconds) override;
  void Seed(uint32_t seed) override { state_ = seed ? seed : 1; }
  double Random() override;

 private:
  uint32_t state_;
};

}  // namespace fin
