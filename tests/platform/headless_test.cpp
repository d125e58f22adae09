/*
 * Checks the headless platform's key script: literal text and named keys in angle brackets become
 * keyboard key texts, mouse and resize entries feed the mouse and console, and Wait entries
 * advance the fake clock. It also checks the code page 437 conversions.
 */
#include "platform/headless.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace fin {
namespace {

TEST(KeyScript, NamesAndLiteralText) {
  HeadlessPlatform h;
  // <Lt> yields a literal '<'.
  h.Type("ab<F9><Alt-F><Down><Ctrl-PgDn><Lt>\n<Enter>");
  Keyboard& kb = h.platform().keyboard;
  const std::string expected[] = {"a", "b", keys::F(9), keys::Alt('F'), keys::kDown, keys::kCtrlPgDn, "<", "\r"};
  for (const auto& e : expected) EXPECT_EQ(kb.ReadKey(0), e);
  // Reading past the end of the script throws ScriptEnded, while an unknown name throws
  // KeyScriptError as soon as it is typed.
  EXPECT_THROW(kb.ReadKey(0), ScriptEnded);
  EXPECT_THROW(h.Type("<Bogus>"), KeyScriptError);
}

TEST(KeyScript, MouseClickIsSeenOnceThenReleased) {
  HeadlessPlatform h;
  h.Type("<Mouse-L 5,12>x");
  // The click reaches the reader as an empty key text; the state then shows button 1 at row 5,
  // column 12 once, and the next State call reports no buttons.
  EXPECT_EQ(h.platform().keyboard.ReadKey(100), "");
  MouseState s = h.platform().mouse.State();
  EXPECT_EQ(s.buttons, 1);
  EXPECT_EQ(s.row, 5);
  EXPECT_EQ(s.col, 12);
  EXPECT_EQ(h.platform().mouse.State().buttons, 0);
  EXPECT_EQ(h.platform().keyboard.ReadKey(100), "x");
}

// A script's resize gives the window its rows; the screen takes them when the
// program lays it out again. Sizes that cannot be read are refused.
TEST(KeyScript, ResizeOffersTheWindowsRows) {
  HeadlessPlatform h;
  EXPECT_EQ(h.platform().console.WindowRows(), 25);
  // The resize changes only WindowRows to 43; Screen keeps its 25 rows until the program lays the
  // screen out again.
  h.Type("<Resize 132x43>w<WheelUp><WheelDown>");
  EXPECT_EQ(h.platform().keyboard.ReadKey(100), "");
  EXPECT_EQ(h.platform().console.WindowRows(), 43);
  EXPECT_EQ(h.platform().console.Screen().Rows(), 25);
  EXPECT_EQ(h.platform().keyboard.ReadKey(100), "w");
  EXPECT_EQ(h.platform().keyboard.ReadKey(100), keys::kWheelUp);
  EXPECT_EQ(h.platform().keyboard.ReadKey(100), keys::kWheelDown);
  h.ResizeWindow(10, 40);  // below the least size: the screen keeps its 25 rows
  EXPECT_EQ(h.platform().console.WindowRows(), 25);
  for (const char* bad : {"<Resize 132>", "<Resize 132x43x2>", "<Resize x43>", "<Resize -1x30>"})
    EXPECT_THROW(h.Type(bad), KeyScriptError) << bad;
}

TEST(FakeClock, WaitAdvancesTimeAcrossMidnight) {
  // Half a minute before midnight on the last day of a year, a 45-second wait lands 15 seconds
  // into the next day, rolling year, month and day together.
  HeadlessPlatform h(DateTime{2026, 12, 31, 23, 59, 30, 0});
  h.Type("<Wait 45>");
  while (!h.ScriptDone()) h.platform().keyboard.ReadKey(1000);
  DateTime t = h.clock().Now();
  EXPECT_EQ(t.year, 2027);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.second, 15);
  EXPECT_NEAR(h.clock().SecondsSinceMidnight(), 15.0, 1e-9);
}

TEST(Cp437, BoxDrawingAndRoundTrip) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\xB1\xFB"), "╔═╗▒√");
  // Every byte from 1 to 255 must map to a code point that maps back to the same byte.
  for (int b = 1; b < 256; ++b) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(b))), b) << b;
}

}  // namespace
}  // namespace fin
