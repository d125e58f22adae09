/*
 * Makes payee texts comparable. One path upper-cases a payee, splits it on blanks and drops a
 * glued "#number" and any trailing store numbers or dates. The other cuts a text into distinct
 * words that hold a letter, and a count of the words two such lists share lets a payee be weighed
 * against memos.
 */
#include "import/payee_words.h"

#include <algorithm>

#include "base/text.h"

namespace fin {

namespace {

// Any byte at 128 or above counts as a letter, so non-ASCII characters stay inside words.
bool IsLetter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || u >= 128;
}

// A store or terminal number, or a date: digits with at most the marks that
// go with them ("#", "/", "-", ".", ":", "*"), and at least one digit.
bool IsNumberWord(std::string_view w) {
  bool digit = false;
  for (char c : w) {
    if (IsDigit(c)) digit = true;
    else if (std::string_view("#/-.:*").find(c) == std::string_view::npos) return false;
  }
  return digit;
}

std::vector<std::string> Split(std::string_view s) {
  std::vector<std::string> words;
  std::string cur;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) words.push_back(cur);
  return words;
}

}  // namespace

std::string NormalisePayee(std::string_view payee) {
  std::vector<std::string> words = Split(Upper(payee));
  // "SAFEWAY#1234": the number glued to the name.
  if (!words.empty()) {
    std::string& last = words.back();
    size_t hash = last.find('#');
    if (hash != std::string::npos && hash > 0 && IsNumberWord(std::string_view(last).substr(hash)))
      last.erase(hash);
  }
  // Trailing number words go, but the first word always stays: "SAFEWAY 1234 12/05" gives SAFEWAY,
  // while "1234 12/05" gives 1234.
  size_t keep = words.size();
  while (keep > 1 && IsNumberWord(words[keep - 1])) --keep;
  std::string out;
  for (size_t i = 0; i < keep; ++i) out += (i ? " " : "") + words[i];
  return out;
}

std::vector<std::string> PayeeWords(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  // Closes the word being built. It is kept only with two or more characters, at least one letter,
  // and not already listed, so "A", "12" and repeats drop out.
  auto end = [&] {
    if (cur.size() >= 2 && std::any_of(cur.begin(), cur.end(), IsLetter) &&
        std::find(out.begin(), out.end(), cur) == out.end())
      out.push_back(cur);
    cur.clear();
  };
  for (char c : Upper(text)) {
    // Apostrophes and ampersands stay inside words, so "MACY'S" and "AT&T" are single words; any
    // other mark ends a word.
    if (IsLetter(c) || IsDigit(c) || c == '\'' || c == '&') cur += c;
    else end();
  }
  end();
  return out;
}

int SharedWords(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  int n = 0;
  // Each of a's words found in b counts as many times as it occurs in a.
  for (const std::string& w : a)
    if (std::find(b.begin(), b.end(), w) != b.end()) ++n;
  return n;
}

}  // namespace fin
