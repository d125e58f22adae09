#include "store/export_formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "platform/cp437.h"
#include "ui/format.h"
#include "store/year_files.h"

namespace fin {

namespace {

// Double-entry sign of each account type's balance as the ledger keeps it.
int EntrySign(int type) { return type == kIncome || type == kCreditCard || type == kLiability ? -1 : 1; }

std::string Amount(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  return s == "-0.00" ? "0.00" : s;
}

// A field's text as UTF-8 without the blanks around it.
std::string Field(const std::string& cp437) { return Cp437ToUtf8(Trim(cp437)); }

struct Named {
  int type = 0;
  std::string name;  // UTF-8, trimmed
};

Named Lookup(const ExportData& data, int month, const std::string& code) {
  for (int m : {month, 1}) {
    const AccountFileLayout& layout = data.months[static_cast<size_t>(m)].accounts;
    for (int t = 1; t <= kAccountTypes; ++t)
      if (const AccountEntry* e = FindAccountEntry(layout, t, code)) return {t, Field(e->account.Name)};
  }
  return {};
}

std::string Date(int year, int month, const std::string& dayField) {
  int days = month == 2 && IsLeapYear(year) ? 29 : DaysInMonth[static_cast<size_t>(month)];
  int day = std::clamp(SmallNumber(dayField), 1, days);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", std::clamp(year, 0, 9999), month, day);
  return buf;
}

bool Cleared(const TransactionRecord& t) { return Upper(t.cleared) == "C"; }

// --- CSV ---

std::string CsvField(std::string text, bool guardFormula) {
  if (guardFormula && !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos)
    text.insert(0, "'");
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// --- journal ---

// An account name hledger and ledger read as one name: ':' separates
// sub-accounts and two blanks end a name, so neither may appear inside it.
std::string JournalName(int type, const std::string& name, const std::string& code) {
  if (type == 0) return "Unknown:" + (Trim(code).empty() ? std::string("(blank)") : Field(code));
  std::string clean;
  for (char c : name.empty() ? Field(code) : name) {
    if (c == ':') c = '-';
    if (c == '\t' || c == ';') c = ' ';
    if (c == ' ' && (clean.empty() || clean.back() == ' ')) continue;
    clean += c;
  }
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  while (!clean.empty() && (clean[0] == '(' || clean[0] == '[')) clean.erase(0, 1);
  if (clean.empty()) clean = "Account " + Field(code);
  return std::string(AccountTypeName(type)) + ":" + clean;
}

std::string Posting(const std::string& account, double amount) { return "    " + account + "  " + Amount(amount) + "\n"; }

std::string OneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
  return text;
}

}  // namespace

std::string ExportCsv(const ExportData& data) {
  std::string out = "date,cleared,tax,from,to,check,memo,amount,from_name,to_name\r\n";
  for (int m = 1; m <= 12; ++m) {
    for (const TransactionRecord& t : data.months[static_cast<size_t>(m)].transactions) {
      std::vector<std::string> row = {Date(data.year, m, t.day),
                                      Cleared(t) ? "C" : "",
                                      Upper(Trim(t.tax)) == "T" ? "T" : "",
                                      CsvField(Field(t.source), true),
                                      CsvField(Field(t.destination), true),
                                      CsvField(Field(t.check), true),
                                      CsvField(Field(t.memo), true),
                                      Amount(t.amount),
                                      CsvField(Lookup(data, m, t.source).name, true),
                                      CsvField(Lookup(data, m, t.destination).name, true)};
      for (size_t i = 0; i < row.size(); ++i) out += (i ? "," : "") + row[i];
      out += "\r\n";
    }
  }
  return out;
}

std::string ExportJournal(const ExportData& data) {
  std::string out = "; FINORAMA export of " + std::to_string(data.year) + "\n\n";
  std::string opening;
  const AccountFileLayout& january = data.months[1].accounts;
  for (int t = 1; t <= kAccountTypes; ++t) {
    for (const AccountEntry& e : january.accounts[static_cast<size_t>(t)]) {
      double before = EntrySign(t) * (e.account.YearToDate - e.account.MonthBalance);
      if (std::fabs(before) < 0.005) continue;
      opening += Posting(JournalName(t, Field(e.account.Name), e.account.Code), before);
    }
  }
  if (!opening.empty())
    out += Date(data.year, 1, "1") + " Opening balances\n" + opening + "    Equity:Opening Balances\n\n";

  for (int m = 1; m <= 12; ++m) {
    for (const TransactionRecord& t : data.months[static_cast<size_t>(m)].transactions) {
      Named from = Lookup(data, m, t.source);
      Named to = Lookup(data, m, t.destination);
      std::string head = Date(data.year, m, t.day) + (Cleared(t) ? " *" : "");
      if (!Trim(t.check).empty()) head += " (" + OneLine(Field(t.check)) + ")";
      std::string memo = OneLine(Field(t.memo));
      head += " " + (memo.empty() ? std::string("(no memo)") : memo) + "\n";
      if (Upper(Trim(t.tax)) == "T") head += "    ; tax:\n";
      out += head + Posting(JournalName(to.type, to.name, t.destination), t.amount) +
             Posting(JournalName(from.type, from.name, t.source), -t.amount) + "\n";
    }
  }
  return out;
}

}  // namespace fin
