// The status line of a long step reaches the terminal while the step runs,
// not only when the program next waits for a key: on a slow disk the user
// sees what is happening. A fast step does not flush at every message, and
// nothing but the status line and the busy label is shown before the step's
// changes are on disk.

#include <optional>

#include "e2e/session.h"

namespace fin {
namespace {

// A disk on which every read takes a while (of the headless clock).
struct SlowDisk : PosixFileSystem {
  FakeClock* clock = nullptr;
  double secondsPerRead = 0;
  std::optional<std::string> Read(const std::string& path) override {
    if (clock) clock->Advance(secondsPerRead);
    return PosixFileSystem::Read(path);
  }
  void Sync(int) override {}
  void SyncDirectory(const std::string&) override {}
};

TEST(Progress, EachStepOfALongCommandIsShownOnASlowDiskOnlyAFewOnAFastOne) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<std::string> steps;
  } cases[] = {
      {"search", "<Alt-R>sgift<Down>1<Down>4<F9>",
       {"Scanning January for 'gift'", "Scanning February for 'gift'", "Scanning March for 'gift'",
        "Scanning April for 'gift'"}},
      {"month change", "<Alt-F>oy", {"Reading May data . . ."}},
  };
  for (const Case& c : cases) {
    for (double secondsPerRead : {0.5, 0.0}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(secondsPerRead));
      SlowDisk disk;
      Session s(DateTime{2026, 4, 15, 10, 0, 0, 0}, &disk);
      s.MakeDataDirectory("y", "04-01-2026");
      s.Run("<F9>");
      disk.clock = &s.h.clock();
      disk.secondsPerRead = secondsPerRead;
      s.Continue(c.keys);
      int shown = 0;
      for (const std::string& step : c.steps) shown += s.Saw(step);
      if (secondsPerRead > 0)
        EXPECT_EQ(shown, static_cast<int>(c.steps.size()));
      else
        EXPECT_LE(shown, 1);
    }
  }
}

}  // namespace
}  // namespace fin
