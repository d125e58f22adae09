#pragma once
// Replays a key script on a real machine: keys and mouse clicks come from the
// script first, then from the real keyboard (or the session ends), so a
// session written down with `--keys FILE` can be run again on the terminal.

#include <deque>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/key_script.h"

namespace fin {

// Reads and parses a key script file; throws KeyScriptError with the file's
// name for a file that cannot be read or holds an unknown key name.
std::vector<ScriptEvent> LoadKeyScriptFile(const std::string& path);

class ScriptKeyboard : public Keyboard, public Mouse {
 public:
  enum class AtEnd { RealKeyboard, EndSession };
  // `console` (may be null) is flushed before each scripted key, so the
  // replay is seen; `clock` sleeps through the script's waits.
  ScriptKeyboard(std::vector<ScriptEvent> events, Keyboard& real, Mouse& realMouse, Clock& clock,
                 Console* console, AtEnd atEnd);

  // Throws ScriptEnded at the end of the script when the session is to end there.
  std::string ReadKey(int timeoutMs) override;
  std::string ReadKeyDuringPause(int timeoutMs) override;
  bool Present() const override { return realMouse_.Present() || scriptedMouse_; }
  MouseState State() override;
  void ShowPointer(bool show) override { realMouse_.ShowPointer(show); }
  bool Replaying() const { return !events_.empty(); }

 private:
  std::deque<ScriptEvent> events_;
  Keyboard& real_;
  Mouse& realMouse_;
  Clock& clock_;
  Console* console_;
  AtEnd atEnd_;
  bool scriptedMouse_ = false;
  MouseState pending_;
  bool pendingSet_ = false;
};

}  // namespace fin
