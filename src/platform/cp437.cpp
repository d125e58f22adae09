/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8. Both directions come from
 * one table of sixteen UTF-8 rows. On first use it is decoded into a byte-to-code-point array and
 * a code-point-to-byte map, which every later conversion reads.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace fin {
namespace {

// Sixteen characters a row, bytes 0x00 to 0xFF.
constexpr const char* kRows[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼", "►◄↕‼¶§▬↨↑↓→←∟↔▲▼", " !\"#$%&'()*+,-./", "0123456789:;<=>?",
    "@ABCDEFGHIJKLMNO", "PQRSTUVWXYZ[\\]^_", "`abcdefghijklmno", "pqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅ", "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ", "áíóúñÑªº¿⌐¬½¼¡«»", "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧", "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀", "αßΓπΣσµτΦΘΩδ∞φε∩", "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0",
};

// Decodes one UTF-8 sequence and moves the pointer past it. The lead byte alone sets how many
// continuation bytes follow, so the input must be well-formed, as the table's rows are.
char32_t DecodeOne(const unsigned char*& p) {
  char32_t c = *p++;
  if (c < 0x80) return c;
  // For example, a lead byte of 0xE2 gives two continuation bytes: its low four bits are kept, and
  // each continuation byte adds six more bits.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
  c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : 0x1F;
  while (extra-- > 0) c = (c << 6) | (*p++ & 0x3F);
  return c;
}

struct Tables {
  std::array<char32_t, 256> toUnicode{};
  std::unordered_map<char32_t, uint8_t> fromUnicode;
  Tables() {
    int b = 0;
    for (const char* row : kRows) {
      const auto* p = reinterpret_cast<const unsigned char*>(row);
      for (int i = 0; i < 16; ++i, ++b) toUnicode[static_cast<size_t>(b)] = DecodeOne(p);
    }
    // Going from 255 down to 1 lets a code point that appears under two bytes keep the lower byte.
    // Byte 0 is never entered, so no lookup returns 0 for a match.
    for (int i = 255; i >= 1; --i) fromUnicode[toUnicode[static_cast<size_t>(i)]] = static_cast<uint8_t>(i);
  }
};

const Tables& GetTables() {
  // A function-local static is built on the first call, and the language makes that initialisation
  // thread-safe.
  static const Tables tables;
  return tables;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) { return GetTables().toUnicode[byte]; }

void AppendUtf8(std::string& out, char32_t cp) {
  // Standard UTF-8 lengths: one byte below 0x80, two below 0x800, three below 0x10000, four
  // beyond. For example, 0x2591 takes the three-byte branch and gives E2 96 91.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // Each input byte yields one code point of one to four bytes, so the input size is a lower bound
  // for the output.
  out.reserve(text.size());
  for (char ch : text) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(ch)));
  return out;
}

uint8_t UnicodeToCp437(char32_t cp) {
  // A space always gives byte 32, without a lookup.
  if (cp == U' ') return ' ';
  const auto& m = GetTables().fromUnicode;
  auto it = m.find(cp);
  // A code point not in the table gives 0, which the map never holds as a match.
  return it == m.end() ? 0 : it->second;
}

}  // namespace fin
