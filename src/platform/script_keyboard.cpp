/*
 * Serves scripted keys and mouse clicks from a queue until it empties, then passes reads to the
 * real keyboard and mouse or ends the session by throwing ScriptEnded. Each scripted step flushes
 * the console first, sleeps the script's waits on the clock, and leaves a scripted click in
 * pending_ for State to report.
 */
#include "platform/script_keyboard.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/key_script.h"

namespace fin {

std::vector<ScriptEvent> LoadKeyScriptFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw KeyScriptError("cannot read the key script " + path);
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return ParseKeyScript(text.str());
  } catch (const KeyScriptError& e) {
    throw KeyScriptError(path + ": " + e.what());
  }
}

ScriptKeyboard::ScriptKeyboard(std::vector<ScriptEvent> events, Keyboard& real, Mouse& realMouse, Clock& clock,
                               Console* console, AtEnd atEnd)
    : events_(events.begin(), events.end()),
      real_(real),
      realMouse_(realMouse),
      clock_(clock),
      console_(console),
      atEnd_(atEnd) {
  // One scripted mouse event is enough for Present to report a mouse, even without a real one.
  for (const auto& e : events_)
    if (e.kind == ScriptEvent::Mouse) scriptedMouse_ = true;
}

std::string ScriptKeyboard::ReadKey(int timeoutMs) {
  if (events_.empty()) {
    if (atEnd_ == AtEnd::EndSession) throw ScriptEnded();
    return real_.ReadKey(timeoutMs);
  }
  if (console_) console_->Flush();
  return TakeScriptStep(
      events_, timeoutMs,
      [this](int b, int r, int c) {
        pending_ = MouseState{b, r, c};
        pendingSet_ = true;
      },
      [this](double seconds) { clock_.Sleep(seconds); });
}

std::string ScriptKeyboard::ReadKeyDuringPause(int timeoutMs) {
  // At the end of a script that ends the session, a pause sleeps out its timeout and returns no
  // key instead of throwing.
  if (events_.empty() && atEnd_ == AtEnd::EndSession) {
    clock_.Sleep(timeoutMs / 1000.0);
    return {};
  }
  return ReadKey(timeoutMs);
}

MouseState ScriptKeyboard::State() {
  if (pendingSet_) {
    MouseState s = pending_;
    // The first State after a click reports its buttons; the next reports the same position with
    // no buttons and clears pendingSet_, so each click is pressed and then released.
    pending_.buttons = 0;  // a scripted click is released after one look
    if (s.buttons == 0) pendingSet_ = false;
    return s;
  }
  // While the script runs, the real mouse is not read.
  return events_.empty() ? realMouse_.State() : MouseState{};
}

}  // namespace fin
