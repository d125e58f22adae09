#include "import/ofx_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "import/statement_text.h"
#include "import/statement_values.h"
#include "platform/cp437.h"

namespace fin {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && Upper(s.substr(s.size() - tail.size())) == Upper(tail);
}

// A value as it may be shown in a message: no control characters, not too long.
std::string Shown(std::string_view raw) {
  std::string s = Latin1ToCp437(raw.substr(0, 40));
  return raw.size() > 40 ? s + "..." : s;
}

// A text value with its character references (&amp; &#233; &#xE9;) replaced,
// then in code page 437. A reference beyond ASCII is written as the rest of
// the value is: UTF-8 when the value is UTF-8, else Latin-1.
std::string TextValue(std::string_view raw) {
  if (raw.find('&') == std::string_view::npos) return StatementTextToCp437(raw);
  const bool utf8 = IsValidUtf8(raw);
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    size_t semi = raw[i] == '&' ? raw.find(';', i) : std::string_view::npos;
    if (semi == std::string_view::npos || semi - i > 10) {
      out += raw[i];
      continue;
    }
    std::string name = Lower(raw.substr(i + 1, semi - i - 1));
    uint32_t cp = 0;
    bool known = true;
    if (name == "amp") cp = '&';
    else if (name == "lt") cp = '<';
    else if (name == "gt") cp = '>';
    else if (name == "quot") cp = '"';
    else if (name == "apos") cp = '\'';
    else if (name == "nbsp") cp = ' ';
    else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      std::string digits = name.substr(hex ? 2 : 1);
      known = !digits.empty() && digits.size() <= 6 &&
              digits.find_first_not_of(hex ? "0123456789abcdef" : "0123456789") == std::string::npos;
      if (known) cp = static_cast<uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
      known = known && cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    } else {
      known = false;
    }
    if (!known) {
      out += raw[i];
      continue;
    }
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (utf8) AppendUtf8(out, static_cast<char32_t>(cp));
    else out += cp < 0x100 ? static_cast<char>(cp) : '?';
    i = semi;
  }
  return StatementTextToCp437(out);
}

int DaysIn(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// An OFX date and time: YYYYMMDD, then optionally HHMM, HHMMSS or
// HHMMSS.XXX, then optionally a time zone "[-5:EST]". The day is the one
// written: a zone does not move it. False for anything else and for a day
// the calendar does not have.
bool ParseOfxDate(std::string_view text, StatementDate& date) {
  std::string_view s = TrimBlanks(text);
  if (s.size() < 8 || !std::all_of(s.begin(), s.begin() + 8, IsDigit)) return false;
  auto number = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t k = at; k < at + n; ++k) v = v * 10 + (s[k] - '0');
    return v;
  };
  StatementDate d{number(0, 4), number(4, 2), number(6, 2)};
  if (d.year < 1900 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) return false;
  size_t i = 8;
  size_t digits = 0;
  while (i + digits < s.size() && IsDigit(s[i + digits])) ++digits;
  if (digits != 0 && digits != 4 && digits != 6) return false;
  if (digits >= 4 && (number(i, 2) > 23 || number(i + 2, 2) > 59)) return false;
  if (digits == 6 && number(i + 4, 2) > 60) return false;
  i += digits;
  if (digits == 6 && i < s.size() && s[i] == '.') {
    size_t f = 0;
    while (i + 1 + f < s.size() && IsDigit(s[i + 1 + f])) ++f;
    if (f == 0 || f > 6) return false;
    i += 1 + f;
  }
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size()) {
    // The zone: "[" offset in hours (a sign, digits, an optional fraction) and an optional ":NAME", "]".
    if (digits == 0 || s[i] != '[' || s.back() != ']') return false;
    std::string_view zone = s.substr(i + 1, s.size() - i - 2);
    std::string_view offset = zone.substr(0, zone.find(':'));
    if (!offset.empty() && (offset[0] == '+' || offset[0] == '-')) offset.remove_prefix(1);
    size_t dot = offset.find('.');
    std::string_view whole = offset.substr(0, dot), part = dot == std::string_view::npos ? "" : offset.substr(dot + 1);
    if (whole.empty() || whole.size() > 2 || !std::all_of(whole.begin(), whole.end(), IsDigit)) return false;
    if (dot != std::string_view::npos && (part.empty() || part.size() > 2 || !std::all_of(part.begin(), part.end(), IsDigit)))
      return false;
    if (zone.find(':') != std::string_view::npos) {
      std::string_view tz = zone.substr(zone.find(':') + 1);
      for (char c : tz)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == '+' || c == '-' || c == ' '))
          return false;
    }
  }
  date = d;
  return true;
}

// An OFX amount: an optional sign, digits, and a decimal point or comma with
// digits after it. Decimals past the cents must be zeros: the amount is in
// whole cents or it is not read. False for anything else (blanks, group
// separators, a stray byte).
bool ParseOfxAmount(std::string_view text, double& amount) {
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  size_t mark = s.find_first_of(".,");
  std::string_view whole = s.substr(0, mark), part = mark == std::string_view::npos ? "" : s.substr(mark + 1);
  if (whole.empty() && part.empty()) return false;
  if (mark != std::string_view::npos && part.empty()) return false;
  if (whole.size() > 12 || !std::all_of(whole.begin(), whole.end(), IsDigit)) return false;
  if (!std::all_of(part.begin(), part.end(), IsDigit)) return false;
  if (part.size() > 2 && part.substr(2).find_first_not_of('0') != std::string_view::npos) return false;
  int64_t cents = 0;
  for (char c : whole) cents = cents * 10 + (c - '0');
  int64_t fraction = 0;
  for (size_t k = 0; k < 2; ++k) fraction = fraction * 10 + (k < part.size() ? part[k] - '0' : 0);
  cents = cents * 100 + fraction;
  amount = static_cast<double>(negative ? -cents : cents) / 100;
  return true;
}

// What a transaction holds as the file wrote it, until it ends.
struct RawTransaction {
  bool hasDate = false, hasAmount = false;
  std::string date, amount, fitid, name, payeeName, memo, check;
};

// One statement (STMTRS or CCSTMTRS) being read.
struct RawStatement {
  bool card = false;
  std::string bankId, branchId, acctId, acctKey;
  int lines = 0;
  bool hasBalance = false;
  double balance = 0;
  std::string balanceDate;
  std::string AccountId() const {
    return card ? Trim(acctId + " " + acctKey) : Trim(bankId + " " + branchId + " " + acctId);
  }
};

// The leaf elements of the bank and card statements: always a value, even an
// empty one that SGML writes as a lone start tag ("<MEMO>" before "<CHECKNUM>").
// Inside a transaction every tag but its few aggregates is a leaf; elsewhere
// a tag not listed is a leaf when text follows it.
bool IsLeaf(const std::string& name) {
  static const std::unordered_set<std::string> kLeaves = {
      "ACCTID",   "ACCTKEY",   "ACCTTYPE",  "ADDR1",    "ADDR2",         "ADDR3",    "BALAMT",     "BANKID",
      "BRANCHID", "CHECKNUM",  "CITY",      "CODE",     "CORRECTACTION", "CORRECTFITID", "COUNTRY", "CURDEF",
      "CURRATE",  "CURSYM",    "DTASOF",    "DTAVAIL",  "DTEND",         "DTPOSTED", "DTSERVER",   "DTSTART",
      "DTUSER",   "EXTDNAME",  "FITID",     "INTU.BID", "INTU.USERID",   "LANGUAGE", "MEMO",       "MESSAGE",
      "NAME",     "PAYEEID",   "PHONE",     "POSTALCODE", "REFNUM",      "SEVERITY", "SIC",        "SRVRTID",
      "STATE",    "TRNAMT",    "TRNTYPE",   "TRNUID",   "BALTYPE",       "DESC",     "VALUE",      "DTPROFUP",
  };
  return kLeaves.count(name) > 0;
}

bool IsTransactionAggregate(const std::string& name) {
  return name == "PAYEE" || name == "BANKACCTTO" || name == "CCACCTTO" || name == "CURRENCY" ||
         name == "ORIGCURRENCY" || name == "IMAGEDATA";
}

class OfxParser {
 public:
  OfxParser(std::string_view bytes, const ReadProgress& progress) : bytes_(bytes), progress_(progress) {}

  void Run() {
    size_t i = bytes_.find('<');
    size_t nextReport = kReportEvery;
    while (i < bytes_.size()) {
      if (progress_ && i >= nextReport) {
        progress_(static_cast<int>(i * 100 / bytes_.size()));
        nextReport = i + kReportEvery;
      }
      if (bytes_[i] != '<') {
        size_t next = bytes_.find('<', i);
        if (next == std::string_view::npos) next = bytes_.size();
        if (pending_) pendingText_.append(bytes_.substr(i, next - i));
        i = next;
        continue;
      }
      std::string_view rest = bytes_.substr(i);
      if (rest.substr(0, 4) == "<!--") {
        size_t end = bytes_.find("-->", i + 4);
        i = end == std::string_view::npos ? bytes_.size() : end + 3;
        continue;
      }
      if (rest.substr(0, 9) == "<![CDATA[") {
        size_t end = bytes_.find("]]>", i + 9);
        size_t stop = end == std::string_view::npos ? bytes_.size() : end;
        if (pending_) pendingText_.append(bytes_.substr(i + 9, stop - i - 9));
        i = end == std::string_view::npos ? bytes_.size() : end + 3;
        continue;
      }
      size_t close = bytes_.find('>', i);
      if (close == std::string_view::npos) break;
      std::string_view tag = bytes_.substr(i + 1, close - i - 1);
      i = close + 1;
      if (!tag.empty() && (tag[0] == '?' || tag[0] == '!')) continue;  // declarations, processing instructions
      if (!tag.empty() && tag[0] == '/') {
        CloseTag(Upper(TrimBlanks(tag.substr(1))));
        continue;
      }
      bool empty = !tag.empty() && tag.back() == '/';
      if (empty) tag.remove_suffix(1);
      size_t nameEnd = 0;
      while (nameEnd < tag.size() && !IsBlank(tag[nameEnd])) ++nameEnd;
      std::string name = Upper(tag.substr(0, nameEnd));
      if (name.empty()) continue;
      ResolvePending();
      if (empty) {
        Leaf(name, "");
      } else {
        pending_ = true;
        pendingName_ = std::move(name);
        pendingText_.clear();
      }
    }
    ResolvePending();
    while (!stack_.empty()) Pop();
    if (progress_) progress_(100);
  }

  Statement st;
  int statements = 0;
  // The accounts of the statements that hold transactions.
  std::set<std::string> accounts;

 private:
  static constexpr size_t kReportEvery = 1u << 20;

  // The tag just opened holds text (a leaf, whose end SGML does not write)
  // or other tags (an aggregate, closed by its end tag).
  void ResolvePending() {
    if (!pending_) return;
    pending_ = false;
    const bool leaf = !TrimBlanks(pendingText_).empty() || IsLeaf(pendingName_) ||
                      (inTransaction_ && Parent() == "STMTTRN" && !IsTransactionAggregate(pendingName_) &&
                       pendingName_ != "STMTTRN");
    if (leaf) Leaf(pendingName_, pendingText_);
    else Open(pendingName_);
  }

  void CloseTag(const std::string& name) {
    if (pending_ && pendingName_ == name) {
      // <MEMO></MEMO>, or a leaf closed as XML closes it.
      pending_ = false;
      Leaf(name, pendingText_);
      return;
    }
    ResolvePending();
    auto at = std::find(stack_.rbegin(), stack_.rend(), name);
    if (at == stack_.rend()) return;  // the end of a leaf, or of nothing open
    size_t depth = static_cast<size_t>(stack_.rend() - at) - 1;
    while (stack_.size() > depth) Pop();
  }

  bool Inside(const char* name) const { return std::find(stack_.begin(), stack_.end(), name) != stack_.end(); }
  const std::string& Parent() const {
    static const std::string none;
    return stack_.empty() ? none : stack_.back();
  }

  void Open(const std::string& name) {
    if (name == "STMTTRN" && inTransaction_) {
      // The last one was never closed: it ends here.
      while (inTransaction_ && !stack_.empty()) Pop();
    }
    stack_.push_back(name);
    if ((name == "STMTRS" || name == "CCSTMTRS") && !Inside("INVSTMTRS")) {
      statement_ = RawStatement();
      statement_.card = name == "CCSTMTRS";
      inStatement_ = true;
      ++statements;
    } else if (name == "STMTTRN" && inStatement_) {
      transaction_ = RawTransaction();
      inTransaction_ = true;
    }
  }

  void Pop() {
    const std::string name = stack_.back();
    stack_.pop_back();
    if (name == "STMTTRN" && inTransaction_) {
      inTransaction_ = false;
      EndTransaction();
    } else if ((name == "STMTRS" || name == "CCSTMTRS") && inStatement_) {
      inStatement_ = false;
      inTransaction_ = false;
      EndStatement();
    }
  }

  void Leaf(const std::string& name, std::string_view value) {
    const std::string& parent = Parent();
    if (inTransaction_ && parent == "STMTTRN") {
      RawTransaction& t = transaction_;
      if (name == "DTPOSTED" && !t.hasDate) {
        t.hasDate = true;
        t.date = value;
      } else if (name == "TRNAMT" && !t.hasAmount) {
        t.hasAmount = true;
        t.amount = value;
      } else if (name == "FITID") {
        t.fitid = Trim(Latin1ToCp437(value));
      } else if (name == "NAME") {
        t.name = TextValue(value);
      } else if (name == "MEMO") {
        t.memo = TextValue(value);
      } else if (name == "CHECKNUM") {
        t.check = TextValue(value);
      }
    } else if (inTransaction_ && parent == "PAYEE" && name == "NAME") {
      transaction_.payeeName = TextValue(value);
    } else if (inStatement_ && parent == "LEDGERBAL") {
      // A balance that cannot be read is not given.
      if (name == "BALAMT") {
        statement_.hasBalance = ParseOfxAmount(value, statement_.balance);
      } else if (name == "DTASOF") {
        StatementDate d;
        statement_.balanceDate = ParseOfxDate(value, d) ? DateText(d) : "";
      }
    } else if (inStatement_ && (parent == "BANKACCTFROM" || parent == "CCACCTFROM")) {
      std::string v = Trim(Latin1ToCp437(value));
      if (name == "BANKID") statement_.bankId = v;
      else if (name == "BRANCHID") statement_.branchId = v;
      else if (name == "ACCTID") statement_.acctId = v;
      else if (name == "ACCTKEY") statement_.acctKey = v;
    }
  }

  void EndTransaction() {
    const RawTransaction& t = transaction_;
    StatementLine l;
    l.line = static_cast<int>(st.lines.size()) + 1;
    l.payee = t.name.empty() ? t.payeeName : t.name;
    l.memo = t.memo;
    l.check = t.check;
    l.fitid = t.fitid;
    StatementDate date;
    double amount = 0;
    if (!t.hasDate) l.problem = "No date posted.";
    else if (!ParseOfxDate(t.date, date)) l.problem = "The date " + Shown(t.date) + " cannot be read.";
    else if (!t.hasAmount) l.problem = "No amount.";
    else if (!ParseOfxAmount(t.amount, amount)) l.problem = "The amount " + Shown(t.amount) + " cannot be read.";
    else if (amount > kLargestStatementAmount || amount < -kLargestStatementAmount)
      l.problem = "The amount " + Shown(TrimBlanks(t.amount)) + " is above 9999999.99.";
    if (l.problem.empty()) {
      l.year = date.year;
      l.month = date.month;
      l.day = date.day;
      l.amount = amount;
    }
    st.lines.push_back(std::move(l));
    ++statement_.lines;
  }

  // The statement that holds the lines gives the account and the balance;
  // with none, the first statement does.
  void EndStatement() {
    const std::string id = statement_.AccountId();
    if (statement_.lines > 0 && !id.empty()) accounts.insert(id);
    if (statement_.lines == 0 && (statements > 1 || !st.lines.empty())) return;
    st.accountId = id;
    st.accountKind = statement_.card ? StatementAccountKind::Card : StatementAccountKind::Bank;
    st.hasBalance = statement_.hasBalance;
    st.balance = statement_.hasBalance ? statement_.balance : 0;
    st.balanceDate = statement_.hasBalance ? statement_.balanceDate : "";
  }

  std::string_view bytes_;
  const ReadProgress& progress_;
  std::vector<std::string> stack_;
  bool pending_ = false;
  std::string pendingName_, pendingText_;
  bool inStatement_ = false, inTransaction_ = false;
  RawStatement statement_;
  RawTransaction transaction_;
};

}  // namespace

bool LooksLikeOfx(std::string_view bytes) {
  std::string head = Upper(bytes.substr(0, 4096));
  return head.find("OFXHEADER") != std::string::npos || head.find("<OFX>") != std::string::npos;
}

Statement ReadOfx(std::string_view bytes, const std::string& name, const ReadProgress& progress) {
  if (!LooksLikeOfx(bytes)) throw StatementError("The file " + name + " is not an OFX statement.");
  std::string_view body = bytes;
  while (!body.empty() && (IsBlank(body.back()) || body.back() == '\0')) body.remove_suffix(1);
  if (!EndsWithNoCase(body, "</OFX>"))
    throw StatementError("The file " + name + " ends before its closing tags: the download may have been cut off.");
  OfxParser parser(bytes, progress);
  parser.Run();
  if (parser.statements == 0) throw StatementError("The file " + name + " holds no bank or card statement.");
  if (parser.accounts.size() > 1) {
    std::string list;
    for (const std::string& a : parser.accounts) list += (list.empty() ? "" : ", ") + a;
    throw StatementError("The file " + name + " holds the statements of several accounts (" + list +
                         "): import one account's statement at a time.");
  }
  Statement st = std::move(parser.st);
  st.format = StatementFormat::Ofx;
  return st;
}

}  // namespace fin
