// A 1,000-line bank statement imported into the largest year (240 accounts,
// today in December): the year read, every line matched or proposed, and the
// kept lines recorded and committed as one action, as "finorama import" does.
// The year starts with 300 transactions a month; 280 of the statement's lines
// are payments already typed (a day or two apart), the other 720 are new and
// fill each month to its 360 transactions.
//
// FINORAMA_BENCH_DUMP=DIR also writes the statement as DIR/statement.csv with
// DIR/statement.csv.rules and the year as DIR/year.journal, for timing
// `hledger -f DIR/year.journal import DIR/statement.csv` on the same lines.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/feedback.h"
#include "base/text.h"
#include "import/statement_import.h"
#include "ledger/transaction_text.h"
#include "model/accounts.h"
#include "model/ledger_state.h"
#include "store/data_store.h"
#include "store/file_system.h"

namespace {

using namespace fin;

constexpr int kTypedPerMonth = 300;
constexpr int kStatementLines = 1000;

std::string Code(int n) {
  static const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return std::string{kLetters[n / 26 % 26], kLetters[n % 26]};
}

// The typed payment i of month m: from the bank account to one of the 40
// expense accounts, a few cents apart each.
double TypedAmount(int m, int i) { return 5 + ((m * 389 + i * 97) % 20000) / 100.0; }
int TypedDay(int i) { return 1 + i % 28; }

struct Fixture {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("finorama-import-bench-" + std::to_string(::getpid()));
  std::filesystem::path pristine = dir.string() + ".pristine";
  LedgerState st;
  PosixFileSystem fs;
  Statement statement;
  std::string bank;

  Fixture() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    st.DataPath = dir.string();
    st.DataOpen = 1;
    st.CurrentMonth = 12;
    st.TodayDate = "12-15-2026";
    for (int t = 1; t <= kAccountTypes; ++t) {
      st.AccountCount[t] = kMaxAccountsPerType;
      for (int j = 1; j <= kMaxAccountsPerType; ++j) {
        Account& a = st.Accounts[t][j];
        a.Code = Code((t - 1) * kMaxAccountsPerType + j - 1);
        a.Name = Pad("Account " + a.Code, 24);
      }
    }
    bank = st.Accounts[kBankAccount][1].Code;
    DataStore ds(st, dir.string(), fs, SilentFeedback());
    for (int m = 1; m <= 12; ++m) {
      st.WorkingMonth = m;
      st.TransactionCount = kTypedPerMonth;
      for (int i = 1; i <= kTypedPerMonth; ++i) {
        const std::string to = st.Accounts[kExpense][1 + i % kMaxAccountsPerType].Code;
        char day[4];
        std::snprintf(day, sizeof day, "%02d", TypedDay(i));
        std::string& text = st.Transactions[i];
        text = TransactionHead(" ", " ", day, bank, to, "    ", "Shop " + std::to_string(i % 50));
        CompleteTransactionText(text, TypedAmount(m, i), 37, 1, 0);
      }
      SortList(st, SortKind::Transactions);
      ds.StoreDataSet(DataSet::Accounts);
      ds.StoreDataSet(DataSet::Trn);
    }
    ds.StoreLastDate("12-15-2026");
    std::filesystem::copy(dir, pristine);

    // The statement: per month, 23 or 24 lines of typed payments (a day later
    // where the month allows) and 60 new ones.
    ImportSettings rules;
    for (int m = 1; m <= 12; ++m) {
      const int typed = m <= 4 ? 24 : 23;
      for (int k = 0; k < typed; ++k) {
        const int i = 1 + k * 12;
        StatementLine l;
        l.year = 2026, l.month = m, l.day = std::min(TypedDay(i) + 1, 28);
        l.amount = -TypedAmount(m, i);
        l.payee = "SHOP " + std::to_string(i % 50) + " #" + std::to_string(1000 + k);
        l.fitid = "T" + std::to_string(m) + "-" + std::to_string(k);
        statement.lines.push_back(l);
      }
      for (int k = 0; k < 60; ++k) {
        StatementLine l;
        l.year = 2026, l.month = m, l.day = 1 + k % 28;
        l.amount = k % 10 == 0 ? 1000 + k : -(0.5 + k * 0.37);
        l.payee = k % 10 == 0 ? "PAYROLL" : "STORE " + Code(k % 20);
        l.fitid = "N" + std::to_string(m) + "-" + std::to_string(k);
        statement.lines.push_back(l);
      }
    }
    if (const char* dump = std::getenv("FINORAMA_BENCH_DUMP")) Dump(dump);
  }
  ~Fixture() {
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(pristine);
  }

  // The rules a user would have made: the payroll to income, each store to an expense.
  ImportSettings Rules() const {
    ImportSettings s;
    s.payeeRules["PAYROLL"] = st.Accounts[kIncome][1].Code;
    for (int k = 0; k < 20; ++k) s.payeeRules["STORE " + Code(k)] = st.Accounts[kExpense][1 + k].Code;
    return s;
  }

  void Reset() {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(pristine, dir);
  }

  void Dump(const std::string& out) const {
    std::filesystem::create_directories(out);
    std::ofstream csv(out + "/statement.csv");
    csv << "date,description,amount\n";
    for (const StatementLine& l : statement.lines) {
      char line[128];
      std::snprintf(line, sizeof line, "2026-%02d-%02d,%s,%.2f\n", l.month, l.day, l.payee.c_str(), l.amount);
      csv << line;
    }
    std::ofstream rules(out + "/statement.csv.rules");
    rules << "skip 1\nfields date, description, amount\ndate-format %Y-%m-%d\naccount1 assets:" << bank
          << "\naccount2 expenses:unknown\nif PAYROLL\n account2 income:" << st.Accounts[kIncome][1].Code << "\n";
    for (int k = 0; k < 20; ++k)
      rules << "if STORE " << Code(k) << "\n account2 expenses:" << st.Accounts[kExpense][1 + k].Code << "\n";
    std::ofstream journal(out + "/year.journal");
    for (int m = 1; m <= 12; ++m)
      for (int i = 1; i <= kTypedPerMonth; ++i) {
        char line[160];
        std::snprintf(line, sizeof line, "2026-%02d-%02d Shop %d\n    expenses:%s  %.2f\n    assets:%s\n\n", m,
                      TypedDay(i), i % 50, st.Accounts[kExpense][1 + i % kMaxAccountsPerType].Code.c_str(),
                      TypedAmount(m, i), bank.c_str());
        journal << line;
      }
  }
};

struct Quiet : Speaker {
  void Tone(int, double) override {}
};

void BM_ImportStatementIntoLargestYear(benchmark::State& state) {
  Fixture f;
  Quiet quiet;
  int recorded = 0, matched = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.Reset();
    LedgerState st = f.st;
    state.ResumeTiming();
    DataStore ds(st, f.dir.string(), f.fs, SilentFeedback());
    ds.SetBatching(true);
    st.WorkingMonth = 12;
    ds.LoadMonthData();
    ImportSettings settings = f.Rules();
    YearTransactions year = ReadYearTransactions(st, ds);
    std::vector<ImportLine> lines = ProposeImport(st, settings, year, f.bank, f.statement);
    ImportOutcome o = RecordImport(st, ds, quiet, f.bank, lines, settings);
    ds.SaveChangedData();
    ds.Checkpoint();
    recorded = o.recorded;
    matched = 0;
    for (const ImportLine& l : lines) matched += l.match ? 1 : 0;
  }
  state.counters["recorded"] = recorded;
  state.counters["matched"] = matched;
}

}  // namespace

BENCHMARK(BM_ImportStatementIntoLargestYear)->Unit(benchmark::kMillisecond)->Iterations(3);
