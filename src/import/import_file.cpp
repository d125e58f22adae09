/*
 * Turns the remembered import settings into the tab-separated, CR LF text of IMPORT.DAT and back.
 * Encoding writes one line per payee rule, account id, CSV mapping and matched transaction, then
 * the SEEN ids not already carried by a TXN line, and WINDOW and FOLDER only when they differ from
 * their defaults. Decoding rebuilds the maps line by line, putting TXN ids back into `seen`, and
 * throws at the first line whose kind, field count or values are not accepted.
 */
#include "import/import_file.h"

#include <vector>

#include "base/error.h"
#include "base/text.h"

namespace fin {

namespace {

const char* OrderText(DateOrder o) {
  // Any order other than DMY or YMD is written as MDY.
  return o == DateOrder::DayMonthYear ? "DMY" : o == DateOrder::YearMonthDay ? "YMD" : "MDY";
}

// Returns false and leaves `o` unchanged for any text but the three upper-case names.
bool OrderOf(const std::string& s, DateOrder& o) {
  if (s == "MDY") o = DateOrder::MonthDayYear;
  else if (s == "DMY") o = DateOrder::DayMonthYear;
  else if (s == "YMD") o = DateOrder::YearMonthDay;
  else return false;
  return true;
}

// A field may hold no tab and no line break.
std::string Clean(std::string_view s) {
  // Replacing keeps the text's length; a tab left in a payee would split the line into an extra
  // field, and decoding would reject it for the wrong count.
  std::string out(s);
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return out;
}

bool Number(const std::string& s, int& n, int low, int high) {
  // At most three unsigned digits, so stoi cannot overflow: "060" reads as 60, while "1000" and
  // "-1" fail. `n` is written even when it is out of range.
  if (s.empty() || s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::stoi(s);
  return n >= low && n <= high;
}

}  // namespace

// Trims, then upper-cases, so " ab " and "AB" give the same key.
std::string PayeeKey(std::string_view payee) { return Upper(Trim(payee)); }

std::string EncodeImportSettings(const ImportSettings& s) {
  std::string out;
  auto line = [&](std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& f : fields) {
      if (!first) out += '\t';
      out += Clean(f);
      first = false;
    }
    out += "\r\n";
  };
  for (const auto& [payee, code] : s.payeeRules) line({"RULE", payee, code});
  for (const auto& [id, code] : s.accountIds) line({"ACCOUNT", id, code});
  for (const auto& [code, m] : s.csvMappings)
    line({"CSV", code, std::to_string(static_cast<uint8_t>(m.delimiter)), m.header ? "Y" : "N",
          std::to_string(m.dateColumn), std::to_string(m.descriptionColumn), std::to_string(m.amountColumn),
          std::to_string(m.debitColumn), std::to_string(m.creditColumn), std::to_string(m.checkColumn),
          OrderText(m.dates), std::string(1, m.decimalMark), std::to_string(m.balanceColumn)});
  // FITIDs already held by a TXN line are noted so that no SEEN line repeats them; decoding
  // restores them into `seen` from the TXN line.
  std::map<std::string, std::set<std::string>> withTransaction;
  for (const auto& [code, list] : s.matched)
    for (const MatchedTransaction& t : list) {
      if (!t.fitid.empty()) withTransaction[code].insert(t.fitid);
      line({"TXN", code, t.fitid, std::to_string(t.month), std::to_string(t.day), t.from, t.to, t.check,
            std::to_string(t.cents), t.memo});
    }
  for (const auto& [code, ids] : s.seen)
    for (const std::string& id : ids)
      if (!withTransaction[code].count(id)) line({"SEEN", code, id});
  // Left out at the default, so a file without a WINDOW line decodes to kDefaultDateWindow.
  if (s.dateWindow != kDefaultDateWindow) line({"WINDOW", std::to_string(s.dateWindow)});
  if (!s.lastFolder.empty()) line({"FOLDER", s.lastFolder});
  return out;
}

ImportSettings DecodeImportSettings(std::string_view bytes, const std::string& name) {
  ImportSettings s;
  int lineNo = 0;
  for (std::string_view raw : SplitLines(bytes)) {
    ++lineNo;
    // Empty lines are skipped but still counted, so the number in an error matches the file.
    if (raw.empty()) continue;
    std::vector<std::string> f;
    size_t from = 0;
    // Splits at every tab and keeps empty fields: "A\t\tB" gives three fields, and `f` always has
    // at least one.
    for (;;) {
      size_t tab = raw.find('\t', from);
      f.emplace_back(raw.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    bool ok = false;
    // Account codes must be exactly two characters; a later RULE or ACCOUNT with the same key
    // replaces the earlier one.
    if (f[0] == "RULE" && f.size() == 3 && f[2].size() == 2) {
      s.payeeRules[f[1]] = f[2];
      ok = true;
    } else if (f[0] == "ACCOUNT" && f.size() == 3 && f[2].size() == 2) {
      s.accountIds[f[1]] = f[2];
      ok = true;
    } else if (f[0] == "SEEN" && f.size() == 3 && f[1].size() == 2) {
      s.seen[f[1]].insert(f[2]);
      ok = true;
    } else if (f[0] == "TXN" && f.size() == 10 && f[1].size() == 2 && f[5].size() == 2 && f[6].size() == 2) {
      MatchedTransaction t;
      t.fitid = f[2];
      t.from = f[5];
      t.to = f[6];
      t.check = f[7];
      t.memo = f[9];
      const std::string& c = f[8];
      // Cents: an optional leading minus, then digits, 1 to 12 characters in all and not a lone
      // "-"; twelve characters fit long long for stoll.
      const bool digits = !c.empty() && c.size() <= 12 &&
                          c.find_first_not_of("0123456789", c[0] == '-' ? 1 : 0) == std::string::npos &&
                          c != "-";
      // Month and day are checked only against 1 to 12 and 1 to 31, not the month's length, so day
      // 31 of month 2 passes.
      ok = digits && Number(f[3], t.month, 1, 12) && Number(f[4], t.day, 1, 31);
      if (ok) {
        t.cents = std::stoll(c);
        if (!t.fitid.empty()) s.seen[f[1]].insert(t.fitid);
        s.matched[f[1]].push_back(t);
      }
    } else if (f[0] == "FOLDER" && f.size() == 2) {
      s.lastFolder = f[1];
      ok = true;
    } else if (f[0] == "WINDOW" && f.size() == 2) {
      ok = Number(f[1], s.dateWindow, 0, kLargestDateWindow);
    } else if (f[0] == "CSV" && (f.size() == 12 || f.size() == 13) && f[1].size() == 2) {
      CsvMapping m;
      int delimiter = 0;
      // The delimiter must be 1 to 255, never 0, and the decimal mark must be '.' or ','.
      ok = Number(f[2], delimiter, 1, 255) && (f[3] == "Y" || f[3] == "N") && Number(f[4], m.dateColumn, 0, 999) &&
           Number(f[5], m.descriptionColumn, 0, 999) && Number(f[6], m.amountColumn, 0, 999) &&
           Number(f[7], m.debitColumn, 0, 999) && Number(f[8], m.creditColumn, 0, 999) &&
           Number(f[9], m.checkColumn, 0, 999) && OrderOf(f[10], m.dates) && (f[11] == "." || f[11] == ",") &&
           (f.size() == 12 || Number(f[12], m.balanceColumn, 0, 999));
      if (ok) {
        m.delimiter = static_cast<char>(delimiter);
        m.header = f[3] == "Y";
        m.decimalMark = f[11][0];
        s.csvMappings[f[1]] = m;
      }
    }
    // Any line not accepted, including an unknown kind or a wrong field count, ends the whole
    // decode; no partial settings are returned.
    if (!ok) throw AppError(err::kBadRecordNumber, "The file " + name + " cannot be read: line " + std::to_string(lineNo) + " is damaged.");
  }
  return s;
}

}  // namespace fin
