#pragma once
// Keyboard and mouse on a real terminal. Keys are read through curses (which
// knows the terminal's key sequences) and finished by DecodeInput, which also
// handles Alt+letter, meta bytes, UTF-8 and the sequences curses leaves raw.
// Mouse reports update a button state that the mouse reads.

#include <deque>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/key_decoder.h"

namespace fin {

class TerminalConsole;

class TerminalInput : public Keyboard {
 public:
  explicit TerminalInput(TerminalConsole& console);

  // Shows what was drawn, then waits for a key (a negative timeout waits for good).
  std::string ReadKey(int timeoutMs) override;

  // Takes in whatever input is waiting, without waiting: mouse reports update
  // the state, keys are kept for ReadKey.
  void Pump();
  MouseState TakeMouseState();
  bool MousePresent() const;

 private:
  enum class Outcome { None, Key, Mouse, Resize };
  // Reads one unit; -1 when none came within `timeoutMs`.
  int Next(int timeoutMs);
  // Reads and decodes one event; `timeoutMs` bounds the wait for its first unit.
  Outcome ReadEvent(int timeoutMs, std::string& key);
  void ApplyMouse(const MouseReport& m);

  TerminalConsole& console_;
  std::vector<int> units_;         // read, not yet decoded
  std::deque<std::string> keys_;   // decoded by Pump, not yet returned
  int down_ = 0;                   // buttons held
  int latched_ = 0;                // buttons pressed since the mouse was last looked at
  int row_ = 0, col_ = 0;
  bool mouseEvent_ = false;        // a mouse report arrived since the last key read
};

class TerminalMouse : public Mouse {
 public:
  explicit TerminalMouse(TerminalInput& input) : input_(input) {}
  bool Present() const override { return input_.MousePresent(); }
  MouseState State() override {
    input_.Pump();
    return input_.TakeMouseState();
  }

 private:
  TerminalInput& input_;
};

}  // namespace fin
