/*
 * Reads and writes the comma-separated text format. TextLines cuts a file into non-blank lines,
 * ParseItems splits one line into quoted or unquoted items, and IntegerItem turns an unquoted item
 * into a 16-bit value. QuotedItem and NumberItem build items for writing; callers join them with
 * commas and CR LF.
 */
#include "store/text_items.h"

#include "base/error.h"
#include "base/text.h"
#include "store/file_problems.h"

namespace fin {

std::vector<std::string> TextLines(std::string_view file) {
  // Everything from the first Ctrl-Z on is dropped before the lines are split.
  size_t eof = file.find('\x1A');
  if (eof != std::string_view::npos) file = file.substr(0, eof);
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(file))
    if (!Trim(line).empty()) lines.emplace_back(line);
  return lines;
}

std::optional<std::vector<TextItem>> ParseItems(std::string_view line) {
  std::vector<TextItem> items;
  size_t at = 0;
  for (;;) {
    while (at < line.size() && line[at] == ' ') ++at;
    TextItem item;
    if (at < line.size() && line[at] == '"') {
      // There is no escape for a quote: the next quote always closes the text, which is why
      // QuotedItem refuses quotes.
      size_t close = line.find('"', at + 1);
      if (close == std::string_view::npos) return std::nullopt;
      item.quoted = true;
      item.text = std::string(line.substr(at + 1, close - at - 1));
      at = close + 1;
      while (at < line.size() && line[at] == ' ') ++at;
      if (at < line.size() && line[at] != ',') return std::nullopt;
    } else {
      size_t comma = line.find(',', at);
      // An unquoted item runs to the next comma, so "1,,2" gives three items, the middle one
      // empty. A quote inside an unquoted item is kept as text.
      item.text = Trim(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
      at = comma == std::string_view::npos ? line.size() : comma;
    }
    items.push_back(std::move(item));
    // A trailing comma yields one more empty item. For "1,", the comma moves `at` to 2, and the
    // next pass reads an empty unquoted item.
    if (at >= line.size()) return items;
    ++at;  // the comma
  }
}

std::optional<int> IntegerItem(const TextItem& item) {
  if (item.quoted) return std::nullopt;
  std::string_view s = item.text;
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  // Five digits at most keeps the loop far from int overflow (99999). The range test then rejects
  // "32768" and accepts "-32768". A bare "+" and an empty item are rejected.
  if (s.empty() || s.size() > 5) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (v < -32768 || v > 32767) return std::nullopt;
  return v;
}

std::string QuotedItem(std::string_view text) {
  if (text.find_first_of("\"\r\n") != std::string_view::npos)
    throw AppError(kTypeMismatch, "The text \"" + std::string(text) + "\" holds a character that cannot be stored.");
  return "\"" + std::string(text) + "\"";
}

std::string NumberItem(long long value) { return std::to_string(value); }

}  // namespace fin
