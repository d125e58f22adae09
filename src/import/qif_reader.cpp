/*
 * Reads a QIF file in two passes. The first keeps the raw field texts of each record in the bank,
 * cash and card sections up to its "^". It refuses a file with no such section, one cut off inside
 * a record, or one with no record. The second settles how slash dates read, then turns each record
 * into a statement line, with the first thing that could not be read as its problem.
 */
#include "import/qif_reader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/text.h"
#include "import/statement_text.h"

namespace fin {

namespace {

struct RawSplit {
  std::string category, memo, amount;
};

// Fields stay raw text because a date can be read only once every record has been seen.
struct Record {
  int line = 0;
  std::string date, amount, payee, memo, check, category;
  std::vector<RawSplit> splits;
};

bool IsBankSection(const std::string& type) {
  std::string t = Upper(Trim(type));
  return t == "BANK" || t == "CASH" || t == "CCARD" || t == "OTH A" || t == "OTH L";
}

// The two leading numbers of a slash date, or false when it has none.
bool SlashNumbers(const std::string& date, int& first, int& second) {
  if (date.find('.') != std::string::npos) return false;
  std::vector<int> n;
  std::string cur;
  // The appended "/" closes the last number. A dotted date is refused above. Each number needs one
  // to four digits and exactly three are needed, so "3/4/26" gives 3 and 4, but "3/4" fails.
  for (char c : date + "/") {
    if (c >= '0' && c <= '9') {
      cur += c;
    } else if (c == '/' || c == '\'' || c == '-') {
      if (cur.empty() || cur.size() > 4) return false;
      n.push_back(std::stoi(cur));
      cur.clear();
    } else if (c != ' ') {
      return false;
    }
  }
  if (n.size() != 3) return false;
  first = n[0];
  second = n[1];
  return true;
}

}  // namespace

Statement ReadQif(std::string_view bytes, const std::string& name, QifDates& dates) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // The encoding is chosen once for the whole file: UTF-8 when every byte is valid UTF-8, else
  // Latin-1.
  const bool utf8 = IsValidUtf8(bytes);
  auto text = [&](std::string_view s) { return utf8 ? StatementTextToCp437(s) : Latin1ToCp437(s); };

  std::vector<Record> records;
  bool sawSection = false, inBank = false, open = false;
  StatementAccountKind kind = StatementAccountKind::Unknown;
  Record cur;
  int lineNo = 0;
  for (std::string_view raw : SplitLines(bytes)) {
    ++lineNo;
    if (raw.empty()) continue;
    if (raw[0] == '!') {
      std::string header = Upper(std::string(raw));
      if (header.rfind("!TYPE:", 0) == 0) {
        inBank = IsBankSection(std::string(raw.substr(6)));
        const std::string section = Upper(Trim(raw.substr(6)));
        // "Oth A" and "Oth L" leave the account kind as the last bank or card section set it.
        if (section == "CCARD") kind = StatementAccountKind::Card;
        else if (section == "BANK" || section == "CASH") kind = StatementAccountKind::Bank;
        sawSection = sawSection || inBank;
      } else {
        inBank = false;  // "!Account", "!Option", ...: not transactions
      }
      // A header ends any record left without its "^"; that record's fields are dropped when the
      // next record starts.
      open = false;
      continue;
    }
    if (!inBank) continue;
    // The first field line starts a record and gives its line number; blank lines count in the
    // numbering but never start one.
    if (!open) {
      cur = Record{};
      cur.line = lineNo;
      open = true;
    }
    std::string_view value = raw.substr(1);
    switch (raw[0]) {
      case 'D': cur.date = Trim(value); break;
      case 'T': cur.amount = Trim(value); break;
      // U is taken only when no T came before; a later T replaces it.
      case 'U': if (cur.amount.empty()) cur.amount = Trim(value); break;
      case 'P': cur.payee = text(value); break;
      case 'M': cur.memo = text(value); break;
      case 'N': cur.check = text(value); break;
      case 'L': cur.category = text(value); break;
      // A share starts at S; E and $ fill the latest share and are ignored before any S.
      case 'S': cur.splits.push_back({text(value), "", ""}); break;
      case 'E': if (!cur.splits.empty()) cur.splits.back().memo = text(value); break;
      case '$': if (!cur.splits.empty()) cur.splits.back().amount = Trim(value); break;
      case '^':
        records.push_back(cur);
        open = false;
        break;
      default: break;  // cleared marks, addresses
    }
  }
  if (!sawSection) throw StatementError("The file " + name + " is not a QIF statement: it has no bank, cash or card section.");
  if (open) throw StatementError("The file " + name + " ends inside a transaction (no closing \"^\"): it may be cut off.");
  if (records.empty()) throw StatementError("The file " + name + " holds no transactions.");

  // The order of slash dates, from the file when the caller gave none.
  bool dayFirst = false, monthFirst = false, anySlash = false;
  for (const Record& r : records) {
    int a = 0, b = 0;
    if (!SlashNumbers(r.date, a, b)) continue;
    anySlash = true;
    if (r.date.find('\'') != std::string::npos) monthFirst = true;
    // Only a date that reads one way alone tells the order.
    if (a > 12 && b <= 12) dayFirst = true;
    // 25/03/2026 can only be day first, 03/25/2026 only month first; 03/04/2026 tells nothing.
    if (b > 12 && a <= 12) monthFirst = true;
  }
  std::optional<DateOrder> order = dates.slashOrder;
  // The file decides only when its telling dates all point one way; if they point both ways or
  // neither, no order is set.
  if (!order && dayFirst != monthFirst) order = dayFirst ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
  dates.ambiguous = anySlash && !order;
  // When the caller gives an order, it wins even over a file that points both ways.
  const bool contradicting = !dates.slashOrder && dayFirst && monthFirst;

  Statement st;
  st.format = StatementFormat::Qif;
  st.accountKind = kind;
  for (const Record& r : records) {
    StatementLine l;
    l.line = r.line;
    l.payee = r.payee;
    l.memo = r.memo;
    l.check = r.check;
    StatementDate d;
    int a = 0, b = 0;
    const bool slash = SlashNumbers(r.date, a, b);
    const std::string shown = text(r.date);
    if (r.date.empty()) {
      l.problem = "No date.";
    } else if (slash && contradicting) {
      l.problem = "The dates of the file are written both month first and day first.";
    } else if (slash && !order) {
      l.problem = "The date " + shown + " may be month/day or day/month.";
    } else if (!ParseStatementDate(r.date, slash ? *order : DateOrder::DayMonthYear, d)) {
      l.problem = "The date " + shown + " cannot be read.";
    }
    if (l.problem.empty()) {
      l.year = d.year;
      l.month = d.month;
      l.day = d.day;
    }
    double amount = 0;
    // The amount is checked only when the date was read, so each line carries a single problem,
    // the first one found.
    if (l.problem.empty()) {
      if (r.amount.empty()) l.problem = "No amount.";
      else if (!ParseStatementAmount(r.amount, '.', amount)) l.problem = "The amount " + text(r.amount) + " cannot be read.";
      else if (std::abs(amount) > kLargestStatementAmount) l.problem = "The amount " + text(r.amount) + " is above 9999999.99.";
    }
    if (l.problem.empty()) l.amount = amount;
    l.category = r.category;
    // Shares are parsed only for a line read whole. A bad share then clears the shares already
    // read and the amount, so a line with a problem carries neither.
    const bool readWhole = l.problem.empty();
    for (const RawSplit& raw : r.splits) {
      if (!l.problem.empty()) break;
      StatementSplit split;
      split.category = raw.category;
      split.memo = raw.memo;
      if (raw.amount.empty()) l.problem = "A share of the split has no amount.";
      else if (!ParseStatementAmount(raw.amount, '.', split.amount) || std::abs(split.amount) > kLargestStatementAmount)
        l.problem = "The split amount " + text(raw.amount) + " cannot be read.";
      else l.splits.push_back(split);
    }
    if (readWhole && !l.problem.empty()) {
      l.splits.clear();
      l.amount = 0;
    }
    st.lines.push_back(l);
  }
  return st;
}

}  // namespace fin
