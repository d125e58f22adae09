/*
 * Builds and cuts the fixed-width byte texts: padding and alignment, trimming of blanks, case
 * changes with a code page 437 fold for searching, reading and writing 1-based columns, word
 * wrapping, line splitting and command-line option values. Each function works only on its
 * arguments and keeps no state.
 */
#include "base/text.h"

#include <algorithm>

namespace fin {

std::string Pad(std::string_view s, size_t n) {
  std::string out(s.substr(0, n));
  out.resize(n, ' ');
  return out;
}

std::string RightAlign(std::string_view s, size_t n) {
  // The cut keeps the last n characters: "12345" in 3 gives "345".
  if (s.size() >= n) return std::string(s.substr(s.size() - n));
  return std::string(n - s.size(), ' ') + std::string(s);
}

// Only code 32 counts as a blank; tabs stay.
std::string TrimLeft(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(std::max(n, 0)), c); }

char FoldCase(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 'a' + 'A');
  switch (u) {
    // Only lower-case letters whose capital exists in the code page fold; every other byte is
    // returned as it is.
    case 0x87: return '\x80';  // ç Ç
    case 0x81: return '\x9A';  // ü Ü
    case 0x82: return '\x90';  // é É
    case 0x84: return '\x8E';  // ä Ä
    case 0x86: return '\x8F';  // å Å
    case 0x91: return '\x92';  // æ Æ
    case 0x94: return '\x99';  // ö Ö
    case 0xA4: return '\xA5';  // ñ Ñ
    default: return c;
  }
}

bool ContainsFolded(std::string_view text, std::string_view part) {
  auto same = [](char a, char b) { return FoldCase(a) == FoldCase(b); };
  // std::search finds an empty part at text.begin(), which equals text.end() for an empty text,
  // hence the separate empty-part test.
  return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end() || part.empty();
}

std::string Columns(std::string_view s, size_t from, size_t n) {
  std::string out(n, ' ');
  // Column 0 is not a column; the result is n blanks.
  if (from == 0) return out;
  for (size_t i = 0; i < n; ++i) {
    // Columns("AB", 2, 3) gives "B  ".
    size_t pos = from - 1 + i;
    if (pos < s.size()) out[i] = s[pos];
  }
  return out;
}

void SetColumns(std::string& s, size_t from, std::string_view value) {
  // A from of 0 leaves s unchanged.
  if (from == 0) return;
  size_t end = from - 1 + value.size();
  // s = "AB" with "X" at column 4 grows to "AB  " and becomes "AB X".
  if (s.size() < end) s.resize(end, ' ');
  s.replace(from - 1, value.size(), value);
}

std::vector<std::string> WrapText(std::string_view s, size_t width) {
  if (s.size() <= width || width == 0) return {std::string(s)};
  std::vector<std::string> rows;
  std::string_view rest = s;
  while (rest.size() > width) {
    // The last blank that leaves a row of at most `width`; none: the word is cut.
    size_t brk = rest.substr(0, width + 1).find_last_of(' ');
    // A break at 0 would give an empty row, so a leading blank is treated like no blank and the
    // row is cut at width.
    if (brk == std::string_view::npos || brk == 0) {
      rows.emplace_back(rest.substr(0, width));
      rest.remove_prefix(width);
    } else {
      rows.push_back(TrimRight(rest.substr(0, brk)));
      rest.remove_prefix(brk + 1);
    }
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  if (!rest.empty()) rows.emplace_back(rest);
  return rows;
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t at = 0;
  // An empty text gives no lines, and a final LF does not add an empty last line.
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    std::string_view line = bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? bytes.size() : end + 1;
    // A CR is dropped only at the end of a line; a CR inside a line stays.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

bool OptionValue(const std::vector<std::string>& args, size_t& i, std::string_view option, std::string& into) {
  const std::string& a = args[i];
  // A separate value is taken only when an argument follows; otherwise the "=" test below fails
  // too and false is returned.
  if (a == option && i + 1 < args.size()) {
    into = args[++i];
    return true;
  }
  // "--name=" gives an empty value; "--names=x" does not match because the character after the
  // option must be '='.
  if (a.size() > option.size() && a.compare(0, option.size(), option) == 0 && a[option.size()] == '=') {
    into = a.substr(option.size() + 1);
    return true;
  }
  return false;
}

}  // namespace fin
