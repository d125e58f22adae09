/*
 * Builds Alt-letter texts from a table of PC scan codes for Alt+A to Alt+Z, finds a key's place
 * among the seven menu keys, and turns any key text into the name the key scripts use. Name tries
 * the plain control keys first, then the function-key range, then a table of named extended keys,
 * then every Alt letter.
 */
#include "platform/keys.h"

namespace fin::keys {

namespace {
// Scan codes of Alt+A ... Alt+Z.
constexpr int kAltScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
}  // namespace

std::string Alt(char letter) {
  // Lower-case letters fold to upper case, so Alt('f') and Alt('F') give the same text.
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return {};
  return Ext(kAltScan[letter - 'A']);
}

int MenuKeyIndex(std::string_view key) {
  for (int i = 0; i < 7; ++i)
    if (key == kMenuKeys[i]) return i + 1;
  return 0;
}

std::string Name(std::string_view key) {
  if (key == kEnter) return "<Enter>";
  if (key == kEsc) return "<Esc>";
  if (key == kTab) return "<Tab>";
  if (key == kBackspace) return "<Backspace>";
  if (key == kCtrlC) return "<Ctrl-C>";
  if (key == kCtrlP) return "<Ctrl-P>";
  if (IsExt(key)) {
    int scan = static_cast<unsigned char>(key[1]);
    // Scan codes 59-68 are F1-F10, the inverse of keys::F: scan 67 gives 67 - 58 = 9, "<F9>".
    if (scan >= 59 && scan <= 68) return "<F" + std::to_string(scan - 58) + ">";
    struct Named {
      const std::string* key;
      const char* name;
    };
    const Named named[] = {{&kUp, "<Up>"},     {&kDown, "<Down>"},         {&kLeft, "<Left>"},
                           {&kRight, "<Right>"}, {&kHome, "<Home>"},         {&kEnd, "<End>"},
                           {&kPgUp, "<PgUp>"},   {&kPgDn, "<PgDn>"},         {&kIns, "<Ins>"},
                           {&kDel, "<Del>"},     {&kCtrlPgUp, "<Ctrl-PgUp>"}, {&kCtrlPgDn, "<Ctrl-PgDn>"},
                           {&kWheelUp, "<WheelUp>"}, {&kWheelDown, "<WheelDown>"}};
    for (const auto& n : named)
      if (key == *n.key) return n.name;
    for (char c = 'A'; c <= 'Z'; ++c)
      if (key == Alt(c)) return std::string("<Alt-") + c + ">";
    // An extended key that matches none of the tables still gets a distinct name, built from its
    // scan code.
    return "<Scan-" + std::to_string(scan) + ">";
  }
  return std::string(key);
}

}  // namespace fin::keys
