// The program's tones as a terminal gives them: each tone the headless speaker
// recorded is played through the terminal's speaker, which rings the bell (or
// flashes the screen where quiet was asked for).

#include <cstdlib>

#include "e2e/session.h"
#include "platform/bell_speaker.h"

namespace fin {
namespace {

struct Signals {
  int bells = 0;
  int flashes = 0;
};

Signals OnTheTerminal(const std::vector<std::pair<int, double>>& tones) {
  FakeClock clock(DateTime{2026, 4, 15, 10, 0, 0, 0});
  Signals s;
  BellSpeaker speaker(clock, [&] { ++s.bells; }, [&] { ++s.flashes; });
  for (auto [hz, ticks] : tones) speaker.Tone(hz, ticks);
  return s;
}

// April: Medical has a budget of 50.00 and nothing spent; Savings has no
// transactions, Checking one that is not cleared.
Signals RunYear(const std::string& script) {
  Session s;
  s.MakeDataDirectory("y", "04-01-2026",
                      {{5, "Checking Account", "CH", 500},
                       {5, "Savings", "SV", 100},
                       {1, "Misc Income", "MI"},
                       {2, "Medical", "MD", 0, 50}});
  s.Run("<F9><Alt-T>c10<Down>Stamps<Down>MI<F9><Esc>" + script);
  return OnTheTerminal(s.h.Tones());
}

TEST(Sounds, EveryDesignedToneReachesTheTerminal) {
  struct Case {
    const char* what;
    std::string plain, sounding;
    int extra;  // bells the second script rings more than the first
  } cases[] = {
      // Over budget: three tones, three bells.
      {"over budget", "<Alt-T>c40<Down>Doctor<Down>MD<F9><Esc>", "<Alt-T>c60<Down>Doctor<Down>MD<F9><Esc>", 3},
      // No payment reminder to take: the notice beep.
      {"end of the reminders", "<Alt-T>c<Esc>", "<Alt-T>c<F5><Esc>", 1},
      // An empty clearing list: its tone when it is shown and with its hint.
      {"all cleared", "<Alt-T>rc", "<Alt-T>rs", 2},
  };
  ::unsetenv("FINORAMA_QUIET");
  for (const Case& c : cases) {
    Signals plain = RunYear(c.plain), sounding = RunYear(c.sounding);
    EXPECT_EQ(sounding.bells - plain.bells, c.extra) << c.what;
    EXPECT_EQ(sounding.flashes + plain.flashes, 0) << c.what;
  }
  ::setenv("FINORAMA_QUIET", "1", 1);
  Signals quiet = RunYear(cases[0].sounding), plain = RunYear(cases[0].plain);
  EXPECT_EQ(quiet.bells + plain.bells, 0);
  EXPECT_EQ(quiet.flashes - plain.flashes, 3);
  ::unsetenv("FINORAMA_QUIET");
}

}  // namespace
}  // namespace fin
