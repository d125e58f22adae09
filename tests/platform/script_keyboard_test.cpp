/*
 * Tests a keyboard and mouse that replay a parsed key script before the real devices: keys,
 * function keys, clicks and waits come out in script order, a wait moves the clock on, and the
 * screen is flushed before each scripted event. At the end of the script either the real keyboard
 * takes over or the next read throws to end the session. Loading a script file is also checked,
 * including that errors name the file.
 */
#include "platform/script_keyboard.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/headless.h"
#include "platform/keys.h"

namespace fin {
namespace {

// Stands in for the real keyboard and mouse: keys come from the queue, then empty strings once it
// runs out, and the mouse always reports button state 2.
struct RealKeys : Keyboard, Mouse {
  std::deque<std::string> keys;
  std::string ReadKey(int) override {
    if (keys.empty()) return {};
    std::string k = keys.front();
    keys.pop_front();
    return k;
  }
  bool Present() const override { return false; }
  MouseState State() override { return MouseState{2, 9, 9}; }
};

// Counts flushes, so the test can see the screen shown before each scripted event.
struct CountingConsole : Console {
  int flushes = 0;
  void Flush() override { ++flushes; }
};

TEST(ScriptKeyboard, ScriptFirstThenTheRealKeyboard) {
  RealKeys real;
  real.keys = {"r"};
  FakeClock clock(DateTime{});
  CountingConsole console;
  ScriptKeyboard kb(ParseKeyScript("a<F9><Mouse-L 4,7><Wait 0.1>b"), real, real, clock, &console,
                    ScriptKeyboard::AtEnd::RealKeyboard);
  EXPECT_TRUE(kb.Present()) << "a script with clicks has a mouse";
  EXPECT_EQ(kb.ReadKey(100), "a");
  EXPECT_EQ(kb.ReadKey(100), keys::F(9));
  // The click gives an empty key; its press shows in the next State call and is released by the
  // one after.
  EXPECT_EQ(kb.ReadKey(100), "");
  MouseState m = kb.State();
  EXPECT_EQ(m.buttons, 1);
  EXPECT_EQ(m.row, 4);
  EXPECT_EQ(m.col, 7);
  EXPECT_EQ(kb.State().buttons, 0);
  // The wait also returns an empty key, after moving the fake clock on by 0.1 seconds.
  EXPECT_EQ(kb.ReadKey(100), "");  // the wait
  EXPECT_NEAR(clock.SecondsSinceMidnight(), 0.1, 1e-6);
  EXPECT_EQ(kb.ReadKey(100), "b");
  EXPECT_FALSE(kb.Replaying());
  EXPECT_EQ(kb.ReadKey(100), "r");
  EXPECT_EQ(kb.State().buttons, 2) << "the real mouse after the script";
  // Five flushes for the five scripted events a, F9, click, wait and b; the real key r adds none.
  EXPECT_EQ(console.flushes, 5) << "the screen is shown before every scripted event";
}

TEST(ScriptKeyboard, EndOfScriptCanEndTheSession) {
  RealKeys real;
  real.keys = {"r"};
  FakeClock clock(DateTime{});
  // With no console the script replays without flushing anything.
  ScriptKeyboard kb(ParseKeyScript("x"), real, real, clock, nullptr, ScriptKeyboard::AtEnd::EndSession);
  EXPECT_EQ(kb.ReadKey(0), "x");
  EXPECT_THROW(kb.ReadKey(0), ScriptEnded);
}

TEST(ScriptKeyboard, LoadsAFileAndNamesItInErrors) {
  std::filesystem::path p = std::filesystem::temp_directory_path() / ("finorama-keys-" + std::to_string(getpid()));
  // The letters a and b, Enter and Alt-F make four events; the line breaks add none.
  std::ofstream(p) << "ab<Enter>\n<Alt-F>\n";
  auto events = LoadKeyScriptFile(p.string());
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[3].key, keys::Alt('F'));
  std::ofstream(p) << "<Nonsense>";
  try {
    LoadKeyScriptFile(p.string());
    ADD_FAILURE() << "no error";
  } catch (const KeyScriptError& e) {
    EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos);
  }
  std::filesystem::remove(p);
  // Once the file is removed, the missing file is reported with the same error type.
  EXPECT_THROW(LoadKeyScriptFile(p.string()), KeyScriptError);
}

}  // namespace
}  // namespace fin
