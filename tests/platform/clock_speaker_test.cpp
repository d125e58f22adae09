#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/bell_speaker.h"
#include "platform/headless.h"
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

TEST(BellSpeaker, EveryBeepRingsOnceAndClicksStaySilent) {
  const struct {
    int hz;
    double ticks;
    int rings;
  } tones[] = {
      {349, 0.7, 1},   // error beep
      {1349, 0.7, 1},  // notice beep
      {1396, 0.7, 1},  // all transactions cleared
      {1200, 1, 1},    // the three tones of an account over budget
      {900, 1, 1},
      {100, 2, 1},
      {1000, 0.2, 0},  // the click of a new report
  };
  ::unsetenv("FINORAMA_QUIET");
  for (const auto& t : tones) {
    FakeClock clock(DateTime{});
    int rings = 0, flashes = 0;
    BellSpeaker speaker(clock, [&] { ++rings; }, [&] { ++flashes; });
    speaker.Tone(t.hz, t.ticks);
    EXPECT_EQ(rings, t.rings) << t.hz;
    EXPECT_EQ(flashes, 0) << t.hz;
  }
}

TEST(BellSpeaker, TonesInARowAreHeardApartAndQuietFlashesInstead) {
  FakeClock clock(DateTime{});
  std::vector<double> at;
  int flashes = 0;
  BellSpeaker speaker(clock, [&] { at.push_back(clock.SecondsSinceMidnight()); }, [&] { ++flashes; });
  ::unsetenv("FINORAMA_QUIET");
  speaker.Tone(1200, 1);
  speaker.Tone(900, 1);
  speaker.Tone(100, 2);
  ASSERT_EQ(at.size(), 3u);
  // Bells closer than a fifth of a second run together into one sound.
  EXPECT_GE(at[1] - at[0], 0.2);
  EXPECT_GE(at[2] - at[1], 0.2);

  // FINORAMA_QUIET: a flash of the screen for each tone, no bell; "0" is not quiet.
  setenv("FINORAMA_QUIET", "1", 1);
  speaker.Tone(349, 0.7);
  speaker.Tone(1349, 0.7);
  EXPECT_EQ(at.size(), 3u);
  EXPECT_EQ(flashes, 2);
  setenv("FINORAMA_QUIET", "0", 1);
  speaker.Tone(349, 0.7);
  EXPECT_EQ(at.size(), 4u);
  EXPECT_EQ(flashes, 2);
  ::unsetenv("FINORAMA_QUIET");
}

}  // namespace
}  // namespace fin
