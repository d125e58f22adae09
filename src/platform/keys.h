#pragma once
// Key texts: an ordinary character is one character; an extended key is the
// character 0 followed by the key's scan code. Mouse events reach the program
// as texts that begin with "MC" or "NS".

#include <string>
#include <string_view>

namespace fin::keys {

inline std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
inline bool IsExt(std::string_view k) { return k.size() == 2 && k[0] == '\0'; }

inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kTab = "\t";
inline const std::string kBackspace = "\b";
inline const std::string kCtrlC = "\x03";
inline const std::string kCtrlP = "\x10";
// Undo and redo on the main list.
inline const std::string kCtrlZ = "\x1a";
inline const std::string kCtrlY = "\x19";

inline std::string F(int n) { return Ext(58 + n); }  // F1-F10: scan codes 59-68
inline const std::string kUp = Ext(72);
inline const std::string kDown = Ext(80);
inline const std::string kLeft = Ext(75);
inline const std::string kRight = Ext(77);
inline const std::string kHome = Ext(71);
inline const std::string kEnd = Ext(79);
inline const std::string kPgUp = Ext(73);
inline const std::string kPgDn = Ext(81);
inline const std::string kIns = Ext(82);
inline const std::string kDel = Ext(83);
inline const std::string kCtrlPgUp = Ext(132);
inline const std::string kCtrlPgDn = Ext(118);
// The mouse wheel, turned one notch up or down (codes no PC key has).
inline const std::string kWheelUp = Ext(200);
inline const std::string kWheelDown = Ext(201);
// Not a key: the main screen was laid out again for a window of another size
// while it waited, and the main loop goes round to draw its hint and bar.
inline const std::string kResized = Ext(202);

// Alt + a letter, by the PC's scan codes (Alt+A 30 ... Alt+Z 44). Empty for a non-letter.
std::string Alt(char letter);
inline const std::string kAltW = Ext(17);
inline const std::string kAltH = Ext(35);
// The seven menu keys in title order: File, Transactions, Reports, Budgets, Graphs, Options, Help.
inline const std::string kMenuKeys[7] = {Ext(33), Ext(20), Ext(19), Ext(48), Ext(34), Ext(24), Ext(35)};
// 1-7 for a menu key, 0 otherwise.
int MenuKeyIndex(std::string_view key);

// A readable name for a key text ("<F9>", "<Alt-F>", "a"), as the key scripts write it.
std::string Name(std::string_view key);

}  // namespace fin::keys
