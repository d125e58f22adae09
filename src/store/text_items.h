#pragma once
// The comma-separated text files of the program directory: numbers as plain
// decimal digits, texts in double quotes, items separated by commas, CR LF
// after the last item of a line. Bytes are code page 437 and kept as they are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fin {

struct TextItem {
  bool quoted = false;
  std::string text;  // a quoted text without its quotes; an unquoted one trimmed of blanks
};

// The lines of a text file, ended by CR LF or LF; a last line without an end
// counts; a Ctrl-Z (code 26) ends the file as on the old system; empty lines are skipped.
std::vector<std::string> TextLines(std::string_view file);

// The items of one line, or nothing when the line is malformed (an unclosed
// quote, or something other than blanks between a closing quote and the next comma).
std::optional<std::vector<TextItem>> ParseItems(std::string_view line);

// A 16-bit integer item: optional sign and digits, blanks around; nothing otherwise.
std::optional<int> IntegerItem(const TextItem& item);

// Writing: a quoted text (throws AppError when it holds a double quote, CR or
// LF, which the format cannot carry) and a number.
std::string QuotedItem(std::string_view text);
std::string NumberItem(long long value);

}  // namespace fin
