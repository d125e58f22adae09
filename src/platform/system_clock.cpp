#include "platform/system_clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace fin {

SystemClock::SystemClock() : state_(static_cast<uint32_t>(std::time(nullptr)) | 1u) {}

DateTime SystemClock::Now() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  // to_time_t may round; take the fraction from the whole seconds it gives.
  auto whole = system_clock::from_time_t(secs);
  if (whole > now) {
    --secs;
    whole = system_clock::from_time_t(secs);
  }
  std::tm local{};
  localtime_r(&secs, &local);
  DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second counts as the last one
  t.fraction = duration<double>(now - whole).count();
  return t;
}

void SystemClock::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double SystemClock::Random() {
  // xorshift32, the same generator as the test clock: repeatable for a seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return (state_ >> 8) / 16777216.0;
}

}  // namespace fin
