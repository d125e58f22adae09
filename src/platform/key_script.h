#pragma once
// Key scripts: a whole session written as text, for tests and for replaying a
// session against a real terminal. Literal characters type themselves; names in
// angle brackets stand for the other keys and events:
//   <Enter> <Esc> <Tab> <Backspace> <Ins> <Del> <Up> <Down> <Left> <Right>
//   <Home> <End> <PgUp> <PgDn> <Ctrl-PgUp> <Ctrl-PgDn> <F1>..<F10> <Alt-F>
//   <Ctrl-C> <Ctrl-P> <Lt> (a literal "<"), <Mouse-L row,col>, <Mouse-R row,col>,
//   <WheelUp> <WheelDown> (the mouse wheel, one notch),
//   <Wait seconds> (nothing happens for that long), <Resize COLSxROWS> (the
//   window takes that size, as when the user drags its corner).
// Line breaks in the script are ignored; type <Enter> for the Enter key.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace fin {

// Thrown by a keyboard reading a key script when the script has no more input:
// the program ends cleanly where it stands.
class ScriptEnded : public std::exception, public SessionEnding {
 public:
  const char* what() const noexcept override { return "key script ended"; }
};

struct ScriptEvent {
  enum Kind { Key, Mouse, Wait, Resize } kind = Key;
  std::string key;
  int buttons = 0;
  int row = 0;
  int col = 0;
  double seconds = 0;
};

class KeyScriptError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Throws KeyScriptError for a name it does not know.
std::vector<ScriptEvent> ParseKeyScript(std::string_view script);

// Takes the next step of a script whose events are not empty: a key comes back
// as its text; a mouse click goes to `click` (buttons, row, column) and gives
// the empty text; a wait lets time pass through `sleep`, at most the caller's
// timeout (at least 50 ms) at a time, and stays until it is used up; a resize
// goes to `resize` (rows, columns; ignored when there is none) and gives the
// empty text.
std::string TakeScriptStep(std::deque<ScriptEvent>& events, int timeoutMs,
                           const std::function<void(int, int, int)>& click, const std::function<void(double)>& sleep,
                           const std::function<void(int, int)>& resize = nullptr);

}  // namespace fin
