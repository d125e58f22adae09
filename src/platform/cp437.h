#pragma once
// Code page 437 to Unicode: the one table through which the screen's
// characters are shown and texts are converted for export.

#include <cstdint>
#include <string>
#include <string_view>

namespace fin {

// The Unicode code point of a code page 437 byte. Byte 0 shows as a blank.
char32_t Cp437ToUnicode(uint8_t byte);
// A code page 437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view text);
// The code page 437 byte of a code point, or 0 when it has none.
uint8_t UnicodeToCp437(char32_t cp);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace fin
