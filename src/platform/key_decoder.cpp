#include "platform/key_decoder.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace fin {
namespace {

constexpr int kEscByte = 27;

DecodedInput Make(DecodedInput::Kind kind, size_t used, std::string key = {}) {
  DecodedInput d;
  d.kind = kind;
  d.used = used;
  d.key = std::move(key);
  return d;
}

// A mouse report's button code for a notch of the (upright) wheel: 64 up, 65
// down, not a motion report.
bool WheelNotch(int b) { return (b & 64) && !(b & 32) && (b & 3) <= 1; }
DecodedInput WheelKey(int b, size_t used) {
  return Make(DecodedInput::Key, used, (b & 3) == 0 ? keys::kWheelUp : keys::kWheelDown);
}

DecodedInput KeyOf(std::string key, size_t used) {
  if (key.empty()) return Make(DecodedInput::Ignored, used);
  return Make(DecodedInput::Key, used, std::move(key));
}

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Keys curses names with its own constants.
std::string CursesKey(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(10)) return keys::F(code - KEY_F0);
  switch (code) {
    case KEY_UP: return keys::kUp;
    case KEY_DOWN: return keys::kDown;
    case KEY_LEFT: return keys::kLeft;
    case KEY_RIGHT: return keys::kRight;
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND: return keys::kHome;
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT: return keys::kEnd;
    case KEY_PPAGE:
    case KEY_A3: return keys::kPgUp;
    case KEY_NPAGE:
    case KEY_C3: return keys::kPgDn;
    case KEY_IC: return keys::kIns;
    case KEY_DC: return keys::kDel;
    case KEY_ENTER: return keys::kEnter;
    case KEY_BACKSPACE: return keys::kBackspace;
    case KEY_BTAB: return keys::Ext(15);  // Shift+Tab, as the PC reports it
    default: return {};
  }
}

// The key of a "CSI number ~" sequence (xterm, VT220, the Linux console).
std::string TildeKey(int number, int modifier) {
  bool ctrl = modifier == 5;
  if (modifier > 1 && !(ctrl && (number == 5 || number == 6))) return {};
  switch (number) {
    case 1:
    case 7: return keys::kHome;
    case 2: return keys::kIns;
    case 3: return keys::kDel;
    case 4:
    case 8: return keys::kEnd;
    case 5: return ctrl ? keys::kCtrlPgUp : keys::kPgUp;
    case 6: return ctrl ? keys::kCtrlPgDn : keys::kPgDn;
    case 11: case 12: case 13: case 14: case 15: return keys::F(number - 10);
    case 17: case 18: case 19: case 20: case 21: return keys::F(number - 11);
    default: return {};
  }
}

// The key of a sequence that ends in a letter (cursor keys, and F1-F4 in SS3 form).
std::string LetterKey(int final, int modifier) {
  if (modifier > 1) return {};
  switch (final) {
    case 'A': return keys::kUp;
    case 'B': return keys::kDown;
    case 'C': return keys::kRight;
    case 'D': return keys::kLeft;
    case 'H': return keys::kHome;
    case 'F': return keys::kEnd;
    case 'P': case 'Q': case 'R': case 'S': return keys::F(final - 'P' + 1);
    default: return {};
  }
}

// Parses "n;n;n" parameters; returns false on a private marker or anything odd.
std::vector<int> Params(std::span<const int> p) {
  std::vector<int> out{0};
  for (int c : p) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      out.back() = out.back() * 10 + (c - '0');
      if (out.back() > 100000) out.back() = 100000;
    }
  }
  return out;
}

// ESC [ ... : a control sequence. `units[0]` is ESC, `units[1]` is '['.
DecodedInput DecodeCsi(std::span<const int> units, bool final) {
  size_t i = 2;
  // The Linux console's F1-F5: ESC [ [ A ... E.
  if (i < units.size() && units[i] == '[') {
    if (i + 1 >= units.size()) return final ? Make(DecodedInput::Ignored, units.size()) : Make(DecodedInput::Incomplete, 0);
    int c = units[i + 1];
    return KeyOf(c >= 'A' && c <= 'E' ? keys::F(c - 'A' + 1) : std::string(), i + 2);
  }
  size_t paramStart = i;
  while (i < units.size() && units[i] >= 0x20 && units[i] <= 0x3F) ++i;  // parameters and intermediates
  if (i >= units.size()) return final ? Make(DecodedInput::Ignored, units.size()) : Make(DecodedInput::Incomplete, 0);
  int last = units[i];
  if (last < 0x40 || last > 0x7E) return Make(DecodedInput::Ignored, i);  // broken sequence: drop what came before
  std::span<const int> params = units.subspan(paramStart, i - paramStart);
  size_t used = i + 1;

  // Mouse, SGR form: ESC [ < b ; x ; y M (press) or m (release).
  if (!params.empty() && params[0] == '<') {
    if (last != 'M' && last != 'm') return Make(DecodedInput::Ignored, used);
    std::vector<int> p = Params(params.subspan(1));
    if (p.size() < 3) return Make(DecodedInput::Ignored, used);
    DecodedInput d = Make(DecodedInput::Mouse, used);
    int b = p[0];
    if (WheelNotch(b)) return last == 'M' ? WheelKey(b, used) : Make(DecodedInput::Ignored, used);
    if (b & (32 | 64)) return Make(DecodedInput::Ignored, used);  // motion and sideways wheel
    d.mouse.button = (b & 3) == 0 ? 1 : (b & 3) == 2 ? 2 : 0;
    d.mouse.press = last == 'M';
    d.mouse.col = p[1];
    d.mouse.row = p[2];
    return d;
  }
  // Mouse, X10 form: ESC [ M followed by three bytes.
  if (params.empty() && last == 'M') {
    if (units.size() < used + 3) return final ? Make(DecodedInput::Ignored, units.size()) : Make(DecodedInput::Incomplete, 0);
    int b = units[used] - 32;
    DecodedInput d = Make(DecodedInput::Mouse, used + 3);
    if (b >= 0 && WheelNotch(b)) return WheelKey(b, used + 3);
    if (b < 0 || (b & (32 | 64))) return Make(DecodedInput::Ignored, used + 3);
    d.mouse.button = (b & 3) == 0 ? 1 : (b & 3) == 2 ? 2 : 0;
    d.mouse.press = (b & 3) != 3;
    d.mouse.col = units[used + 1] - 32;
    d.mouse.row = units[used + 2] - 32;
    return d;
  }
  for (int c : params)
    if (c == '<' || c == '=' || c == '>' || c == '?' || c < '0') return Make(DecodedInput::Ignored, used);
  std::vector<int> p = Params(params);
  int modifier = p.size() > 1 ? p[1] : 1;
  if (last == '~') return KeyOf(TildeKey(p[0], modifier), used);
  if (p.size() == 1 && p[0] != 0 && p[0] != 1) return Make(DecodedInput::Ignored, used);
  return KeyOf(LetterKey(last, modifier), used);
}

// ESC O x: the application-mode cursor keys and F1-F4.
DecodedInput DecodeSs3(std::span<const int> units, bool final) {
  size_t i = 2;
  while (i < units.size() && ((units[i] >= '0' && units[i] <= '9') || units[i] == ';')) ++i;
  if (i >= units.size()) return final ? Make(DecodedInput::Ignored, units.size()) : Make(DecodedInput::Incomplete, 0);
  int last = units[i];
  std::vector<int> p = Params(units.subspan(2, i - 2));
  int modifier = p.size() > 1 ? p[1] : (p[0] > 1 ? p[0] : 1);
  if (last == 'M' && modifier == 1) return KeyOf(keys::kEnter, i + 1);  // keypad Enter
  return KeyOf(LetterKey(last, modifier), i + 1);
}

// A byte from 0x80 up: the start of a UTF-8 character, or a meta byte (Alt + key).
DecodedInput DecodeHigh(std::span<const int> units, bool final) {
  int lead = units[0];
  int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
  bool validLead = extra > 0 && lead >= 0xC2 && lead <= 0xF4;
  if (validLead) {
    size_t have = 1;
    while (have < units.size() && have <= static_cast<size_t>(extra) && units[have] >= 0x80 && units[have] <= 0xBF) ++have;
    if (have == static_cast<size_t>(extra) + 1) {
      char32_t cp = static_cast<char32_t>(lead & (0x3F >> extra));
      for (size_t k = 1; k < have; ++k) cp = (cp << 6) | static_cast<char32_t>(units[k] & 0x3F);
      uint8_t b = UnicodeToCp437(cp);
      return b >= 0x80 ? KeyOf(std::string(1, static_cast<char>(b)), have) : Make(DecodedInput::Ignored, have);
    }
    if (have == units.size() && !final) return Make(DecodedInput::Incomplete, 0);
    if (have > 1) return Make(DecodedInput::Ignored, have);  // a cut-off character
  }
  int plain = lead & 0x7F;
  return KeyOf(IsLetter(plain) ? keys::Alt(static_cast<char>(plain)) : std::string(), 1);
}

}  // namespace

DecodedInput DecodeInput(std::span<const int> units, bool final, const ExtraKeyCodes& extra) {
  if (units.empty()) return Make(DecodedInput::Incomplete, 0);
  int u = units[0];
  if (u >= 256) {
    if (u == KEY_MOUSE) return Make(DecodedInput::CursesMouse, 1);
    if (u == KEY_RESIZE) return Make(DecodedInput::Resize, 1);
    auto it = extra.find(u);
    if (it != extra.end()) return KeyOf(it->second, 1);
    return KeyOf(CursesKey(u), 1);
  }
  if (u == kEscByte) {
    if (units.size() == 1) return final ? KeyOf(keys::kEsc, 1) : Make(DecodedInput::Incomplete, 0);
    int next = units[1];
    if (next == '[') return DecodeCsi(units, final);
    if (next == 'O') {
      if (units.size() == 2 && final) return KeyOf(keys::Alt('O'), 2);
      return DecodeSs3(units, final);
    }
    if (IsLetter(next)) return KeyOf(keys::Alt(static_cast<char>(next)), 2);
    if (next == kEscByte || next >= 256) return KeyOf(keys::kEsc, 1);  // Esc, then another key
    return Make(DecodedInput::Ignored, 2);  // Alt with a key the program has no use for
  }
  if (u == '\r' || u == '\n') return KeyOf(keys::kEnter, 1);
  if (u == 127 || u == 8) return KeyOf(keys::kBackspace, 1);
  if (u == 0) return Make(DecodedInput::Ignored, 1);  // Ctrl+Space
  if (u < 0x80) return KeyOf(std::string(1, static_cast<char>(u)), 1);
  return DecodeHigh(units, final);
}

}  // namespace fin
