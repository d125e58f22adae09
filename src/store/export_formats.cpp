#include "store/export_formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "base/dates.h"
#include "base/text.h"
#include "model/accounts.h"
#include "platform/cp437.h"
#include "store/file_names.h"
#include "store/year_files.h"

namespace fin {

namespace {

// Double-entry sign of each account type's balance as the ledger keeps it.
int LedgerSign(int type) { return type == kIncome || type == kCreditCard || type == kLiability ? -1 : 1; }

// Amounts as the journal writes them: in cents.
double Cents(double v) { return std::round(v * 100) / 100; }
bool IsZero(double v) { return std::fabs(v) < 0.005; }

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
  int days = LastDayOf(month, IsLeapYear(year));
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

struct JournalAccount {
  int type = 0;
  std::string name;  // the journal's name: type:name
  size_t order = 0;  // where the files first list it
};

struct JournalPosting {
  std::string account;
  double amount = 0;
  bool balancing = false;  // written without an amount: it takes what balances the entry
};

struct JournalEntry {
  int month = 0;
  std::string head;  // the date line and any comment lines
  std::vector<JournalPosting> postings;
};

// The journal of a year before it is written: its accounts by code and its
// entries month by month, each month's openings before its transactions.
struct JournalYear {
  std::map<std::string, JournalAccount> accounts;
  std::vector<JournalEntry> entries;
};

// Every account of the twelve files by code, with its type and name from the
// first file that lists it. Two accounts whose names would be one journal
// account are told apart by their codes.
std::map<std::string, JournalAccount> JournalAccounts(const ExportData& data) {
  std::map<std::string, JournalAccount> accounts;
  for (int m = 1; m <= 12; ++m)
    for (int t = 1; t <= kAccountTypes; ++t)
      for (const AccountEntry& e : data.months[static_cast<size_t>(m)].accounts.accounts[static_cast<size_t>(t)])
        if (!accounts.count(e.account.Code)) {
          size_t order = accounts.size();
          accounts[e.account.Code] = {t, JournalName(t, Field(e.account.Name), e.account.Code), order};
        }
  std::map<std::string, int> uses;
  for (const auto& [code, a] : accounts) ++uses[a.name];
  for (auto& [code, a] : accounts)
    if (uses[a.name] > 1) a.name += " (" + Field(code) + ")";
  return accounts;
}

// What the posting rule does to the ledger balances of a transaction's
// from-account and to-account: the entry account (the from-account for
// direction 1, else the to-account) moves by its entry sign, the counterpart
// by its counterpart sign, times the amount, negated for direction 0.
struct Moves {
  double source = 0;
  double destination = 0;
};

Moves PostingRule(const TransactionRecord& t, int sourceType, int destinationType) {
  bool entryIsSource = SmallNumber(t.direction) == 1;
  double s = entryIsSource ? t.amount : -t.amount;
  Moves m;
  m.source = (entryIsSource ? EntrySign(sourceType) : CounterpartSign(sourceType)) * s;
  m.destination = (entryIsSource ? CounterpartSign(destinationType) : EntrySign(destinationType)) * s;
  return m;
}

JournalYear BuildJournal(const ExportData& data) {
  JournalYear year;
  year.accounts = JournalAccounts(data);
  auto account = [&](const std::string& code) -> const JournalAccount* {
    auto it = year.accounts.find(code);
    return it == year.accounts.end() ? nullptr : &it->second;
  };

  // Each month's transactions as entries, and what they move in each account.
  std::array<std::vector<JournalEntry>, 13> transactions;
  std::array<std::map<std::string, double>, 13> moved;
  for (int m = 1; m <= 12; ++m) {
    for (const TransactionRecord& t : data.months[static_cast<size_t>(m)].transactions) {
      const JournalAccount* from = account(t.source);
      const JournalAccount* to = account(t.destination);
      Moves moves = PostingRule(t, from ? from->type : 0, to ? to->type : 0);
      if (from) moved[static_cast<size_t>(m)][t.source] += moves.source;
      if (to) moved[static_cast<size_t>(m)][t.destination] += moves.destination;

      // Codes that name no account move nothing: they take what balances.
      double toAmount = to ? LedgerSign(to->type) * moves.destination : 0;
      double fromAmount = from ? LedgerSign(from->type) * moves.source : 0;
      if (!from && !to) {
        toAmount = t.amount;
        fromAmount = -t.amount;
      } else if (!to) {
        toAmount = -fromAmount;
      } else if (!from) {
        fromAmount = -toAmount;
      }
      JournalEntry e;
      e.month = m;
      e.head = Date(data.year, m, t.day) + (Cleared(t) ? " *" : "");
      if (!Trim(t.check).empty()) e.head += " (" + OneLine(Field(t.check)) + ")";
      std::string memo = OneLine(Field(t.memo));
      e.head += " " + (memo.empty() ? std::string("(no memo)") : memo) + "\n";
      if (Upper(Trim(t.tax)) == "T") e.head += "    ; tax:\n";
      e.postings.push_back({to ? to->name : JournalName(0, "", t.destination), toAmount});
      e.postings.push_back({from ? from->name : JournalName(0, "", t.source), fromAmount});
      // Where the rule moves both accounts the same way, the journal says so.
      if (!IsZero(Cents(toAmount) + Cents(fromAmount)))
        e.postings.push_back({"Equity:Unbalanced postings", -(Cents(toAmount) + Cents(fromAmount))});
      transactions[static_cast<size_t>(m)].push_back(std::move(e));
    }
  }

  // Each account opens in the first month whose file gives it a balance or
  // whose transactions move it, at that month's year-to-date less its postings.
  struct Opening {
    const JournalAccount* account;
    double amount;
  };
  std::array<std::vector<Opening>, 13> openings;
  for (const auto& [code, a] : year.accounts) {
    for (int m = 1; m <= 12; ++m) {
      const AccountEntry* e = FindAccountEntry(data.months[static_cast<size_t>(m)].accounts, a.type, code);
      double ytd = e ? e->account.YearToDate : 0;
      auto move = moved[static_cast<size_t>(m)].find(code);
      bool moves = move != moved[static_cast<size_t>(m)].end();
      if (IsZero(ytd) && !moves) continue;
      double before = ytd - (moves ? move->second : 0);
      if (!IsZero(before)) openings[static_cast<size_t>(m)].push_back({&a, before});
      break;
    }
  }

  for (int m = 1; m <= 12; ++m) {
    std::vector<Opening>& opening = openings[static_cast<size_t>(m)];
    if (!opening.empty()) {
      std::sort(opening.begin(), opening.end(), [](const Opening& x, const Opening& y) {
        return x.account->type != y.account->type ? x.account->type < y.account->type
                                                  : x.account->order < y.account->order;
      });
      JournalEntry e;
      e.month = m;
      e.head = Date(data.year, m, "1") + " Opening balances\n";
      for (const Opening& o : opening) e.postings.push_back({o.account->name, LedgerSign(o.account->type) * o.amount});
      e.postings.push_back({"Equity:Opening Balances", 0, true});
      year.entries.push_back(std::move(e));
    }
    for (JournalEntry& e : transactions[static_cast<size_t>(m)]) year.entries.push_back(std::move(e));
  }
  return year;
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
  for (const JournalEntry& e : BuildJournal(data).entries) {
    out += e.head;
    for (const JournalPosting& p : e.postings) out += p.balancing ? "    " + p.account + "\n" : Posting(p.account, p.amount);
    out += "\n";
  }
  return out;
}

std::vector<std::string> JournalDisagreements(const ExportData& data) {
  JournalYear year = BuildJournal(data);
  std::vector<std::string> lines;
  std::map<std::string, double> balances;  // by journal account, double-entry
  size_t next = 0;
  int last = std::clamp(data.lastMonth, 0, 12);
  for (int m = 1; m <= last; ++m) {
    for (; next < year.entries.size() && year.entries[next].month <= m; ++next)
      for (const JournalPosting& p : year.entries[next].postings)
        if (!p.balancing) balances[p.account] += Cents(p.amount);
    const AccountFileLayout& file = data.months[static_cast<size_t>(m)].accounts;
    for (int t = 1; t <= kAccountTypes; ++t) {
      for (const AccountEntry& e : file.accounts[static_cast<size_t>(t)]) {
        const JournalAccount& a = year.accounts.at(e.account.Code);
        double journal = LedgerSign(a.type) * balances[a.name];
        if (IsZero(journal - e.account.YearToDate)) continue;
        lines.push_back(MonthFileName(m, kAccountSuffix) + ", account " + Field(e.account.Code) + " (" +
                        Field(e.account.Name) + "): year-to-date " + Amount(e.account.YearToDate) +
                        " in the file, " + Amount(journal) + " from the journal");
      }
    }
  }
  return lines;
}

}  // namespace fin
