#include "import/statement_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "ledger/posting.h"
#include "ledger/record_transaction.h"
#include "model/accounts.h"
#include "store/file_problems.h"
#include "base/dates.h"
#include "base/money.h"

namespace fin {

namespace {

TransactionFields FieldsOf(const TransactionRecord& r) {
  TransactionFields f;
  f.cleared = r.cleared;
  f.tax = r.tax;
  f.day = r.day;
  f.from = r.source;
  f.to = r.destination;
  f.check = r.check;
  f.memo = r.memo;
  f.direction = Trim(r.direction) == "0" ? 0 : 1;
  f.bankFlag = Trim(r.bank) == "0" ? 0 : 1;
  f.amount = r.amount;
  return f;
}

int DayOf(const TransactionFields& f) {
  std::string d = Trim(f.day);
  if (d.empty() || d.size() > 2 || d.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(d);
}

// The name a line goes by: the payee, else the bank's memo, cut to the memo's 24 characters.
std::string NameOf(const StatementLine& l) { return Trim(Pad(Trim(l.payee).empty() ? l.memo : l.payee, 24)); }

// The memo a line gets: its name, followed by the bank's memo when that says
// something more and both fit in the memo's 24 characters (OFX gives the two apart).
std::string MemoOf(const StatementLine& l, StatementFormat format) {
  const std::string name = NameOf(l), memo = Trim(l.memo);
  if (format != StatementFormat::Ofx || Trim(l.payee).empty() || memo.empty()) return name;
  if (Upper(name).find(Upper(memo)) != std::string::npos || name.size() + 1 + memo.size() > 24) return name;
  return name + " " + memo;
}

// A check number as the form keeps it: four digits with leading zeros, or
// blanks when the statement's is no number of at most four digits.
std::string CheckOf(const std::string& check) {
  std::string c = Trim(check);
  if (c.empty() || c.size() > 4 || c.find_first_not_of("0123456789") != std::string::npos) return "    ";
  return std::string(4 - c.size(), '0') + c;
}

// The transaction's account that is not `entry`; its counterpart as entered
// when neither is.
std::string OtherAccount(const TransactionFields& f, const std::string& entry) {
  if (f.from == entry) return f.to;
  if (f.to == entry) return f.from;
  return f.direction == 1 ? f.to : f.from;
}

bool SameMoney(double a, double b) { return std::abs(a - b) < 0.005; }

int TransactionsIn(const LedgerState& st, const YearTransactions& year, int month) {
  if (month == st.WorkingMonth) return std::clamp(st.TransactionCount, 0, kMaxTransactions);
  return static_cast<int>(year.months[static_cast<size_t>(month)].size());
}

}  // namespace

YearTransactions ReadYearTransactions(const LedgerState& st, DataStore& ds) {
  YearTransactions y;
  FileProblems problems;
  for (int m = 1; m <= std::clamp(st.CurrentMonth, 1, 12); ++m) {
    auto& list = y.months[static_cast<size_t>(m)];
    if (m == st.WorkingMonth) {
      for (int i = 1; i <= std::clamp(st.TransactionCount, 0, kMaxTransactions); ++i)
        list.push_back(ReadTransactionFields(st.Transactions[i]));
    } else {
      for (const TransactionRecord& r : ds.ReadMonthTransactions(m, problems)) list.push_back(FieldsOf(r));
    }
  }
  problems.ThrowIfAny();
  return y;
}

int LedgerYear(const LedgerState& st) {
  const std::string& d = st.TodayDate;
  if (d.size() != 10 || d.substr(6).find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(d.substr(6));
}

std::string ProposeCounterpart(const LedgerState& st, const ImportSettings& settings, const YearTransactions& year,
                               const std::string& entry, const StatementLine& line, const std::string& memo) {
  auto rule = settings.payeeRules.find(PayeeKey(Trim(line.payee).empty() ? line.memo : line.payee));
  if (rule != settings.payeeRules.end()) return rule->second;
  const std::string key = Upper(Trim(memo));
  if (key.empty()) return "  ";
  for (int i = 1; i <= std::clamp(st.ReminderCount, 0, kMaxReminders); ++i) {
    const std::string& r = st.Reminders[i];
    if (Upper(Trim(Columns(r, 1, 24))) == key && !Trim(Columns(r, 54, 2)).empty()) return Columns(r, 54, 2);
  }
  // The latest transaction before the line's date (on its day included) with the same memo.
  for (int m = std::min(line.month, 12); m >= 1; --m) {
    const auto& list = year.months[static_cast<size_t>(m)];
    const TransactionFields* best = nullptr;
    int bestDay = -1;
    for (const TransactionFields& f : list) {
      int day = DayOf(f);
      if (m == line.month && day > line.day) continue;
      if (Upper(Trim(f.memo)) != key) continue;
      if (day >= bestDay) {
        best = &f;
        bestDay = day;
      }
    }
    if (best) return OtherAccount(*best, entry);
  }
  return "  ";
}

std::vector<ImportLine> ProposeImport(const LedgerState& st, const ImportSettings& settings,
                                      const YearTransactions& year, const std::string& entry,
                                      const Statement& statement) {
  std::vector<ImportLine> lines;
  auto seen = settings.seen.find(entry);
  std::set<std::string> fitidsHere;
  for (const StatementLine& s : statement.lines) {
    ImportLine l;
    l.source = s;
    l.memo = MemoOf(s, statement.format);
    if (s.problem.empty()) {
      // Reminders and earlier transactions are named by the payee alone.
      l.counterpart = ProposeCounterpart(st, settings, year, entry, s, NameOf(s));
      bool dup = false;
      if (!s.fitid.empty()) {
        dup = (seen != settings.seen.end() && seen->second.count(s.fitid) > 0) || fitidsHere.count(s.fitid) > 0;
        fitidsHere.insert(s.fitid);
      }
      if (!dup && s.month >= 1 && s.month <= 12 && s.year == LedgerYear(st)) {
        auto consider = [&](const TransactionFields& f) {
          if (DayOf(f) == s.day && SameMoney(f.amount, std::abs(s.amount)) && (f.from == entry || f.to == entry))
            dup = true;
        };
        if (s.month == st.WorkingMonth) {
          for (int i = 1; i <= std::clamp(st.TransactionCount, 0, kMaxTransactions); ++i)
            consider(ReadTransactionFields(st.Transactions[i]));
        } else {
          for (const TransactionFields& f : year.months[static_cast<size_t>(s.month)]) consider(f);
        }
      }
      l.duplicate = dup;
      l.keep = !dup;
    } else {
      l.counterpart = "  ";
      l.keep = false;
    }
    lines.push_back(l);
  }
  MarkImport(st, year, entry, lines);
  return lines;
}

void MarkImport(const LedgerState& st, const YearTransactions& year, const std::string& entry,
                std::vector<ImportLine>& lines) {
  const int ledgerYear = LedgerYear(st);
  std::array<int, 13> room{};
  for (int m = 1; m <= 12; ++m) room[static_cast<size_t>(m)] = kMaxTransactions - TransactionsIn(st, year, m);
  for (ImportLine& l : lines) {
    const StatementLine& s = l.source;
    l.counterpart = Upper(Pad(l.counterpart, 2));
    const int counterpartType = AccountTypeOfCode(st, l.counterpart);
    if (!s.problem.empty()) l.blocked = s.problem;
    else if (s.year != ledgerYear)
      l.blocked = "The date " + std::to_string(s.month) + "/" + std::to_string(s.day) + "/" + std::to_string(s.year) +
                  " is not in " + std::to_string(ledgerYear) + ", the year of the data directory.";
    else if (s.month > st.CurrentMonth) l.blocked = "Its month is after today's month.";
    else if (std::abs(s.amount) < 0.005) l.blocked = "No sense entering that amount!";
    else if (Trim(l.counterpart).empty()) l.blocked = "No account to post it to.";
    else if (l.counterpart == entry) l.blocked = "Can't do that.  You're using the same code twice.";
    else if (counterpartType == 0) l.blocked = "The Account '" + l.counterpart + "' does not exist.";
    else if (counterpartType == kIncome && AccountTypeOfCode(st, entry) == kIncome)
      l.blocked = "This is an illegal transaction.";
    else if (l.keep && room[static_cast<size_t>(s.month)] <= 0)
      l.blocked = "Maximum number of transactions is 360 per month.";
    else l.blocked.clear();
    if (WillRecord(l)) room[static_cast<size_t>(s.month)] -= 1;
  }
}

ImportOutcome RecordImport(LedgerState& st, DataStore& ds, Speaker& speaker, const std::string& entry,
                           const std::vector<ImportLine>& lines, ImportSettings& settings) {
  ImportOutcome o;
  for (const ImportLine& l : lines) {
    if (WillRecord(l)) continue;
    if (!l.keep) {
      o.skippedByUser += 1;
      if (l.duplicate) o.duplicatesSkipped += 1;
    } else {
      o.blocked += 1;
    }
  }
  const int workingMonth = st.WorkingMonth;
  // Should a step fail, the tables are those of the working month again for
  // whoever reads them back; the staged changes are the caller's to drop.
  struct WorkingMonthBack {
    LedgerState& st;
    int month;
    bool done = false;
    ~WorkingMonthBack() {
      if (!done) st.WorkingMonth = month;
    }
  } back{st, workingMonth};
  // Each month in turn: loaded (the changes staged so far seen), its lines
  // recorded, its tables staged. Months after it get the postings through
  // the account files, as any transaction.
  for (int m = 1; m <= std::min(st.CurrentMonth, 12); ++m) {
    bool any = false;
    for (const ImportLine& l : lines) any = any || (WillRecord(l) && l.source.month == m);
    if (!any) continue;
    if (st.WorkingMonth != m) {
      if (st.LedgerChanged) {
        ds.StoreDataSet(DataSet::Accounts);
        ds.StoreDataSet(DataSet::Trn);
        st.LedgerChanged = false;
      }
      st.WorkingMonth = m;
      ds.ReadDataSet(DataSet::Accounts);
      ds.ReadDataSet(DataSet::Trn);
    }
    for (const ImportLine& l : lines) {
      if (!WillRecord(l) || l.source.month != m) continue;
      TransactionInput t;
      t.amount = std::abs(l.source.amount);
      t.memo = Pad(l.memo, 24);
      t.counterpart = l.counterpart;
      t.entry = entry;
      t.check = CheckOf(l.source.check);
      const int d = std::clamp(l.source.day, 1, 31);
      t.day = std::string(1, static_cast<char>('0' + d / 10)) + static_cast<char>('0' + d % 10);
      t.tax = " ";
      t.cleared = " ";
      // Money into the entry account comes from the counterpart ("Source");
      // money out of it is paid to the counterpart.
      t.direction = l.source.amount > 0 ? 0 : 1;
      // The month was checked for room; a full month here is a fault of the caller.
      // A payment reminder is named by the payee, whatever the memo says besides.
      if (!RecordTransaction(st, ds, speaker, t, false, Pad(NameOf(l.source), 24)))
        throw AppError(err::kBadRecordNumber, "Maximum number of transactions is 360 per month.");
      o.recorded += 1;
      o.perMonth[static_cast<size_t>(m)] += 1;
      if (!l.source.fitid.empty()) settings.seen[entry].insert(l.source.fitid);
    }
  }
  if (st.WorkingMonth != workingMonth) {
    if (st.LedgerChanged) {
      ds.StoreDataSet(DataSet::Accounts);
      ds.StoreDataSet(DataSet::Trn);
      st.LedgerChanged = false;
    }
    st.WorkingMonth = workingMonth;
    ds.ReadDataSet(DataSet::Accounts);
    ds.ReadDataSet(DataSet::Trn);
  }
  back.done = true;
  StoreImportSettings(ds, settings);
  if (workingMonth == st.CurrentMonth) {
    const Account* a = AccountByCode(st, entry);
    o.balanceAfter = a ? a->YearToDate : 0.0;
  } else {
    o.balanceAfter = ds.ReadLaterBalance(entry, st.CurrentMonth);
  }
  return o;
}

double StatementBalanceAsAccount(const LedgerState& st, const std::string& entry, double balance) {
  return AccountTypeOfCode(st, entry) == kCreditCard ? -balance : balance;
}

std::vector<std::string> DescribeOutcome(const ImportOutcome& o, const LedgerState& st, const std::string& entry,
                                         const Statement& statement) {
  std::vector<std::string> out;
  std::string months;
  for (int m = 1; m <= 12; ++m) {
    if (o.perMonth[static_cast<size_t>(m)] == 0) continue;
    if (!months.empty()) months += ", ";
    months += std::to_string(o.perMonth[static_cast<size_t>(m)]) + " in " + MonthNames[static_cast<size_t>(m)];
  }
  out.push_back(std::to_string(o.recorded) + (o.recorded == 1 ? " line recorded" : " lines recorded") +
                (months.empty() ? "." : ": " + months + "."));
  if (o.skippedByUser > 0 || o.blocked > 0) {
    std::string s = std::to_string(o.skippedByUser + o.blocked) + " skipped:";
    if (o.duplicatesSkipped > 0) s += " " + std::to_string(o.duplicatesSkipped) + " duplicate" + (o.duplicatesSkipped == 1 ? "," : "s,");
    if (o.skippedByUser > o.duplicatesSkipped) s += " " + std::to_string(o.skippedByUser - o.duplicatesSkipped) + " left out,";
    if (o.blocked > 0) s += " " + std::to_string(o.blocked) + " could not be recorded,";
    s.back() = '.';
    out.push_back(s);
  }
  if (statement.hasBalance) {
    const double bank = StatementBalanceAsAccount(st, entry, statement.balance);
    const double diff = o.balanceAfter - bank;
    std::string when = statement.balanceDate.empty() ? "" : " on " + statement.balanceDate;
    if (std::abs(diff) < 0.005)
      out.push_back("The balance agrees with the statement's" + when + ": " + TrimLeft(FormatMoney(bank)) + ".");
    else
      out.push_back("The statement's balance" + when + " is " + TrimLeft(FormatMoney(bank)) + "; the account's is " +
                    TrimLeft(FormatMoney(o.balanceAfter)) + ", a difference of " + TrimLeft(FormatMoney(diff)) + ".");
  }
  return out;
}

ImportSettings LoadImportSettings(DataStore& ds) {
  const std::string path = ds.DataFile(kImportFile);
  return DecodeImportSettings(ds.LoadRecordFile(path, 1).Bytes(), path);
}

void StoreImportSettings(DataStore& ds, const ImportSettings& settings) {
  const std::string path = ds.DataFile(kImportFile);
  RecordImage before = ds.LoadRecordFile(path, 1);
  ds.StoreRecordFile(path, before, RecordImage(EncodeImportSettings(settings), 1));
}

}  // namespace fin
