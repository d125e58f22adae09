#include "print/check_layout.h"

#include <algorithm>

#include "base/money.h"
#include "base/text.h"

namespace fin {

namespace {

constexpr size_t kPayeeWidth = 30;
// Words that fit: on paper 5 + words + " " + " Dollars" stays within 80
// columns; in the preview "PAY : " + words + " Dollars" stays within the 76
// columns a form window can have.
constexpr size_t kPrintedWordsFit = 66;
constexpr size_t kPreviewWordsFit = 62;
// The asterisk fill makes the words line of this length (plus its frame).
constexpr size_t kPrintedFill = 63;
constexpr size_t kPreviewFill = 53;

std::string Blanks(size_t n) { return std::string(n, ' '); }

std::string Fill(size_t upTo, size_t used) { return std::string(used < upTo ? upTo - used : 0, '*'); }

// Breaks a words text too long for its line (with the fill and " Dollars"
// after it) at the last blank that leaves the first part at most `width`
// long: two lines.
std::vector<std::string> BreakWords(const std::string& text, size_t width) {
  size_t at = text.empty() ? std::string::npos : text.rfind(' ', std::min(width, text.size() - 1));
  if (at == std::string::npos || at == 0) at = width;
  std::string first = TrimRight(text.substr(0, at));
  std::string rest = TrimLeft(text.substr(at));
  if (rest.empty()) return {first};
  return {first, rest};
}

// The key a payee is matched by: the first ten characters, upper-cased, trimmed.
std::string MailingKey(std::string_view name) { return Trim(Upper(name.substr(0, std::min<size_t>(10, name.size())))); }

std::string CheckNumberColumn(std::string_view number) {
  std::string n = Trim(number);
  return n.size() < 4 ? RightAlign(n, 4) : n;
}

}  // namespace

std::string CheckDate(std::string_view todayDate) {
  std::string t = Pad(todayDate, 10);
  return t.substr(0, 6) + t.substr(8, 2);
}

int FindPayeeEntry(const LedgerState& st, std::string_view payee) {
  const std::string key = MailingKey(payee);
  if (key.empty()) return 0;
  for (int i = 1; i <= std::clamp(st.MailingCount, 0, kMaxMailingEntries); ++i)
    if (MailingKey(st.MailingEntries[i][1]) == key) return i;
  return 0;
}

std::vector<std::string> PrintedWordsLines(const AmountWordsText& words) {
  if (words.words.size() <= kPrintedWordsFit) {
    if (words.millions.empty()) return {words.words};
    return {words.millions, words.words};
  }
  return BreakWords(words.millions + words.words, 80 - 5);
}

std::string CheckPrintout(const CheckFace& check) {
  std::vector<std::string> lines;
  auto empty = [&lines](int n) { lines.insert(lines.end(), static_cast<size_t>(n), std::string()); };
  empty(2);
  lines.push_back(CheckNumberColumn(check.checkNumber) + Blanks(3) + check.date + Blanks(10) + check.payee[0]);
  lines.insert(lines.end(), 3, Blanks(25));
  lines.push_back(Blanks(55) + FormatMoney(check.amount));
  empty(13);
  lines.push_back(Blanks(70) + check.date);
  empty(4);
  lines.push_back(Blanks(60) + "****" + TrimLeft(FigureText(check.amount)));
  empty(2);
  std::vector<std::string> words = PrintedWordsLines(AmountInWords(check.amount));
  for (size_t i = 0; i < words.size(); ++i) {
    std::string line = Blanks(5) + words[i];
    if (i + 1 == words.size()) line += " " + Fill(kPrintedFill, words[i].size()) + " Dollars";
    lines.push_back(line);
  }
  empty(2);
  for (const std::string& p : check.payee) lines.push_back(Blanks(5) + p);
  empty(7);
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

CheckPreviewForm CheckPreview(const std::array<std::string, 4>& nameAndAddress, const CheckFace& check) {
  CheckPreviewForm f;
  auto text = [&f](std::string label) {
    f.labels.push_back(std::move(label));
    f.values.emplace_back();
  };
  auto own = [&](int i) { return Blanks(4) + Pad(nameAndAddress[static_cast<size_t>(i)], 24); };
  text(own(0) + Blanks(30) + "No. " + Trim(check.checkNumber));
  text(own(1) + Blanks(24) + check.date);
  text(own(2));
  text(own(3));
  // The whole amount in words, millions too; wording too long for one row
  // of the window is broken over two.
  AmountWordsText w = AmountInWords(check.amount);
  std::string all = w.millions + w.words;
  std::vector<std::string> words =
      all.size() <= kPreviewWordsFit ? std::vector<std::string>{all} : BreakWords(all, 76 - 6);
  for (size_t i = 0; i < words.size(); ++i) {
    std::string row = (i == 0 ? "PAY : " : Blanks(6)) + words[i];
    if (i + 1 == words.size()) row += Fill(kPreviewFill, words[i].size()) + " Dollars";
    text(row);
  }
  text("TO THE");
  f.firstPayeeRow = f.labels.size();
  const char* payeeLabels[4] = {"ORDER OF :", "          ", "          ", "         "};
  for (size_t i = 0; i < 4; ++i) {
    f.labels.emplace_back(payeeLabels[i]);
    f.values.push_back(Pad(check.payee[i], kPayeeWidth));
  }
  return f;
}

}  // namespace fin
