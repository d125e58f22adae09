#pragma once
// Turns what a terminal sends into the program's key texts. The input is a run
// of units: bytes (0-255) as the terminal sent them, or curses key codes (256
// and up) where curses already recognised a sequence. Keeping this a pure
// function lets every sequence be tested without a terminal.

#include <cstddef>
#include <map>
#include <span>
#include <string>

namespace fin {

// A mouse report: which button changed (1 left, 2 right, 0 another button or
// the wheel) and the text row and column from 1.
struct MouseReport {
  int button = 0;
  bool press = false;
  int row = 0;
  int col = 0;
};

struct DecodedInput {
  enum Kind {
    Key,         // `key` holds the key text
    Ignored,     // a sequence the program has no key for: swallowed
    Mouse,       // `mouse` holds the report
    CursesMouse, // curses has a mouse event waiting (ask curses for it)
    Resize,      // the terminal changed size
    Incomplete   // the units so far begin a longer sequence: wait for more
  } kind = Ignored;
  std::string key;
  MouseReport mouse;
  size_t used = 0;  // units consumed
};

// The curses codes of keys that have no fixed curses constant (such as
// Ctrl+PgUp), found in the terminal's description at start, with their key texts.
using ExtraKeyCodes = std::map<int, std::string>;

// Decodes the first key of `units`. With `final` set no more units are coming
// soon, so a lone Esc is the Esc key and a cut-off sequence is swallowed.
DecodedInput DecodeInput(std::span<const int> units, bool final, const ExtraKeyCodes& extra = {});

}  // namespace fin
