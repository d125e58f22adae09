#include "import/statement_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "import/payee_words.h"
#include "ledger/month_accounts.h"
#include "ledger/posting.h"
#include "ledger/record_transaction.h"
#include "model/accounts.h"
#include "store/file_problems.h"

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

int TransactionsIn(const LedgerState& st, const YearTransactions& year, int month) {
  if (month == st.WorkingMonth) return std::clamp(st.TransactionCount, 0, kMaxTransactions);
  return static_cast<int>(year.months[static_cast<size_t>(month)].size());
}

long long CentsOf(double amount) { return std::llround(amount * 100); }

// Days since a fixed day: the distance between two dates.
int DayNumber(int year, int month, int day) {
  const int y = month <= 2 ? year - 1 : year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

// A check number as a number; 0 for none.
int CheckNumber(const std::string& check) {
  std::string c = Trim(check);
  if (c.empty() || c.size() > 9 || c.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(c);
}

// What a transaction is known again by in "IMPORT.DAT".
std::string KeyOf(int month, int day, const std::string& from, const std::string& to, const std::string& check,
                  long long cents, const std::string& memo) {
  return std::to_string(month) + "|" + std::to_string(day) + "|" + from + "|" + to + "|" + Trim(check) + "|" +
         std::to_string(cents) + "|" + Upper(Trim(memo));
}

std::string DayText(int month, int day) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d-%02d", month % 100, day % 100);
  return text;
}

// The year's transactions looked up once per import: by memo for the
// counterpart, by word for the vote, and those of the entry account by
// amount and direction for matching.
struct ImportIndex {
  struct Use {
    int month, day;
    std::string other;
  };
  std::map<std::string, std::vector<Use>> byMemo;  // memo (trimmed, upper case) -> uses in date order
  std::map<std::string, std::map<std::string, int>> byWord;  // word -> account -> transactions
  std::map<std::string, int> wordTotal;
  std::map<std::string, std::string> reminders;  // reminder name -> its account

  struct Candidate {
    TransactionRef ref;
    int dayNumber = 0;
    int check = 0;
    std::vector<std::string> words;
  };
  std::map<std::pair<bool, long long>, std::vector<Candidate>> open;  // (money in?, cents) -> not matched before
  // Transactions recorded from or matched to a statement line before, by
  // (money in?, cents, month, day): a line without a new bank id on such a day is one of them again.
  std::map<std::tuple<bool, long long, int, int>, std::vector<TransactionRef>> before;
  std::map<int, std::vector<TransactionRef>> byCheck;  // check number -> the entry account's transactions
  std::map<std::string, std::string> fitidText;       // FITID -> "MM-DD check memo" it was recorded as
};

ImportIndex BuildIndex(const LedgerState& st, const ImportSettings& settings, const YearTransactions& year,
                       const std::string& entry) {
  ImportIndex x;
  for (int i = std::clamp(st.ReminderCount, 0, kMaxReminders); i >= 1; --i) {
    const std::string& r = st.Reminders[i];
    std::string code = Columns(r, 54, 2);
    if (!Trim(code).empty()) x.reminders[Upper(Trim(Columns(r, 1, 24)))] = code;  // the first in list order wins
  }
  std::map<std::string, int> matchedBefore;
  auto matched = settings.matched.find(entry);
  if (matched != settings.matched.end()) {
    for (const MatchedTransaction& t : matched->second) {
      matchedBefore[KeyOf(t.month, t.day, t.from, t.to, t.check, t.cents, t.memo)] += 1;
      if (!t.fitid.empty()) {
        std::string text = DayText(t.month, t.day);
        if (!t.check.empty()) text += " " + t.check;
        x.fitidText[t.fitid] = text + " " + t.memo;
      }
    }
  }
  const int ledgerYear = LedgerYear(st);
  for (int m = 1; m <= 12; ++m) {
    const auto& list = year.months[static_cast<size_t>(m)];
    for (size_t i = 0; i < list.size(); ++i) {
      const TransactionFields& f = list[i];
      const int day = DayOf(f);
      const std::string memo = Upper(Trim(f.memo));
      const std::string other = OtherAccount(f, entry);
      if (!memo.empty()) x.byMemo[memo].push_back({m, day, other});
      if (!Trim(other).empty() && other != entry) {
        for (const std::string& w : PayeeWords(memo)) {
          x.byWord[w][other] += 1;
          x.wordTotal[w] += 1;
        }
      }
      if (f.from != entry && f.to != entry) continue;
      const TransactionRef ref{m, static_cast<int>(i) + 1};
      const bool in = f.to == entry;
      const long long cents = CentsOf(f.amount);
      if (int c = CheckNumber(f.check)) x.byCheck[c].push_back(ref);
      auto seen = matchedBefore.find(KeyOf(m, day, f.from, f.to, f.check, cents, f.memo));
      if (seen != matchedBefore.end() && seen->second > 0) {
        seen->second -= 1;
        x.before[{in, cents, m, day}].push_back(ref);
        continue;
      }
      x.open[{in, cents}].push_back({ref, DayNumber(ledgerYear, m, std::max(day, 1)), CheckNumber(f.check),
                                     PayeeWords(f.memo)});
    }
  }
  // Uses in date order, the table's order within a day.
  for (auto& [memo, uses] : x.byMemo)
    std::stable_sort(uses.begin(), uses.end(),
                     [](const ImportIndex::Use& a, const ImportIndex::Use& b) {
                       return a.month != b.month ? a.month < b.month : a.day < b.day;
                     });
  return x;
}

// The payee's rule: stored rules are found by the payee as banks vary it.
const std::string* RuleFor(const ImportSettings& settings, const std::map<std::string, std::string>& rules,
                           const StatementLine& line) {
  const std::string payee = Trim(line.payee).empty() ? line.memo : line.payee;
  auto exact = settings.payeeRules.find(PayeeKey(payee));
  if (exact != settings.payeeRules.end()) return &exact->second;
  auto loose = rules.find(NormalisePayee(payee));
  return loose != rules.end() ? &loose->second : nullptr;
}

std::map<std::string, std::string> NormalisedRules(const ImportSettings& settings) {
  std::map<std::string, std::string> rules;
  for (const auto& [payee, code] : settings.payeeRules) rules.emplace(NormalisePayee(payee), code);
  return rules;
}

std::string AccountNamed(const LedgerState& st, const std::string& name) {
  const std::string wanted = Upper(Trim(name));
  if (wanted.empty()) return "";
  for (int t = 1; t <= kAccountTypes; ++t)
    for (int j = 1; j <= std::clamp(st.AccountCount[t], 0, kMaxAccountsPerType); ++j)
      if (Upper(Trim(st.Accounts[t][j].Name)) == wanted) return st.Accounts[t][j].Code;
  return "";
}

}  // namespace

std::string CategoryAccount(const LedgerState& st, const ImportSettings& settings, const std::string& category) {
  std::string c = Trim(category);
  if (c.size() >= 2 && c.front() == '[') {
    const size_t close = c.find(']');
    const std::string code = AccountNamed(st, c.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return code.empty() ? "  " : code;
  }
  c = Trim(c.substr(0, c.find('/')));  // "Category/Class": the class is not an account
  if (c.empty()) return "  ";
  auto rule = settings.payeeRules.find(PayeeKey(c));
  if (rule != settings.payeeRules.end()) return rule->second;
  for (const std::string& name : {c, c.substr(c.rfind(':') + 1), c.substr(0, c.find(':'))}) {
    const std::string code = AccountNamed(st, name);
    if (!code.empty()) return code;
  }
  return "  ";
}

namespace {

struct Proposal {
  std::string code = "  ";
  bool guessed = false;
};

Proposal Propose(const LedgerState& st, const ImportSettings& settings, const std::map<std::string, std::string>& rules,
                 const ImportIndex& x, const std::string& entry, const StatementLine& line, const std::string& memo) {
  if (const std::string* rule = RuleFor(settings, rules, line)) return {*rule, false};
  if (!Trim(line.category).empty()) {
    const std::string code = CategoryAccount(st, settings, line.category);
    if (!Trim(code).empty()) return {code, false};
  }
  const std::string key = Upper(Trim(memo));
  if (key.empty()) return {};
  auto reminder = x.reminders.find(key);
  if (reminder != x.reminders.end()) return {reminder->second, false};
  // The latest transaction before the line's date (on its day included) with the same memo.
  auto uses = x.byMemo.find(key);
  if (uses != x.byMemo.end()) {
    const ImportIndex::Use* best = nullptr;
    for (const ImportIndex::Use& u : uses->second) {
      if (u.month > line.month || (u.month == line.month && u.day > line.day)) break;
      best = &u;
    }
    if (best) return {best->other, false};
  }
  // The vote: each word of the payee shared with earlier memos gives its
  // weight to the accounts those transactions went to.
  std::map<std::string, double> score;
  for (const std::string& w : PayeeWords(NormalisePayee(Trim(line.payee).empty() ? line.memo : line.payee))) {
    auto votes = x.byWord.find(w);
    if (votes == x.byWord.end()) continue;
    const double total = x.wordTotal.at(w);
    for (const auto& [account, n] : votes->second) score[account] += n / total;
  }
  std::string best;
  double bestScore = 0;
  for (const auto& [account, sc] : score) {
    if (account == entry || AccountTypeOfCode(st, account) == 0) continue;
    if (sc > bestScore + 1e-9) {
      best = account;
      bestScore = sc;
    }
  }
  if (best.empty()) return {};
  return {best, true};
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
  const ImportIndex x = BuildIndex(st, settings, year, entry);
  return Propose(st, settings, NormalisedRules(settings), x, entry, line, memo).code;
}

std::string DescribeTransaction(int month, const TransactionFields& f) {
  std::string text = DayText(month, DayOf(f));
  if (!Trim(f.check).empty()) text += " " + Trim(f.check);
  return text + " " + Trim(f.memo);
}

namespace {

const TransactionFields* FieldsAt(const YearTransactions& year, TransactionRef ref) {
  if (ref.month < 1 || ref.month > 12) return nullptr;
  const auto& list = year.months[static_cast<size_t>(ref.month)];
  if (ref.index < 1 || ref.index > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(ref.index - 1)];
}

void SetMatch(const YearTransactions& year, ImportLine& l, TransactionRef ref) {
  l.match = ref;
  const TransactionFields* f = FieldsAt(year, ref);
  l.matchText = f ? DescribeTransaction(ref.month, *f) : "";
  l.keep = true;
}

// At most this many candidates are kept for a line.
constexpr size_t kCandidatesKept = 8;

}  // namespace

std::vector<ImportLine> ProposeImport(const LedgerState& st, const ImportSettings& settings,
                                      const YearTransactions& year, const std::string& entry,
                                      const Statement& statement) {
  std::vector<ImportLine> lines;
  lines.reserve(statement.lines.size());
  const ImportIndex x = BuildIndex(st, settings, year, entry);
  const auto rules = NormalisedRules(settings);
  const int ledgerYear = LedgerYear(st);
  const int window = std::clamp(settings.dateWindow, 0, kLargestDateWindow);
  auto seen = settings.seen.find(entry);
  std::set<std::string> fitidsHere;
  std::map<std::tuple<bool, long long, int, int>, size_t> beforeTaken;
  // (check first?, days apart, fewer shared words, line, candidate) for every pair.
  struct Pair {
    int rank, distance, likeness;
    size_t line;
    TransactionRef ref;
  };
  std::vector<Pair> pairs;
  for (const StatementLine& s : statement.lines) {
    ImportLine l;
    l.source = s;
    l.memo = MemoOf(s, statement.format);
    if (!s.problem.empty()) {
      l.counterpart = "  ";
      l.keep = false;
      lines.push_back(std::move(l));
      continue;
    }
    // Reminders and earlier transactions are named by the payee alone.
    Proposal p = Propose(st, settings, rules, x, entry, s, NameOf(s));
    l.counterpart = p.code;
    l.guessed = p.guessed;
    for (const StatementSplit& split : s.splits) {
      ImportShare share;
      share.category = split.category;
      share.counterpart = CategoryAccount(st, settings, split.category);
      share.memo = Trim(Pad(Trim(split.memo).empty() ? l.memo : split.memo, 24));
      share.amount = split.amount;
      l.shares.push_back(share);
    }
    bool dup = false;
    if (!s.fitid.empty()) {
      dup = (seen != settings.seen.end() && seen->second.count(s.fitid) > 0) || fitidsHere.count(s.fitid) > 0;
      if (dup) {
        auto text = x.fitidText.find(s.fitid);
        if (text != x.fitidText.end()) l.duplicateOf = text->second;
      }
      fitidsHere.insert(s.fitid);
    }
    const bool inYear = s.month >= 1 && s.month <= 12 && s.year == ledgerYear;
    // A split was recorded share by share: the first share tells it again.
    const double told = l.shares.empty() ? s.amount : l.shares.front().amount;
    const bool in = told > 0;
    const long long cents = CentsOf(std::abs(told));
    if (!dup && inYear) {
      // A transaction recorded from (or matched to) a statement before, on the
      // same day: this line is that one again.
      auto before = x.before.find({in, cents, s.month, s.day});
      if (before != x.before.end()) {
        size_t& taken = beforeTaken[before->first];
        if (taken < before->second.size()) {
          dup = true;
          if (const TransactionFields* f = FieldsAt(year, before->second[taken]))
            l.duplicateOf = DescribeTransaction(s.month, *f);
          taken += 1;
        }
      }
    }
    l.duplicate = dup;
    l.keep = !dup;
    const int check = CheckNumber(s.check);
    if (!dup && inYear && s.month <= st.CurrentMonth && l.shares.empty()) {
      auto open = x.open.find({in, cents});
      if (open != x.open.end()) {
        const int day = DayNumber(s.year, s.month, std::max(s.day, 1));
        const std::vector<std::string> words = PayeeWords(s.payee + " " + s.memo);
        std::vector<Pair> mine;
        for (const ImportIndex::Candidate& c : open->second) {
          const int distance = std::abs(c.dayNumber - day);
          int rank;
          if (check != 0 && c.check == check) rank = 0;
          else if (check != 0 && c.check != 0) continue;  // another check
          else if (distance <= window) rank = 1;
          else continue;
          mine.push_back({rank, distance, -SharedWords(words, c.words), lines.size(), c.ref});
        }
        auto better = [](const Pair& a, const Pair& b) {
          if (a.rank != b.rank) return a.rank < b.rank;
          if (a.distance != b.distance) return a.distance < b.distance;
          if (a.likeness != b.likeness) return a.likeness < b.likeness;
          return a.ref.month != b.ref.month ? a.ref.month < b.ref.month : a.ref.index < b.ref.index;
        };
        const size_t kept = std::min(mine.size(), kCandidatesKept);
        std::partial_sort(mine.begin(), mine.begin() + static_cast<long>(kept), mine.end(), better);
        mine.resize(kept);
        for (const Pair& pr : mine) {
          l.candidates.push_back(pr.ref);
          pairs.push_back(pr);
        }
      }
    }
    if (check != 0) {
      auto same = x.byCheck.find(check);
      if (same != x.byCheck.end()) l.sameCheck = same->second;
    }
    lines.push_back(std::move(l));
  }
  // The best pairs first over the whole statement: a line takes its
  // transaction unless a better pair took either before.
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.likeness < b.likeness;
  });
  std::set<std::pair<int, int>> taken;
  for (const Pair& pr : pairs) {
    ImportLine& l = lines[pr.line];
    if (l.match || taken.count({pr.ref.month, pr.ref.index})) continue;
    taken.insert({pr.ref.month, pr.ref.index});
    SetMatch(year, l, pr.ref);
  }
  // A check number the account already used, on a line that would be new, is
  // recorded only when the user keeps it.
  for (ImportLine& l : lines)
    if (!l.match && !l.duplicate && l.source.problem.empty() && !l.sameCheck.empty()) l.keep = false;
  MarkImport(st, year, entry, lines);
  return lines;
}

void NextCandidate(const YearTransactions& year, std::vector<ImportLine>& lines, size_t at) {
  if (at >= lines.size()) return;
  ImportLine& l = lines[at];
  auto held = [&](TransactionRef ref) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (i != at && lines[i].match == ref) return true;
    return false;
  };
  size_t from = 0;
  if (l.match) {
    auto it = std::find(l.candidates.begin(), l.candidates.end(), l.match);
    from = it == l.candidates.end() ? l.candidates.size() : static_cast<size_t>(it - l.candidates.begin()) + 1;
  }
  for (size_t i = from; i < l.candidates.size(); ++i) {
    if (held(l.candidates[i])) continue;
    SetMatch(year, l, l.candidates[i]);
    return;
  }
  l.match = {};
  l.matchText.clear();
}

namespace {

// Why a split line cannot be recorded: a share without an account (or with
// one a transaction cannot take), or shares that do not add up to the line.
std::string ShareProblem(const LedgerState& st, const std::string& entry, const ImportLine& l) {
  double sum = 0;
  for (const ImportShare& share : l.shares) {
    sum += share.amount;
    const std::string code = Upper(Pad(share.counterpart, 2));
    const std::string named = "The share " + (Trim(share.category).empty() ? std::string("without a category")
                                                                            : "\"" + Trim(share.category) + "\"");
    if (Trim(code).empty()) return named + " has no account of that name.";
    const int type = AccountTypeOfCode(st, code);
    if (code == entry) return named + " is the account itself.";
    if (type == 0) return "The Account '" + code + "' does not exist.";
    if (type == kIncome && AccountTypeOfCode(st, entry) == kIncome) return "This is an illegal transaction.";
    if (std::abs(share.amount) < 0.005) return named + " has no amount.";
  }
  if (std::abs(sum - l.source.amount) > 0.005)
    return "The shares add up to " + TrimLeft(FormatMoney(sum)) + ", not " + TrimLeft(FormatMoney(l.source.amount)) + ".";
  return "";
}

}  // namespace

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
    else if (l.match) l.blocked.clear();  // nothing new is recorded: the transaction is cleared
    else if (!l.shares.empty()) l.blocked = ShareProblem(st, entry, l);
    else if (Trim(l.counterpart).empty()) l.blocked = "No account to post it to.";
    else if (l.counterpart == entry) l.blocked = "Can't do that.  You're using the same code twice.";
    else if (counterpartType == 0) l.blocked = "The Account '" + l.counterpart + "' does not exist.";
    else if (counterpartType == kIncome && AccountTypeOfCode(st, entry) == kIncome)
      l.blocked = "This is an illegal transaction.";
    else if (l.keep && room[static_cast<size_t>(s.month)] <= 0)
      l.blocked = "Maximum number of transactions is 360 per month.";
    else l.blocked.clear();
    if (WillRecord(l) && !l.match) room[static_cast<size_t>(s.month)] -= std::max<int>(1, static_cast<int>(l.shares.size()));
    if (!l.shares.empty() && l.blocked.empty() && l.keep && room[static_cast<size_t>(s.month)] < 0) {
      l.blocked = "Maximum number of transactions is 360 per month.";
      room[static_cast<size_t>(s.month)] += static_cast<int>(l.shares.size());
    }
    l.checkConflict.clear();
    if (!l.match)
      for (TransactionRef ref : l.sameCheck)
        if (const TransactionFields* f = FieldsAt(year, ref)) {
          l.checkConflict = DescribeTransaction(ref.month, *f) + " " + TrimLeft(FormatMoney(f->amount));
          break;
        }
  }
}

namespace {

// The year-to-date figure of every account of the working month's table, by code.
std::map<std::string, double> YearToDates(const LedgerState& st) {
  std::map<std::string, double> out;
  for (int t = 1; t <= kAccountTypes; ++t)
    for (int j = 1; j <= std::clamp(st.AccountCount[t], 0, kMaxAccountsPerType); ++j)
      out[st.Accounts[t][j].Code] = st.Accounts[t][j].YearToDate;
  return out;
}

void AddToYearToDates(LedgerState& st, const std::map<std::string, double>& change) {
  for (int t = 1; t <= kAccountTypes; ++t)
    for (int j = 1; j <= std::clamp(st.AccountCount[t], 0, kMaxAccountsPerType); ++j) {
      auto c = change.find(st.Accounts[t][j].Code);
      if (c != change.end()) st.Accounts[t][j].YearToDate += c->second;
    }
}

MatchedTransaction Remembered(const std::string& fitid, int month, const TransactionFields& f) {
  MatchedTransaction t;
  t.fitid = fitid;
  t.month = month;
  t.day = DayOf(f);
  t.from = f.from;
  t.to = f.to;
  t.check = Trim(f.check);
  t.cents = CentsOf(f.amount);
  t.memo = Trim(f.memo);
  return t;
}

// How a transaction moved the account `code` of type `type`: a card's balance
// is what is owed, so a charge (the card is "from") raises it.
double EffectOn(const TransactionFields& f, const std::string& code, int type) {
  const double sign = type == kCreditCard ? -1 : 1;
  if (f.to == code) return sign * f.amount;
  if (f.from == code) return -sign * f.amount;
  return 0;
}

}  // namespace

ImportOutcome RecordImport(LedgerState& st, DataStore& ds, Speaker& speaker, const std::string& entry,
                           const std::vector<ImportLine>& lines, ImportSettings& settings,
                           const std::string& balanceDate) {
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
  auto storeMonth = [&] {
    if (!st.LedgerChanged) return;
    ds.StoreDataSet(DataSet::Accounts);
    ds.StoreDataSet(DataSet::Trn);
    st.LedgerChanged = false;
  };
  const int lastMonth = std::min(st.CurrentMonth, 12);
  // A damaged month file stops the import before anything changes.
  for (int m = 1; m <= lastMonth; ++m) {
    if (m != st.WorkingMonth) CheckMonthAccountFile(ds, m);
  }
  // Each month in turn: loaded (the changes staged so far seen), its matches
  // cleared, its new lines recorded into the working month's figures alone,
  // its tables staged. What the lines moved is carried into the year-to-date
  // figures of every later month at once, each month's file written once.
  std::map<std::string, double> carried;
  for (int m = 1; m <= lastMonth; ++m) {
    bool any = false;
    for (const ImportLine& l : lines)
      any = any || (WillRecord(l) && (l.match ? l.match.month == m : l.source.month == m));
    if (!any) {
      if (!carried.empty()) {
        if (m == st.WorkingMonth) {
          AddToYearToDates(st, carried);
          st.LedgerChanged = true;
        } else {
          ChangeMonthAccounts(st, ds, m, [&](LedgerState& month) {
            AddToYearToDates(month, carried);
            return true;
          });
        }
      }
      continue;
    }
    if (st.WorkingMonth != m) {
      storeMonth();
      st.WorkingMonth = m;
      ds.ReadDataSet(DataSet::Accounts);
      ds.ReadDataSet(DataSet::Trn);
    }
    AddToYearToDates(st, carried);
    st.LedgerChanged = true;
    // Matches first, while the month's transactions stand where they were read.
    for (const ImportLine& l : lines) {
      if (!WillRecord(l) || !l.match || l.match.month != m) continue;
      const int i = l.match.index;
      const TransactionFields f =
          i >= 1 && i <= st.TransactionCount ? ReadTransactionFields(st.Transactions[i]) : TransactionFields{};
      if ((f.from != entry && f.to != entry) || CentsOf(f.amount) != CentsOf(std::abs(l.source.amount)))
        throw AppError(err::kBadRecordNumber, "The transactions of " + MonthNames[static_cast<size_t>(m)] +
                                                  " changed while the statement was reviewed.");
      st.Transactions[i][0] = 'C';
      settings.matched[entry].push_back(Remembered(l.source.fitid, m, f));
      if (!l.source.fitid.empty()) settings.seen[entry].insert(l.source.fitid);
      o.matched += 1;
    }
    const std::map<std::string, double> before = YearToDates(st);
    for (const ImportLine& line : lines) {
      if (!WillRecord(line) || line.match || line.source.month != m) continue;
      // A split line is recorded share by share, each a line of its own.
      std::vector<ImportLine> parts;
      if (line.shares.empty()) parts.push_back(line);
      for (const ImportShare& share : line.shares) {
        ImportLine part = line;
        part.source.amount = share.amount;
        part.memo = share.memo;
        part.counterpart = share.counterpart;
        parts.push_back(part);
      }
      for (const ImportLine& l : parts) {
        TransactionInput t;
        t.amount = std::abs(l.source.amount);
        t.memo = Pad(l.memo, 24);
        t.counterpart = l.counterpart;
        t.entry = entry;
        t.check = CheckOf(l.source.check);
        const int d = std::clamp(l.source.day, 1, 31);
        t.day = std::string(1, static_cast<char>('0' + d / 10)) + static_cast<char>('0' + d % 10);
        t.tax = " ";
        // The bank has counted it: the statement is where it comes from.
        t.cleared = "C";
        // Money into the entry account comes from the counterpart ("Source");
        // money out of it is paid to the counterpart.
        t.direction = l.source.amount > 0 ? 0 : 1;
        t.postLaterMonths = false;
        // The month was checked for room; a full month here is a fault of the caller.
        // A payment reminder is named by the payee, whatever the memo says besides.
        if (!RecordTransaction(st, ds, speaker, t, false, Pad(NameOf(l.source), 24)))
          throw AppError(err::kBadRecordNumber, "Maximum number of transactions is 360 per month.");
        // Known again by what RecordTransaction wrote: the direction an Income
        // counterpart forces, the amount as the text holds it.
        TransactionFields f;
        const int direction = AccountTypeOfCode(st, t.counterpart) == kIncome ? 0 : t.direction;
        f.day = t.day;
        f.from = direction == 1 ? entry : Pad(t.counterpart, 2);
        f.to = direction == 1 ? Pad(t.counterpart, 2) : entry;
        f.check = t.check;
        f.memo = t.memo;
        f.amount = ParseNumber(FormatMoney(t.amount));
        settings.matched[entry].push_back(Remembered(l.source.fitid, m, f));
      }
      o.recorded += 1;
      o.perMonth[static_cast<size_t>(m)] += 1;
      if (!line.source.fitid.empty()) settings.seen[entry].insert(line.source.fitid);
    }
    for (const auto& [code, ytd] : YearToDates(st)) {
      auto was = before.find(code);
      const double change = ytd - (was == before.end() ? 0.0 : was->second);
      if (change != 0) carried[code] += change;
    }
  }
  storeMonth();
  st.WorkingMonth = workingMonth;
  ds.ReadDataSet(DataSet::Accounts);
  ds.ReadDataSet(DataSet::Trn);
  back.done = true;
  StoreImportSettings(ds, settings);
  if (workingMonth == st.CurrentMonth) {
    const Account* a = AccountByCode(st, entry);
    o.balanceAfter = a ? a->YearToDate : 0.0;
  } else {
    o.balanceAfter = ds.ReadLaterBalance(entry, st.CurrentMonth);
  }
  // The balance on the statement's date: today's, less what the transactions
  // dated after it moved.
  const DateParts asOf = SplitDate(balanceDate);
  const int ledgerYear = LedgerYear(st);
  if (IsDateText(balanceDate) && asOf.year >= ledgerYear && ledgerYear != 0) {
    o.asOfKnown = true;
    o.balanceAsOf = o.balanceAfter;
    if (asOf.year == ledgerYear) {
      const int type = AccountTypeOfCode(st, entry);
      FileProblems problems;
      for (int m = asOf.month; m <= lastMonth; ++m) {
        std::vector<TransactionFields> list;
        if (m == st.WorkingMonth) {
          for (int i = 1; i <= std::clamp(st.TransactionCount, 0, kMaxTransactions); ++i)
            list.push_back(ReadTransactionFields(st.Transactions[i]));
        } else {
          for (const TransactionRecord& r : ds.ReadMonthTransactions(m, problems)) list.push_back(FieldsOf(r));
        }
        for (const TransactionFields& f : list)
          if (m > asOf.month || DayOf(f) > asOf.day) o.balanceAsOf -= EffectOn(f, entry, type);
      }
      problems.ThrowIfAny();
    }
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
  if (o.matched > 0)
    out.push_back(std::to_string(o.matched) + (o.matched == 1 ? " line" : " lines") +
                  " matched a transaction already recorded, now cleared.");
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
    const double account = o.asOfKnown ? o.balanceAsOf : o.balanceAfter;
    const double diff = account - bank;
    std::string when = statement.balanceDate.empty() ? "" : " on " + statement.balanceDate;
    if (std::abs(diff) < 0.005)
      out.push_back("The balance agrees with the statement's" + when + ": " + TrimLeft(FormatMoney(bank)) + ".");
    else
      out.push_back("The statement's balance" + when + " is " + TrimLeft(FormatMoney(bank)) + "; the account's" +
                    (o.asOfKnown && !when.empty() ? " on that date" : "") + " is " + TrimLeft(FormatMoney(account)) +
                    ", a difference of " + TrimLeft(FormatMoney(diff)) + ".");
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
