#pragma once
// The colour pairs the kit draws with, taken from the eight colour roles of the
// settings each time they are used, so a change of colours shows at the next redraw.

#include <cstdint>

#include "model/ledger_state.h"

namespace fin {

struct Colours {
  uint8_t fg = 7;
  uint8_t bg = 0;
};

inline uint8_t ColourByte(int c) { return static_cast<uint8_t>(c & 15); }

inline Colours MainColours(const Settings& s) { return {ColourByte(s.MainForeground), ColourByte(s.MainBackground)}; }
// Background role as foreground and the other way round (scroll arrows, selection bar).
inline Colours ReversedMainColours(const Settings& s) {
  return {ColourByte(s.MainBackground), ColourByte(s.MainForeground)};
}
inline Colours MenuBarColours(const Settings& s) {
  return {ColourByte(s.MenuBarForeground), ColourByte(s.MenuBarBackground)};
}
inline Colours EntryColours(const Settings& s) { return {ColourByte(s.EntryForeground), ColourByte(s.EntryBackground)}; }
// The colours of a field's text while it is edited: the entry colours reversed.
inline Colours TypingColours(const Settings& s) { return {ColourByte(s.EntryBackground), ColourByte(s.EntryForeground)}; }
inline Colours MenuColours(const Settings& s) {
  return {ColourByte(s.MenuBarForeground), ColourByte(s.MenuHelpBackground)};
}
constexpr Colours kShadowColours{8, 0};

// The colours of the settings dialog's F5 key.
void SetDefaultColours(Settings& s);

}  // namespace fin
