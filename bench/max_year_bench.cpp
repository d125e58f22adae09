// The largest year (240 accounts, 360 transactions a month, today in
// December). What one user action costs: recording a January payment (which
// posts through to December), deleting one, and writing the date of the run,
// each saved as the program saves it; counters give the bytes read and written
// and the flushes to disk per action. And a search of the whole year, with
// every transaction's text built (as the search once did) and with only the
// texts of transactions that can match.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/feedback.h"
#include "ledger/record_transaction.h"
#include "ledger/transaction_search.h"
#include "store/file_problems.h"
#include "store/transaction_file.h"
#include "ledger/transaction_text.h"
#include "model/ledger_state.h"
#include "platform/headless.h"
#include "shell/app.h"
#include "store/data_store.h"
#include "store/undo_history.h"
#include "store/file_system.h"

namespace {

using namespace fin;

struct CountingFileSystem : PosixFileSystem {
  uint64_t read = 0, written = 0, flushes = 0;
  std::optional<std::string> Read(const std::string& path) override {
    auto bytes = PosixFileSystem::Read(path);
    if (bytes) read += bytes->size();
    return bytes;
  }
  void Write(int handle, const char* data, size_t size) override {
    written += size;
    PosixFileSystem::Write(handle, data, size);
  }
  void WriteAt(int handle, uint64_t offset, const char* data, size_t size) override {
    written += size;
    PosixFileSystem::WriteAt(handle, offset, data, size);
  }
  void Sync(int handle) override {
    ++flushes;
    PosixFileSystem::Sync(handle);
  }
  void SyncDirectory(const std::string& dir) override {
    ++flushes;
    PosixFileSystem::SyncDirectory(dir);
  }
};

class Year {
 public:
  Year() : dir_(std::filesystem::temp_directory_path() / ("finorama-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    st.DataPath = dir_.string();
    st.DataOpen = 1;
    st.CurrentMonth = 12;
    static const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int t = 1; t <= kAccountTypes; ++t) {
      st.AccountCount[t] = kMaxAccountsPerType;
      for (int j = 1; j <= kMaxAccountsPerType; ++j) {
        int n = (t - 1) * kMaxAccountsPerType + j - 1;
        Account& a = st.Accounts[t][j];
        a.Code = std::string{kLetters[n / 26 % 26], kLetters[n % 26]};
        a.Name.clear();
        a.Name = "Account " + a.Code;
        a.YearToDate = 100 * n;
      }
    }
    DataStore ds(st, dir_.string(), fs, SilentFeedback());
    for (int m = 1; m <= 12; ++m) {
      st.WorkingMonth = m;
      st.TransactionCount = kMaxTransactions - 1;
      for (int i = 1; i < kMaxTransactions; ++i) {
        std::string& text = st.Transactions[i];
        text = TransactionHead(" ", " ", "15", "EA", "BA", "    ", "Groceries");
        CompleteTransactionText(text, 12.34, 37, 1, 0);
      }
      ds.StoreDataSet(DataSet::Accounts);
      ds.StoreDataSet(DataSet::Trn);
    }
    ds.StoreLastDate("12-15-2026");
  }
  ~Year() { std::filesystem::remove_all(dir_); }

  LedgerState st;
  CountingFileSystem fs;

 private:
  std::filesystem::path dir_;
};

// The program's data store on the year, January open.
struct Session {
  explicit Session(Year& y) : year(y), ds(y.st, y.st.DataPath, y.fs, SilentFeedback()) {
    ds.SetBatching(true);
    year.st.WorkingMonth = 1;
    ds.LoadMonthData();
  }
  Year& year;
  DataStore ds;
};

struct Quiet : Speaker {
  void Tone(int, double) override {}
};

TransactionInput Payment(const LedgerState& st) {
  TransactionInput t;
  t.amount = 1.00;
  t.memo = "Bench";
  t.counterpart = st.Accounts[kExpense][1].Code;
  t.entry = st.Accounts[kBankAccount][1].Code;
  t.check = "    ";
  t.day = "15";
  t.tax = t.cleared = " ";
  return t;
}

// Runs `timed` as the measured action and `untimed` to undo it, and reports
// the files' traffic of the measured part per action.
template <class Timed, class Untimed>
void Measure(benchmark::State& state, CountingFileSystem& fs, Timed timed, Untimed untimed) {
  uint64_t read = 0, written = 0, flushes = 0;
  for (auto _ : state) {
    auto r = fs.read, w = fs.written, f = fs.flushes;
    timed();
    read += fs.read - r, written += fs.written - w, flushes += fs.flushes - f;
    state.PauseTiming();
    untimed();
    state.ResumeTiming();
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["read_B"] = static_cast<double>(read) / n;
  state.counters["written_B"] = static_cast<double>(written) / n;
  state.counters["flushes"] = static_cast<double>(flushes) / n;
}

void BM_RecordJanuaryPayment(benchmark::State& state) {
  Year year;
  Session s(year);
  LedgerState& st = year.st;
  Quiet quiet;
  Measure(
      state, year.fs,
      [&] {
        RecordTransaction(st, s.ds, quiet, Payment(st), false, "");
        s.ds.SaveChangedData();
      },
      [&] {
        RemoveTransaction(st, s.ds, st.TransactionCount, PostedOf(st.Transactions[st.TransactionCount]));
        s.ds.SaveChangedData();
      });
}

// The same action with the history of actions kept, as the program keeps it,
// and already at its bound of entries (the undone ones are dropped).
void BM_RecordJanuaryPaymentKeepingHistory(benchmark::State& state) {
  Year year;
  Session s(year);
  LedgerState& st = year.st;
  Quiet quiet;
  s.ds.KeepHistory([] { return std::string("01-15-2026 10:00"); });
  auto record = [&] {
    RecordTransaction(st, s.ds, quiet, Payment(st), false, "");
    s.ds.SaveChangedData();
  };
  auto remove = [&] {
    RemoveTransaction(st, s.ds, st.TransactionCount, PostedOf(st.Transactions[st.TransactionCount]));
    s.ds.SaveChangedData();
  };
  for (size_t i = 0; i < kUndoMaxEntries / 2; ++i) {
    record();
    remove();
  }
  Measure(state, year.fs, record, remove);
  state.counters["history_entries"] = static_cast<double>(s.ds.History().size());
}

void BM_DeleteJanuaryPayment(benchmark::State& state) {
  Year year;
  Session s(year);
  LedgerState& st = year.st;
  Quiet quiet;
  auto record = [&] {
    RecordTransaction(st, s.ds, quiet, Payment(st), false, "");
    s.ds.SaveChangedData();
  };
  record();
  Measure(
      state, year.fs,
      [&] {
        RemoveTransaction(st, s.ds, st.TransactionCount, PostedOf(st.Transactions[st.TransactionCount]));
        s.ds.SaveChangedData();
      },
      record);
}

void BM_WriteDateOfRun(benchmark::State& state) {
  Year year;
  Session s(year);
  int day = 0;
  Measure(
      state, year.fs,
      [&] {
        s.ds.StoreLastDate(std::string("12-1") + static_cast<char>('0' + day++ % 10) + "-2026");
        s.ds.SaveChangedData();
      },
      [] {});
}

void Search(benchmark::State& state, const char* text, bool everyText) {
  Year year;
  Session s(year);
  SearchQuery q;
  q.text = text;
  size_t lines = 0;
  for (auto _ : state) {
    SearchOutcome out = SearchMonths(1, 12, q, [&](int m) {
      if (!everyText) return MonthSearchTexts(s.ds, m, q);
      FileProblems problems;
      std::vector<std::string> texts;
      for (const TransactionRecord& t : s.ds.ReadMonthTransactions(m, problems))
        texts.push_back(TransactionText(t, t.amount, problems));
      return texts;
    });
    lines = out.lines.size();
    s.ds.EndAction();  // each search reads the files afresh, as a new command does
  }
  state.counters["lines"] = static_cast<double>(lines);
}

// Start-up on the year: the settings and help index, the data directory
// opened (the year checked, the working month loaded), the date dialog answered.
void BM_StartUp(benchmark::State& state) {
  Year year;
  std::filesystem::path home = std::filesystem::path(year.st.DataPath).parent_path() /
                               ("finorama-bench-home-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  for (const char* f : {"FINORAMA.SET", "FINORAMA.HLP", "TAX.TBL"})
    std::filesystem::copy_file(std::string(FINORAMA_SOURCE_DIR) + "/share/" + f, home / f,
                               std::filesystem::copy_options::overwrite_existing);
  std::ofstream(home / "DFILE.DAT") << "\"" << year.st.DataPath << "\"\r\n\"\"\r\n";
  for (auto _ : state) {
    HeadlessPlatform h(DateTime{2026, 12, 15, 10, 0, 0, 0});
    App app(h.platform(), home.string(), &year.fs);
    h.Type("<F9>");
    try {
      app.Run();
    } catch (const ScriptEnded&) {
    }
    state.PauseTiming();
    app.lock.Release();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(home);
}

void BM_SearchYearNoMatchEveryText(benchmark::State& state) { Search(state, "Paycheck", true); }
void BM_SearchYearNoMatch(benchmark::State& state) { Search(state, "Paycheck", false); }
void BM_SearchYearManyMatchesEveryText(benchmark::State& state) { Search(state, "Groc", true); }
void BM_SearchYearManyMatches(benchmark::State& state) { Search(state, "Groc", false); }

}  // namespace

BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchYearNoMatchEveryText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchYearNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchYearManyMatchesEveryText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchYearManyMatches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordJanuaryPayment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordJanuaryPaymentKeepingHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteJanuaryPayment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDateOfRun)->Unit(benchmark::kMillisecond);
