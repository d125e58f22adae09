#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/bell_speaker.h"
#include "platform/system_clock.h"

namespace fin {
namespace {

TEST(SystemClock, NowAgreesWithTheSystemAndSleepSleeps) {
  SystemClock clock;
  DateTime t = clock.Now();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  EXPECT_EQ(t.year, local.tm_year + 1900);
  EXPECT_EQ(t.month, local.tm_mon + 1);
  EXPECT_GE(t.fraction, 0.0);
  EXPECT_LT(t.fraction, 1.0);
  double s = clock.SecondsSinceMidnight();
  EXPECT_GE(s, 0.0);
  EXPECT_LT(s, 86400.0);
  auto start = std::chrono::steady_clock::now();
  clock.Sleep(0.05);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
}

TEST(SystemClock, RandomIsRepeatableForASeedAndInRange) {
  SystemClock a, b;
  a.Seed(42);
  b.Seed(42);
  for (int i = 0; i < 100; ++i) {
    double x = a.Random();
    EXPECT_EQ(x, b.Random());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
  }
}

TEST(BellSpeaker, OnlyTheErrorBeepRingsAndQuietSilencesIt) {
  int rings = 0;
  BellSpeaker speaker([&] { ++rings; });
  unsetenv("FINORAMA_QUIET");
  speaker.Tone(349, 0.7);
  speaker.Tone(1349, 0.7);  // notice beep
  speaker.Tone(1000, 0.2);  // click
  EXPECT_EQ(rings, 1);
  setenv("FINORAMA_QUIET", "1", 1);
  speaker.Tone(349, 0.7);
  EXPECT_EQ(rings, 1);
  setenv("FINORAMA_QUIET", "0", 1);
  speaker.Tone(349, 0.7);
  EXPECT_EQ(rings, 2);
  unsetenv("FINORAMA_QUIET");
}

}  // namespace
}  // namespace fin
