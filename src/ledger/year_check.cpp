#include "ledger/year_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "base/dates.h"
#include "base/error.h"
#include "base/money.h"
#include "base/text.h"
#include "ledger/account_types.h"
#include "store/file_names.h"
#include "store/file_problems.h"

namespace fin {

namespace {

constexpr size_t kYearToDateAt = 26;
constexpr size_t kMonthBalanceAt = 42;
// A rebuilt figure this close to the stored one keeps the stored one, so that
// figures that agree are not rewritten for the last bits of a sum.
constexpr double kSameFigure = 1e-6;

using AccountKey = std::pair<int, std::string>;

bool Differs(double a, double b) { return std::fabs(a - b) > kBalanceTolerance; }

// The type of the first account with each code, types 1 to 6, as FindAccount
// finds it.
std::map<std::string, int> FirstTypes(const AccountFileLayout& layout) {
  std::map<std::string, int> types;
  for (int t = 1; t <= kAccountTypes; ++t)
    for (const AccountEntry& e : layout.accounts[static_cast<size_t>(t)]) types.emplace(e.account.Code, t);
  return types;
}

int TypeOf(const std::map<std::string, int>& types, const std::string& code) {
  auto it = types.find(code);
  return it == types.end() ? 0 : it->second;
}

// What the month's transactions post to each code that is an account, by the
// posting rule: with s the amount for direction 1 ("Paid to": from the entry
// account, the source, to the counterpart) and minus the amount otherwise,
// the counterpart receives its counterpart sign times s and the entry account
// its entry sign times s.
std::map<std::string, double> PostingsByCode(const MonthFiles& month, const std::map<std::string, int>& types) {
  std::map<std::string, double> postings;
  for (const TransactionRecord& t : month.transactions) {
    bool paidTo = static_cast<int>(ParseNumber(t.direction)) == 1;
    const std::string& entry = paidTo ? t.source : t.destination;
    const std::string& counterpart = paidTo ? t.destination : t.source;
    double s = paidTo ? t.amount : -t.amount;
    if (int type = TypeOf(types, counterpart)) postings[counterpart] += CounterpartSign(type) * s;
    if (int type = TypeOf(types, entry)) postings[entry] += EntrySign(type) * s;
  }
  return postings;
}

// One account of one month as the walk sees it.
struct Step {
  int month;
  int type;
  size_t index;  // in its type's entries
  const Account& account;
  double postings;
  bool chained;          // its year-to-date figure follows from the month before
  double expected;       // chained: the stored figure of the month before plus the postings
  double rebuiltBefore;  // chained: the rebuilt figure of the month before
};

// Walks months 1 to `lastMonth`, account by account in file order. An account
// is chained to the month before when it was in that month's file and had
// already started there: held a figure or moved in some earlier month.
template <class Visit>
void WalkYear(const YearMonths& year, int lastMonth, Visit visit) {
  std::map<AccountKey, double> before;         // stored year-to-date of the month before
  std::map<AccountKey, double> rebuiltBefore;  // rebuilt year-to-date of the month before
  std::set<AccountKey> started;
  for (int m = 1; m <= std::clamp(lastMonth, 0, 12); ++m) {
    const MonthFiles& month = year[static_cast<size_t>(m)];
    std::map<std::string, int> types = FirstTypes(month.accounts);
    std::map<std::string, double> postings = PostingsByCode(month, types);
    std::map<AccountKey, double> stored, rebuilt;
    for (int t = 1; t <= kAccountTypes; ++t) {
      const auto& entries = month.accounts.accounts[static_cast<size_t>(t)];
      for (size_t i = 0; i < entries.size(); ++i) {
        const Account& a = entries[i].account;
        AccountKey key{t, a.Code};
        // Only the first account with a code receives its postings; a second
        // one of the same code is an opening every month.
        bool owner = TypeOf(types, a.Code) == t && FindAccountEntry(month.accounts, t, a.Code) == &entries[i];
        double p = owner ? postings[a.Code] : 0;
        bool chained = owner && m > 1 && started.count(key) && before.count(key);
        double opening = a.YearToDate - a.MonthBalance;
        Step step{m, t, i, a, p, chained, chained ? before[key] + p : opening + p, chained ? rebuiltBefore[key] : 0};
        double rebuiltYearToDate = visit(step);
        if (owner && (std::fabs(a.YearToDate) > kBalanceTolerance || std::fabs(a.MonthBalance) > kBalanceTolerance ||
                      std::fabs(p) > kBalanceTolerance))
          started.insert(key);
        if (owner) {
          stored[key] = a.YearToDate;
          rebuilt[key] = rebuiltYearToDate;
        }
      }
    }
    before = std::move(stored);
    rebuiltBefore = std::move(rebuilt);
  }
}

double Kept(double stored, double rebuilt) { return std::fabs(stored - rebuilt) <= kSameFigure ? stored : rebuilt; }

}  // namespace

double MonthPostings(const MonthFiles& month, int type, const std::string& code) {
  std::map<std::string, int> types = FirstTypes(month.accounts);
  if (TypeOf(types, code) != type) return 0;
  std::map<std::string, double> postings = PostingsByCode(month, types);
  auto it = postings.find(code);
  return it == postings.end() ? 0 : it->second;
}

std::vector<BalanceMismatch> CheckYear(const YearMonths& year, int lastMonth) {
  std::vector<BalanceMismatch> out;
  WalkYear(year, lastMonth, [&](const Step& s) {
    const Account& a = s.account;
    if (Differs(a.MonthBalance, s.postings))
      out.push_back({s.month, s.type, a.Code, a.Name, BalanceFigure::MonthBalance, a.MonthBalance, s.postings});
    if (s.chained && Differs(a.YearToDate, s.expected))
      out.push_back({s.month, s.type, a.Code, a.Name, BalanceFigure::YearToDate, a.YearToDate, s.expected});
    return 0.0;
  });
  return out;
}

YearMonths RebuildYear(const YearMonths& year, int lastMonth) {
  YearMonths rebuilt = year;
  WalkYear(year, lastMonth, [&](const Step& s) {
    Account& a = rebuilt[static_cast<size_t>(s.month)].accounts.accounts[static_cast<size_t>(s.type)][s.index].account;
    double opening = s.account.YearToDate - s.account.MonthBalance;
    a.MonthBalance = Kept(s.account.MonthBalance, s.postings);
    a.YearToDate = Kept(s.account.YearToDate, (s.chained ? s.rebuiltBefore : opening) + s.postings);
    return a.YearToDate;
  });
  return rebuilt;
}

std::vector<std::string> MismatchRows(const std::vector<BalanceMismatch>& mismatches, size_t rows) {
  std::vector<std::string> out;
  out.push_back(std::string(49, ' ') + RightAlign("In the file", 11) + RightAlign("Should be", 11));
  for (size_t i = 0; i < mismatches.size() && i < rows; ++i) {
    const BalanceMismatch& w = mismatches[i];
    std::string month = MonthNames[static_cast<size_t>(std::clamp(w.month, 1, 12))].substr(0, 3);
    std::string account = Trim(w.name) + " (" + w.code + ")";
    std::string figure = w.figure == BalanceFigure::MonthBalance ? "month balance" : "year to date";
    out.push_back(" " + Pad(month, 4) + Pad(account, 30) + Pad(figure, 14) + FormatMoney(w.stored) +
                  FormatMoney(w.expected));
  }
  if (mismatches.size() > rows) out.push_back(" . . . and " + std::to_string(mismatches.size() - rows) + " more.");
  return out;
}

YearMonths ReadYearMonths(DataStore& ds, int accountMonths, int transactionMonths) {
  YearMonths year;
  FileProblems problems;
  for (int m = 1; m <= 12; ++m) {
    MonthFiles& month = year[static_cast<size_t>(m)];
    if (m <= accountMonths) month.accounts = ds.ReadMonthAccounts(m, problems);
    if (m <= transactionMonths) month.transactions = ds.ReadMonthTransactions(m, problems);
  }
  problems.ThrowIfAny();
  return year;
}

void StoreRebuiltYear(DataStore& ds, const YearMonths& rebuilt, int lastMonth) {
  for (int m = 1; m <= std::clamp(lastMonth, 0, 12); ++m) {
    std::string name = MonthFileName(m, kAccountSuffix);
    std::string path = ds.DataFile(name);
    RecordImage before = ds.LoadRecordFile(path, kMonthRecord);
    RecordImage after = before;
    for (int t = 1; t <= kAccountTypes; ++t) {
      for (const AccountEntry& e : rebuilt[static_cast<size_t>(m)].accounts.accounts[static_cast<size_t>(t)]) {
        std::string rec = after.Get(e.record);
        if (FieldText(rec, 24, 2) != e.account.Code)
          throw AppError(kTypeMismatch, name + " changed while its balances were rebuilt.");
        rec.replace(kYearToDateAt, 8, RealField(e.account.YearToDate));
        rec.replace(kMonthBalanceAt, 8, RealField(e.account.MonthBalance));
        after.Put(e.record, rec);
      }
    }
    ds.StoreRecordFile(path, before, after);
  }
}

}  // namespace fin
