#include "import/statement_text.h"

#include "base/text.h"
#include "platform/cp437.h"

namespace fin {

namespace {

// Plain letters of the accented Latin letters code page 437 lacks.
char PlainLetter(char32_t cp) {
  struct Fold {
    char32_t from, to;
    const char* letters;
  };
  // Latin-1 supplement, U+00C0-U+00FF, one plain letter each ('?' none).
  static const char kLatin1[] = "AAAAAAACEEEEIIII"  // C0-CF
                                "DNOOOOO?OUUUUYTs"  // D0-DF
                                "aaaaaaaceeeeiiii"  // E0-EF
                                "dnooooo?ouuuuyty";  // F0-FF
  if (cp >= 0xC0 && cp <= 0xFF) return kLatin1[cp - 0xC0];
  // Latin Extended-A, U+0100-U+017F, in pairs of capital and small letter.
  static const char kExtendedA[] =
      "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
  if (cp >= 0x100 && cp <= 0x17F) return kExtendedA[cp - 0x100];
  switch (cp) {
    case 0x2018: case 0x2019: case 0x201A: case 0x2032: return '\'';
    case 0x201C: case 0x201D: case 0x201E: case 0x2033: return '"';
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2212: return '-';
    case 0x2026: return '.';
    case 0x20AC: return 'E';
    case 0x00A0: case 0x2007: case 0x202F: return ' ';
    default: return '?';
  }
}

void AppendCodePoint(std::string& out, char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
    out += ' ';
    return;
  }
  if (cp < 0x7F) {
    out += static_cast<char>(cp);
    return;
  }
  uint8_t b = UnicodeToCp437(cp);
  // The table also maps the graphic characters of codes 1-31; only text comes in here.
  if (b >= 0x80) out += static_cast<char>(b);
  else out += PlainLetter(cp);
}

// The code point at `i` of valid UTF-8, and its length.
char32_t DecodeAt(std::string_view s, size_t i, size_t& n) {
  auto c = static_cast<uint8_t>(s[i]);
  if (c < 0x80) {
    n = 1;
    return c;
  }
  n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  char32_t cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
  return cp;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<uint8_t>(s[i]);
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
    size_t len = 0;
    char32_t cp = DecodeAt(s, i, len);
    // Overlong forms, surrogates and code points past Unicode's end are not text.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n;
  }
  return true;
}

std::string Latin1ToCp437(std::string_view bytes) {
  std::string out;
  for (char c : bytes) AppendCodePoint(out, static_cast<uint8_t>(c));
  return Trim(out);
}

std::string StatementTextToCp437(std::string_view bytes) {
  if (!IsValidUtf8(bytes)) return Latin1ToCp437(bytes);
  std::string out;
  for (size_t i = 0; i < bytes.size();) {
    size_t n = 1;
    char32_t cp = DecodeAt(bytes, i, n);
    AppendCodePoint(out, cp);
    i += n;
  }
  return Trim(out);
}

}  // namespace fin
