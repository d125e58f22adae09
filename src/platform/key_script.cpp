/*
 * Turns a key script into events and hands them out one at a time. Each plain character is one
 * key, and line breaks are skipped. Text between < and > names a key, a mouse click, a wait or a
 * window resize, and an unknown name throws KeyScriptError. TakeScriptStep consumes the front
 * event of a queue and calls back for clicks, waits and resizes.
 */
#include "platform/key_script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/keys.h"

namespace fin {
namespace {

ScriptEvent KeyEvent(std::string key) {
  ScriptEvent e;
  e.key = std::move(key);
  return e;
}

ScriptEvent NamedEvent(const std::string& name) {
  struct Entry {
    const char* name;
    const std::string* key;
  };
  const Entry table[] = {{"Enter", &keys::kEnter},     {"Esc", &keys::kEsc},           {"Tab", &keys::kTab},
                         {"Backspace", &keys::kBackspace}, {"Ins", &keys::kIns},       {"Del", &keys::kDel},
                         {"Up", &keys::kUp},           {"Down", &keys::kDown},         {"Left", &keys::kLeft},
                         {"Right", &keys::kRight},     {"Home", &keys::kHome},         {"End", &keys::kEnd},
                         {"PgUp", &keys::kPgUp},       {"PgDn", &keys::kPgDn},         {"Ctrl-PgUp", &keys::kCtrlPgUp},
                         {"Ctrl-PgDn", &keys::kCtrlPgDn}, {"Ctrl-C", &keys::kCtrlC},   {"Ctrl-P", &keys::kCtrlP},
                         {"WheelUp", &keys::kWheelUp}, {"WheelDown", &keys::kWheelDown},
                         {"Ctrl-Z", &keys::kCtrlZ},    {"Ctrl-Y", &keys::kCtrlY}};
  for (const auto& e : table)
    if (name == e.name) return KeyEvent(*e.key);
  // The name Lt gives a literal "<", because a bare "<" opens a name.
  if (name == "Lt") return KeyEvent("<");
  // Only F1 to F10 are accepted. "F12" is out of range and "F1x" leaves text after the number, so
  // both end in the error.
  if (name.size() >= 2 && name[0] == 'F') {
    char* end = nullptr;
    long n = std::strtol(name.c_str() + 1, &end, 10);
    if (*end == '\0' && n >= 1 && n <= 10) return KeyEvent(keys::F(static_cast<int>(n)));
  }
  // Alt-x is accepted only when keys::Alt gives a key text for that character.
  if (name.size() == 5 && name.compare(0, 4, "Alt-") == 0 && !keys::Alt(name[4]).empty())
    return KeyEvent(keys::Alt(name[4]));
  // The form is "Mouse-L row,col" or "Mouse-R row,col". The size check guarantees the separator
  // and at least one character after it. Any other button letter gives 0 buttons and falls through
  // to the error.
  if (name.compare(0, 6, "Mouse-") == 0 && name.size() > 8) {
    ScriptEvent e;
    e.kind = ScriptEvent::Mouse;
    e.buttons = name[6] == 'L' ? 1 : name[6] == 'R' ? 2 : 0;
    int row = 0, col = 0;
    if (e.buttons && name[7] == ' ' && std::sscanf(name.c_str() + 8, "%d,%d", &row, &col) == 2) {
      e.row = row;
      e.col = col;
      return e;
    }
  }
  if (name.compare(0, 5, "Wait ") == 0) {
    ScriptEvent e;
    e.kind = ScriptEvent::Wait;
    char* end = nullptr;
    e.seconds = std::strtod(name.c_str() + 5, &end);
    // The number must fill the rest of the name and not be negative. "Wait 1.5" passes; "Wait 1s"
    // does not.
    if (end != name.c_str() + 5 && *end == '\0' && e.seconds >= 0) return e;
  }
  if (name.compare(0, 7, "Resize ") == 0) {
    ScriptEvent e;
    e.kind = ScriptEvent::Resize;
    int cols = 0, rows = 0;
    char tail = 0;
    // Columns come first: "Resize 100x30" gives 100 columns and 30 rows. A third match would mean
    // trailing text, so only exactly 2 is accepted.
    if (std::sscanf(name.c_str() + 7, "%dx%d%c", &cols, &rows, &tail) == 2 && cols > 0 && rows > 0) {
      e.row = rows;
      e.col = cols;
      return e;
    }
  }
  throw KeyScriptError("unknown key name <" + name + ">");
}

}  // namespace

std::vector<ScriptEvent> ParseKeyScript(std::string_view script) {
  std::vector<ScriptEvent> events;
  for (size_t i = 0; i < script.size(); ++i) {
    char ch = script[i];
    if (ch == '\r' || ch == '\n') continue;
    if (ch == '<') {
      // A name ends at the first '>', so no name can contain one.
      size_t close = script.find('>', i + 1);
      if (close == std::string_view::npos) throw KeyScriptError("unclosed < in key script");
      events.push_back(NamedEvent(std::string(script.substr(i + 1, close - i - 1))));
      // The loop's increment then steps past the '>'.
      i = close;
      continue;
    }
    events.push_back(KeyEvent(std::string(1, ch)));
  }
  return events;
}

std::string TakeScriptStep(std::deque<ScriptEvent>& events, int timeoutMs,
                           const std::function<void(int, int, int)>& click, const std::function<void(double)>& sleep,
                           const std::function<void(int, int)>& resize) {
  // The caller must ensure the queue is not empty; HeadlessPlatform::NextKey checks this before
  // calling.
  ScriptEvent& e = events.front();
  switch (e.kind) {
    case ScriptEvent::Key: {
      std::string k = std::move(e.key);
      events.pop_front();
      return k;
    }
    case ScriptEvent::Mouse:
      click(e.buttons, e.row, e.col);
      events.pop_front();
      return {};
    case ScriptEvent::Resize:
      // Without a callback, the resize is dropped.
      if (resize) resize(e.row, e.col);
      events.pop_front();
      return {};
    case ScriptEvent::Wait: {
      // Each step is at most the read's timeout, and never below 50 ms. For example, Wait 1 with a
      // 200 ms timeout takes 5 reads of 0.2 s, each returning no key, so the reader sees timeouts.
      // With a 0 timeout it takes 20 steps of 0.05 s.
      double step = std::min(e.seconds, std::max(timeoutMs, 50) / 1000.0);
      sleep(step);
      e.seconds -= step;
      // The tolerance lets floating-point leftovers from repeated subtraction still end the wait.
      if (e.seconds <= 1e-9) events.pop_front();
      return {};
    }
  }
  return {};
}

}  // namespace fin
