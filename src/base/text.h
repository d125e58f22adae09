#pragma once
// Fixed-width text helpers. The ledger's texts are byte strings of code page 437
// with exact widths; these build them without ad-hoc loops.

#include <string>
#include <string_view>
#include <vector>

namespace fin {

// Left-justified in exactly n characters: padded with blanks, or cut on the right.
std::string Pad(std::string_view s, size_t n);
// Right-justified in exactly n characters: blanks before, or cut on the left.
std::string RightAlign(std::string_view s, size_t n);
// `n` copies of `c`; empty when n is 0 or less.
std::string Repeat(char c, int n);
// Blanks (code 32) removed from both ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// ASCII letters upper- or lower-cased; other bytes kept.
// A decimal digit 0-9 (not the locale's idea of one).
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
std::string Upper(std::string_view s);
std::string Lower(std::string_view s);
// A code page 437 character with its letter case set aside, for comparing
// texts as people search them: ASCII letters and the accented letters that
// have both cases in the code page ("é" and "É") fold to the capital.
char FoldCase(char c);
// Whether `text` contains `part`, letter case set aside; an empty part is in every text.
bool ContainsFolded(std::string_view text, std::string_view part);
// Characters [from, from + n) of s with 1-based `from`, as the ledger numbers
// columns; positions past the end read as blanks so the result is always n long.
std::string Columns(std::string_view s, size_t from, size_t n);
// Replaces characters [from, from + n) (1-based) of s, growing s with blanks if needed.
void SetColumns(std::string& s, size_t from, std::string_view value);
// A text of more than `width` characters in rows of at most `width`, broken at
// blanks (the blank at a break is dropped); a word longer than a row is cut.
// A text that fits is one row, as it is.
std::vector<std::string> WrapText(std::string_view s, size_t width);

// The lines of a text file, without their line ends (LF or CR LF); a last
// line without an end is a line too.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// A command-line option with a value, as "--name value" or "--name=value":
// when args[i] is `option`, its value is put in `into` (and i moved past a
// separate value) and true is returned.
bool OptionValue(const std::vector<std::string>& args, size_t& i, std::string_view option, std::string& into);

}  // namespace fin
