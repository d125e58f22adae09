/*
 * Reads a bank's CSV export into statement lines. The delimiter can be guessed from the first
 * rows. The mapping is checked before anything is parsed, then the bytes are split into rows of
 * raw fields. Each row becomes one StatementLine. A row that cannot be read keeps its problem text
 * instead of stopping the import. The rows with a usable balance are collected on the way, so the
 * statement's closing balance can be chosen at the end.
 */
#include "import/csv_reader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/text.h"
#include "import/statement_text.h"

namespace fin {

char DetectDelimiter(std::string_view bytes) {
  const std::string candidates = ",;\t|";
  std::vector<std::array<int, 4>> rows;
  std::array<int, 4> counts{};
  bool quoted = false, any = false;
  // At most five non-blank lines are sampled. Characters inside quotes, line breaks included, are
  // skipped.
  for (size_t i = 0; i < bytes.size() && rows.size() < 5; ++i) {
    const char c = bytes[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') {
      if (any) rows.push_back(counts);
      counts = {};
      any = false;
      continue;
    }
    any = true;
    const size_t k = candidates.find(c);
    if (k != std::string::npos) counts[k] += 1;
  }
  if (any && rows.size() < 5) rows.push_back(counts);
  char best = ',';
  int bestCount = 0;
  for (size_t k = 0; k < candidates.size(); ++k) {
    if (rows.empty()) break;
    const int n = rows[0][k];
    bool same = n > 0;
    for (const auto& r : rows) same = same && r[k] == n;
    // A delimiter must appear the same, nonzero number of times on every sampled row, and the
    // highest count wins. Ties go to the earlier of ",;\t|". For example, "a;b;c" then "1;2,5;3"
    // picks ';', because the comma counts 0 and then 1.
    if (same && n > bestCount) {
      best = candidates[k];
      bestCount = n;
    }
  }
  return best;
}

std::string MappingProblem(const CsvMapping& m) {
  if (m.dateColumn <= 0) return "Which column holds the date?";
  if (m.descriptionColumn <= 0) return "Which column holds the description?";
  if (m.amountColumn <= 0 && (m.debitColumn <= 0 || m.creditColumn <= 0))
    return "Give the amount column, or both the debit and the credit column.";
  if (m.decimalMark != '.' && m.decimalMark != ',') return "The decimal mark is \".\" or \",\".";
  if (m.delimiter == '"' || m.delimiter == '\r' || m.delimiter == '\n' || m.delimiter == 0)
    return "That delimiter cannot be used.";
  return "";
}

std::vector<std::vector<std::string>> SplitCsv(std::string_view bytes, char delimiter, const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, rowHasData = false;
  size_t i = 0;
  auto endRow = [&] {
    row.push_back(field);
    field.clear();
    // A line with no quotes that holds only one empty field is dropped. A line holding just "" or
    // just a delimiter is kept.
    if (rowHasData || row.size() > 1 || !row[0].empty()) rows.push_back(row);
    row.clear();
    rowHasData = false;
  };
  while (i < bytes.size()) {
    char c = bytes[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == '"') {
      // A quote opens quoted text anywhere in a field. Text after the closing quote is appended to
      // the same field.
      quoted = true;
      rowHasData = true;
    } else if (c == delimiter) {
      row.push_back(field);
      field.clear();
    } else if (c == '\n' || c == '\r') {
      // CR LF ends one row, not two.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      endRow();
    } else {
      field += c;
    }
    ++i;
  }
  if (quoted) throw StatementError("The file " + name + " ends inside a quoted field: it may be cut off.");
  // The last row may end without a line break.
  if (!field.empty() || !row.empty() || rowHasData) endRow();
  return rows;
}

Statement ReadCsv(std::string_view bytes, const CsvMapping& m, const std::string& name) {
  std::string problem = MappingProblem(m);
  if (!problem.empty()) throw StatementError("The columns of " + name + " are not set: " + problem);
  // A UTF-8 byte order mark is removed before the encoding check. The whole file is then converted
  // as UTF-8 or as Latin-1.
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const bool utf8 = IsValidUtf8(bytes);
  auto text = [&](std::string_view s) { return utf8 ? StatementTextToCp437(s) : Latin1ToCp437(s); };
  std::vector<std::vector<std::string>> rows = SplitCsv(bytes, m.delimiter, name);
  // With a header, the file needs at least two rows.
  if (rows.size() <= (m.header ? 1u : 0u)) throw StatementError("The file " + name + " holds no rows.");

  const int needed = std::max({m.dateColumn, m.descriptionColumn, m.amountColumn, m.debitColumn, m.creditColumn,
                               m.checkColumn, m.balanceColumn});
  // Rows with a balance: (date as a number, balance, date text).
  struct Balance {
    int day;
    double balance;
    std::string date;
  };
  std::vector<Balance> balances;
  Statement st;
  st.format = StatementFormat::Csv;
  for (size_t r = m.header ? 1 : 0; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    StatementLine l;
    // This counts kept rows, not file lines, so blank lines and line breaks inside quotes make it
    // drift from the file's own line numbers.
    l.line = static_cast<int>(r + 1);
    if (static_cast<int>(row.size()) < needed) {
      l.problem = "The row has " + std::to_string(row.size()) + " columns; " + std::to_string(needed) + " are needed.";
      st.lines.push_back(l);
      continue;
    }
    // A mapped column of 0 reads as an empty field.
    auto col = [&](int c) { return c > 0 ? row[static_cast<size_t>(c - 1)] : std::string(); };
    l.payee = text(col(m.descriptionColumn));
    l.check = text(col(m.checkColumn));
    StatementDate d;
    if (!ParseStatementDate(col(m.dateColumn), m.dates, d)) {
      l.problem = "The date " + text(col(m.dateColumn)) + " cannot be read.";
    } else {
      l.year = d.year;
      l.month = d.month;
      l.day = d.day;
    }
    double amount = 0;
    if (l.problem.empty()) {
      std::string shown;
      if (m.amountColumn > 0) {
        shown = col(m.amountColumn);
        if (!ParseStatementAmount(shown, m.decimalMark, amount)) l.problem = "The amount " + text(shown) + " cannot be read.";
      } else {
        // Money out in the debit column, money in in the credit column; a
        // bank that writes debits with a minus sign means the same.
        std::string debit = Trim(col(m.debitColumn)), credit = Trim(col(m.creditColumn));
        double out = 0, in = 0;
        shown = debit.empty() ? credit : debit;
        if (debit.empty() && credit.empty()) l.problem = "No amount.";
        else if (!debit.empty() && !ParseStatementAmount(debit, m.decimalMark, out))
          l.problem = "The amount " + text(debit) + " cannot be read.";
        else if (!credit.empty() && !ParseStatementAmount(credit, m.decimalMark, in))
          l.problem = "The amount " + text(credit) + " cannot be read.";
        // Signs are dropped, then out is subtracted from in. A debit of "-25.00" gives -25, a
        // credit of "100" gives 100, and a debit of 10 with a credit of 3 gives -7.
        amount = std::abs(in) - std::abs(out);
      }
      if (l.problem.empty() && std::abs(amount) > kLargestStatementAmount)
        l.problem = "The amount " + text(shown) + " is above 9999999.99.";
    }
    if (l.problem.empty()) l.amount = amount;
    double balance = 0;
    // A balance that is empty or cannot be parsed is skipped without a problem, and so is any
    // balance on a line that already has one.
    if (l.problem.empty() && m.balanceColumn > 0 && !Trim(col(m.balanceColumn)).empty() &&
        ParseStatementAmount(col(m.balanceColumn), m.decimalMark, balance)) {
      StatementDate d{l.year, l.month, l.day};
      // month * 32 + day stays between 33 and 415, so a later year always sorts higher. For
      // example, 15 March 2024 gives 809600 + 96 + 15 = 809711.
      balances.push_back({l.year * 400 + l.month * 32 + l.day, balance, DateText(d)});
    }
    st.lines.push_back(l);
  }
  // The balance after the latest row: the last of its day in a file written
  // oldest first, the first of it in one written newest first.
  if (!balances.empty()) {
    const bool newestFirst = balances.front().day > balances.back().day;
    const Balance* best = nullptr;
    for (const Balance& b : balances)
      if (!best || b.day > best->day || (b.day == best->day && !newestFirst)) best = &b;
    st.hasBalance = true;
    st.balance = best->balance;
    st.balanceDate = best->date;
  }
  return st;
}

}  // namespace fin
