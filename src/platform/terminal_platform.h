#pragma once
// The whole machine on a real terminal: console, keyboard and mouse through
// ncursesw, the system clock, the bell as speaker and the printer queue. An
// optional key script is replayed before the real keyboard takes over.

#include <memory>
#include <vector>

#include "platform/bell_speaker.h"
#include "platform/printer_queue.h"
#include "platform/script_keyboard.h"
#include "platform/system_clock.h"
#include "platform/terminal_console.h"
#include "platform/terminal_input.h"

namespace fin {

struct TerminalPlatformOptions {
  TerminalOptions terminal;
  // Keys to replay first (from --keys FILE), and what happens after them.
  std::vector<ScriptEvent> script;
  ScriptKeyboard::AtEnd afterScript = ScriptKeyboard::AtEnd::RealKeyboard;
};

class TerminalPlatform {
 public:
  // Throws std::runtime_error when the terminal cannot be used.
  explicit TerminalPlatform(TerminalPlatformOptions options = {});
  Platform& platform() { return *platform_; }
  TerminalConsole& console() { return console_; }

 private:
  TerminalConsole console_;
  TerminalInput input_;
  TerminalMouse mouse_;
  SystemClock clock_;
  BellSpeaker speaker_;
  QueuePrinter printer_;
  std::unique_ptr<ScriptKeyboard> script_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace fin
