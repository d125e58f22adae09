/*
 * Checks DecodeInput, which looks at a buffer of input units (raw bytes or curses key codes) and
 * reports one decoded item with the count of units it used: a key text, a mouse report, a curses
 * mouse or resize event, an ignored sequence, or a request to wait for more. DecodeAll calls it
 * repeatedly and drops the used units, as the keyboard does, so a case compares as a list of key
 * texts. The boolean says whether more input may still come; with false, a partial sequence is
 * reported as Incomplete.
 */
#include "platform/key_decoder.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/keys.h"

namespace fin {
namespace {

std::vector<int> Bytes(const std::string& s) {
  std::vector<int> v;
  // Going through unsigned char keeps bytes above 127 as values 128 to 255 rather than negative
  // ints.
  for (unsigned char c : s) v.push_back(c);
  return v;
}

// Decodes a whole input as the keyboard would, returning the key texts (mouse
// reports as "mouse b r,c press|release").
std::vector<std::string> DecodeAll(std::vector<int> units, const ExtraKeyCodes& extra = {}) {
  std::vector<std::string> out;
  while (!units.empty()) {
    DecodedInput d = DecodeInput(units, true, extra);
    EXPECT_GT(d.used, 0u);
    // Each call must use at least one unit; the break stops an endless loop if one does not.
    if (d.used == 0) break;
    if (d.kind == DecodedInput::Key) out.push_back(d.key);
    if (d.kind == DecodedInput::Mouse)
      out.push_back("mouse " + std::to_string(d.mouse.button) + " " + std::to_string(d.mouse.row) + "," +
                    std::to_string(d.mouse.col) + (d.mouse.press ? " press" : " release"));
    units.erase(units.begin(), units.begin() + static_cast<long>(d.used));
  }
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> keys;
};

TEST(KeyDecoder, ByteSequences) {
  using namespace keys;
  // Unknown sequences, focus reports, Alt with a non-letter and UTF-8 characters with no code page
  // 437 form are consumed whole and give nothing, so the printable key after them still comes
  // through. In the x10 mouse case the expected texts show the position bytes offset by 32, so 33
  // + 9 becomes column 10, the button byte 32 reported as button 1, and 35 as a release with
  // button 0.
  const Case cases[] = {
      {"printable", "aZ 9~", {"a", "Z", " ", "9", "~"}},
      {"enter as CR and LF", "\r\n", {kEnter, kEnter}},
      {"tab", "\t", {kTab}},
      {"backspace as ^H and DEL", "\x08\x7f", {kBackspace, kBackspace}},
      {"ctrl keys", "\x03\x10", {kCtrlC, kCtrlP}},
      {"lone esc", "\x1b", {kEsc}},
      {"esc esc", "\x1b\x1b", {kEsc, kEsc}},
      {"alt letters", "\x1b" "f" "\x1b" "W", {Alt('F'), Alt('W')}},
      {"meta bytes", "\xe6\xc8", {Alt('F'), Alt('H')}},
      {"xterm F1-F4", "\x1bOP\x1bOS", {F(1), F(4)}},
      {"vt F keys", "\x1b[11~\x1b[15~\x1b[17~\x1b[21~", {F(1), F(5), F(6), F(10)}},
      {"linux console F1", "\x1b[[A", {F(1)}},
      {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA", {kUp, kDown, kRight, kLeft, kUp}},
      {"home end", "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH", {kHome, kEnd, kHome, kEnd, kHome}},
      {"pages ins del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {kPgUp, kPgDn, kIns, kDel}},
      {"ctrl pages", "\x1b[5;5~\x1b[6;5~", {kCtrlPgUp, kCtrlPgDn}},
      {"unknown sequences swallowed", "\x1b[1;2P\x1b[99~\x1b[?1;2c\x1b[1;5A\x1bO2Qx", {"x"}},
      {"focus reports swallowed", "\x1b[I\x1b[Oy", {"y"}},
      {"alt with a non-letter swallowed", "\x1b" "1" "\x1b" "\t" "z", {"z"}},
      {"utf-8 to code page 437", "\xc3\xa9\xe2\x94\x80", {"\x82", "\xc4"}},
      {"utf-8 without a code page 437 form swallowed", "\xe2\x82\xac" "a", {"a"}},
      {"sgr mouse", "\x1b[<0;12;5M\x1b[<0;12;5m\x1b[<2;1;25M",
       {"mouse 1 5,12 press", "mouse 1 5,12 release", "mouse 2 25,1 press"}},
      {"sgr wheel notches are keys", "\x1b[<64;3;3M\x1b[<65;3;3M", {kWheelUp, kWheelDown}},
      {"sgr motion, sideways wheel and wheel releases swallowed", "\x1b[<32;3;3M\x1b[<66;3;3M\x1b[<64;3;3mq", {"q"}},
      {"x10 wheel", std::string("\x1b[M") + char(32 + 65) + "!!", {kWheelDown}},
      {"x10 mouse", std::string("\x1b[M") + char(32) + char(33 + 9) + char(33 + 2) + "\x1b[M" + char(35) + "!!",
       {"mouse 1 3,10 press", "mouse 0 1,1 release"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeAll(Bytes(c.bytes)), c.keys) << c.name;
}

TEST(KeyDecoder, WaitsForTheRestOfASequence) {
  // Each of these prefixes could still grow into a longer sequence, so with no end of input it
  // must wait; the size names the failing case because the bytes don't print.
  const std::string partial[] = {"\x1b", "\x1b[", "\x1b[6;", "\x1bO", "\xc3", "\xe2\x94", "\x1b[<0;1"};
  for (const auto& p : partial) {
    std::vector<int> u = Bytes(p);
    EXPECT_EQ(DecodeInput(u, false).kind, DecodedInput::Incomplete) << p.size();
  }
  // Cut off for good: a lone lead byte of a letter is Alt+letter, a cut sequence is dropped whole.
  std::vector<int> lead = Bytes("\xc3");
  // Once the input is known to be final, a lone lead byte is taken as a meta byte and the test
  // expects Alt+C.
  DecodedInput d = DecodeInput(lead, true);
  EXPECT_EQ(d.key, keys::Alt('C'));
  std::vector<int> cut = Bytes("\x1b[6;");
  // A cut sequence is Ignored and uses every unit, so its tail is never read again as Esc followed
  // by text.
  d = DecodeInput(cut, true);
  EXPECT_EQ(d.kind, DecodedInput::Ignored);
  EXPECT_EQ(d.used, cut.size());
}

TEST(KeyDecoder, CursesKeyCodes) {
  using namespace keys;
  // Extra maps codes that curses has no names for, here 600 and 601, onto key texts.
  ExtraKeyCodes extra{{600, kCtrlPgUp}, {601, kCtrlPgDn}};
  // KEY_F(11) and 777 have no expected texts: neither is decoded as a key, so the list ends at
  // kCtrlPgDn.
  std::vector<int> units = {KEY_F(1), KEY_F(10), KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_HOME, KEY_END,
                            KEY_PPAGE, KEY_NPAGE, KEY_IC, KEY_DC, KEY_BACKSPACE, KEY_ENTER, 600, 601,
                            KEY_F(11), 777};
  std::vector<std::string> expected = {F(1), F(10), kUp,  kDown, kLeft,      kRight,   kHome,     kEnd,
                                       kPgUp, kPgDn, kIns, kDel, kBackspace, kEnter, kCtrlPgUp, kCtrlPgDn};
  EXPECT_EQ(DecodeAll(units, extra), expected);
  std::vector<int> mouse = {KEY_MOUSE};
  // A lone KEY_MOUSE or KEY_RESIZE is reported as its own kind, for the caller to fetch the mouse
  // event or lay the screen out again.
  EXPECT_EQ(DecodeInput(mouse, true).kind, DecodedInput::CursesMouse);
  std::vector<int> resize = {KEY_RESIZE};
  EXPECT_EQ(DecodeInput(resize, true).kind, DecodedInput::Resize);
  // Esc followed by a key curses recognised: Esc first, then the key.
  std::vector<int> escThenUp = {27, KEY_UP};
  // Esc before a curses code is not merged into an Alt key.
  EXPECT_EQ(DecodeAll(escThenUp), (std::vector<std::string>{kEsc, kUp}));
}

}  // namespace
}  // namespace fin
