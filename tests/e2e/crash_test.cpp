// The program killed at random instants while it records, edits, deletes,
// splits, clears and changes months, and a disk that fails at each write of an
// action: afterwards every file decodes, every month's figures agree with the
// transactions of the year, and no transaction the user saw recorded is lost
// or doubled. The files are read here by a reader of their own, not the
// program's.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <functional>
#include <random>
#include <sstream>
#include <set>

#include "e2e/session.h"
#include "ledger/record_transaction.h"
#include "platform/key_script.h"
#include "e2e/user_files.h"
#include "store/undo_history.h"
#include "store/directory_lock.h"
#include "store/export.h"
#include "support/faulty_file_system.h"
#include "support/power_loss_file_system.h"

namespace fin {
namespace {

const char* const kMonths[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kToday = 11;  // the fixture's month: postings reach up to November

// --- An independent reader of the month files -------------------------------

int Int16At(const std::string& s, size_t at) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8)));
}
double RealAt(const std::string& s, size_t at) {
  double v;
  std::memcpy(&v, s.data() + at, 8);
  return v;
}

struct MonthAccount {
  int type = 0;
  double ytd = 0, month = 0;
};
struct MonthTransaction {
  std::string src, dst, memo;
  bool direction = false;
  double amount = 0;
};
struct Month {
  std::map<std::string, MonthAccount> accounts;
  std::vector<MonthTransaction> transactions;
};

// Reads month m's two files; any fault of their bytes goes into `problems`.
Month ReadMonth(const TempDir& data, const std::string& dir, int m, std::vector<std::string>& problems) {
  Month month;
  const std::string bud = data.Read(dir + "/" + kMonths[m] + "BUD.DAT");
  size_t at = 0;
  for (int type = 1; type <= 6; ++type) {
    if (at + 50 > bud.size()) {
      problems.push_back(std::string(kMonths[m]) + "BUD.DAT ends before the heading of type " + std::to_string(type));
      return month;
    }
    int count = Int16At(bud, at);
    at += 50;
    if (count < 0 || count > 40 || at + 50 * static_cast<size_t>(count) > bud.size()) {
      problems.push_back(std::string(kMonths[m]) + "BUD.DAT: bad count of type " + std::to_string(type));
      return month;
    }
    for (int j = 0; j < count; ++j, at += 50)
      month.accounts[bud.substr(at + 24, 2)] = {type, RealAt(bud, at + 26), RealAt(bud, at + 42)};
  }
  const std::string day = data.Read(dir + "/" + kMonths[m] + "DAY.DAT");
  if (day.empty()) return month;
  int count = day.size() >= 2 ? Int16At(day, 0) : -1;
  if (count < 0 || count > 360 || day.size() < 50 * static_cast<size_t>(count + 1)) {
    problems.push_back(std::string(kMonths[m]) + "DAY.DAT: bad count");
    return month;
  }
  for (int i = 1; i <= count; ++i) {
    std::string r = day.substr(50 * static_cast<size_t>(i), 50);
    month.transactions.push_back({r.substr(4, 2), r.substr(6, 2), r.substr(12, 24), r.substr(38, 2) == " 1", RealAt(r, 42)});
  }
  return month;
}

// How a transaction moves an account's figures, by the account's type.
int CounterpartSign(int type) { return std::array<int, 7>{0, -1, +1, -1, -1, +1, +1}[static_cast<size_t>(type)]; }
int EntrySign(int type) { return std::array<int, 7>{0, +1, -1, +1, -1, -1, -1}[static_cast<size_t>(type)]; }

std::map<std::string, double> Postings(const Month& month) {
  std::map<std::string, double> change;
  for (const MonthTransaction& t : month.transactions) {
    const std::string& entry = t.direction ? t.src : t.dst;
    const std::string& counterpart = t.direction ? t.dst : t.src;
    double s = t.direction ? t.amount : -t.amount;
    auto e = month.accounts.find(entry), c = month.accounts.find(counterpart);
    if (e != month.accounts.end()) change[entry] += EntrySign(e->second.type) * s;
    if (c != month.accounts.end()) change[counterpart] += CounterpartSign(c->second.type) * s;
  }
  return change;
}

struct Year {
  std::vector<Month> months;  // 1-12
  std::vector<std::string> problems;
};

Year ReadYear(const TempDir& data, const std::string& dir) {
  Year y;
  y.months.resize(13);
  for (int m = 1; m <= 12; ++m) y.months[static_cast<size_t>(m)] = ReadMonth(data, dir, m, y.problems);
  return y;
}

// Every month up to today: each account's year-to-date figure is its figure
// in the untouched year plus the postings of the months up to it, and its
// month balance its figure there plus the month's postings.
std::vector<std::string> Disagreements(const Year& base, const Year& now, int lastMonth = kToday) {
  std::vector<std::string> out = now.problems;
  std::map<std::string, double> sum;
  for (int m = 1; m <= lastMonth; ++m) {
    const Month& b = base.months[static_cast<size_t>(m)];
    const Month& n = now.months[static_cast<size_t>(m)];
    std::map<std::string, double> post = Postings(n);
    for (const auto& [code, p] : post) sum[code] += p;
    for (const auto& [code, a] : n.accounts) {
      auto was = b.accounts.find(code);
      if (was == b.accounts.end()) continue;
      double ytd = was->second.ytd + sum[code], month = was->second.month + post[code];
      if (std::fabs(a.ytd - ytd) > 0.005 || std::fabs(a.month - month) > 0.005)
        out.push_back(std::string(kMonths[m]) + " " + code + ": " + std::to_string(a.ytd) + "/" +
                      std::to_string(a.month) + " where the transactions give " + std::to_string(ytd) + "/" +
                      std::to_string(month));
    }
  }
  return out;
}

int CountMemo(const Year& y, const std::string& memo) {
  int n = 0;
  for (const Month& m : y.months)
    for (const MonthTransaction& t : m.transactions)
      if (t.memo.substr(0, memo.size()) == memo && t.memo.find_first_not_of(' ', memo.size()) == std::string::npos) ++n;
  return n;
}

// --- The user's session -------------------------------------------------------

// A piece of the script and what it does to one memo's transaction.
struct Step {
  std::string keys;
  std::string memo;         // the transaction this step records or deletes
  bool deletes = false;
};

// Recording in November, then in June (a posting through to November),
// editing, deleting, a split over a group, clearing, then in September.
const std::vector<Step>& Scenario() {
  static const std::vector<Step> steps = {
      {"<F9>", "", false},
      {"<Alt-T>c11.11<Down>T01<Down>GR<F9>", "T01", false},
      {"22.22<Down>T02<Down>ME<F9>", "T02", false},
      {"<Esc><Alt-F>o<Up><Up><Up><Up><Up><Enter>", "", false},
      {"<Alt-T>c33.33<Down>T03<Down>GR<F9>", "T03", false},
      {"<Esc><F1><F1>44.44<F9>", "", false},
      {"<F1><F5><F9>", "T03", true},
      {"<Alt-T>c50<Down>T04<Down>G1<F9><F9>", "T04", false},
      {"<Esc><Alt-T>c66.66<Down>T05<Down>MI<F9>", "T05", false},
      {"<Esc><Alt-T>rc<F1>", "", false},
      {"<Down><F1>", "", false},
      {"<Alt-F>o<Down><Down><Down><Enter>", "", false},
      {"<Alt-T>c77.77<Down>T06<Down>GR<F9>", "T06", false},
      {"<Esc><Alt-R>t", "", false},
  };
  return steps;
}

std::string ScenarioKeys() {
  std::string all;
  for (const Step& s : Scenario()) all += s.keys;
  return all;
}

// The year: today 11-15-2026, last used 11-01; a checking account, income,
// two expenses, and group 1 "Household" sharing 50.00 as GR 30 and ME 20.
std::string MakeYear(Session& s) {
  std::string dir = s.MakeDataDirectory("y", "11-01-2026",
                                        {{5, "Checking Account", "CH", 5000},
                                         {1, "Misc Income", "MI"},
                                         {2, "Misc Expense", "ME"},
                                         {2, "Groceries", "GR"}});
  auto padded = [](std::string t, size_t n) {
    t.resize(n, ' ');
    return t;
  };
  std::string group = padded("Household", 24) + padded("GRME", 30);
  for (double a : {30.0, 20.0}) {
    char b[8];
    std::memcpy(b, &a, 8);
    group.append(b, 8);
  }
  group.append(8 * 13 + 16, '\0');
  s.data.Write("y/GROUP.DAT", group);
  return dir;
}


// Keys of the scenario up to and including step i.
size_t KeysThrough(size_t i, const std::vector<Step>& steps = Scenario()) {
  std::string keys;
  for (size_t k = 0; k <= i; ++k) keys += steps[k].keys;
  return ParseKeyScript(keys).size();
}

// Checks what the files hold against what the user had seen done when the
// program stopped: `keysRead` keys had been read (a step's work is done, and
// committed, before the key after it is read).
void ExpectSeenWorkKept(const Year& year, size_t keysRead, const std::vector<Step>& steps = Scenario()) {
  std::map<std::string, int> expected;  // memo -> 1 present, 0 gone, -1 either
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.memo.empty()) continue;
    bool seen = keysRead > KeysThrough(i, steps);
    if (!seen) {
      if (!expected.count(step.memo) || expected[step.memo] == 1) expected[step.memo] = -1;
      continue;
    }
    expected[step.memo] = step.deletes ? 0 : 1;
  }
  for (const auto& [memo, want] : expected) {
    int n = CountMemo(year, memo);
    if (memo == "T04") continue;  // the split's shares carry their own memos
    EXPECT_LE(n, 1) << memo << " doubled";
    if (want >= 0) {
      EXPECT_EQ(n, want) << memo << " after " << keysRead << " keys";
    }
  }
}

// The split's two shares are recorded together or not at all.
void ExpectSplitWhole(const Year& year) {
  int thirty = 0, twenty = 0;
  for (const MonthTransaction& t : year.months[6].transactions) {
    if (std::fabs(t.amount - 30) < 0.001) ++thirty;
    if (std::fabs(t.amount - 20) < 0.001) ++twenty;
  }
  EXPECT_EQ(thirty, twenty);
  EXPECT_LE(thirty, 1);
}

TEST(CrashSafety, TheScenarioRunsThroughAndTheYearAgrees) {
  Session s(DateTime{2026, 11, 15, 10, 0, 0, 0});
  std::string dir = MakeYear(s);
  Year base = ReadYear(s.data, "y");
  ASSERT_TRUE(base.problems.empty());
  s.Run(ScenarioKeys());
  // No exit: what the files hold is what each action committed.
  Year now = ReadYear(s.data, "y");
  EXPECT_EQ(Disagreements(base, now), std::vector<std::string>{}) << s.Screens();
  ExpectSeenWorkKept(now, ParseKeyScript(ScenarioKeys()).size() + 1);
  ExpectSplitWhole(now);
  EXPECT_EQ(CountMemo(now, "T03"), 0);
  EXPECT_EQ(now.months[6].transactions.size(), 3u) << "the split's two shares and T05";
  int cleared = 0;
  std::string june = s.data.Read("y/JunDAY.DAT");
  for (size_t r = 50; r + 50 <= june.size(); r += 50) cleared += june[r] == 'C';
  EXPECT_EQ(cleared, 2) << "two marks made in the clearing list" << june;
}

// A keyboard that tells the parent how many keys the program has read.
class ReportingKeyboard : public Keyboard {
 public:
  ReportingKeyboard(Keyboard& inner, int fd) : inner_(inner), fd_(fd) {}
  std::string ReadKey(int timeoutMs) override {
    std::string key = inner_.ReadKey(timeoutMs);
    if (!key.empty()) {
      ++read_;
      ssize_t n = ::write(fd_, &read_, sizeof read_);
      (void)n;
    }
    return key;
  }

 private:
  Keyboard& inner_;
  int fd_;
  uint32_t read_ = 0;
};

struct KilledRun {
  size_t keysRead = 0;
  bool killed = false;  // the kill came before the program had ended
};

// Runs the scenario in a child process and kills it after `delayUs`: the
// number of keys it had read, and whether the kill ended it.
// A negative delay lets it run to its end.
KilledRun RunAndKill(Session& s, int delayUs, const std::string& keys = ScenarioKeys()) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    HeadlessPlatform h(DateTime{2026, 11, 15, 10, 0, 0, 0});
    ReportingKeyboard keyboard(h.platform().keyboard, fds[1]);
    Platform p{h.platform().console, keyboard, h.platform().mouse, h.platform().clock, h.platform().speaker,
               h.platform().printer};
    App app(p, s.home.Path(), &s.files);
    h.Type(keys);
    try {
      app.Run();
    } catch (...) {
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  if (delayUs > 0) ::usleep(static_cast<useconds_t>(delayUs));
  if (delayUs >= 0) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  uint32_t last = 0, n = 0;
  while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
  ::close(fds[0]);
  return {last, WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL};
}

TEST(CrashSafety, KilledAtRandomInstantsTheYearAlwaysAgrees) {
  Session s(DateTime{2026, 11, 15, 10, 0, 0, 0});
  MakeYear(s);
  const std::string pristine = s.data.File("pristine");
  std::filesystem::copy(s.data.File("y"), pristine);
  Year base = ReadYear(s.data, "y");

  // How long a whole run takes here, so that the kills fall across it.
  auto start = std::chrono::steady_clock::now();
  RunAndKill(s, -1);
  int whole = static_cast<int>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
  ASSERT_TRUE(Disagreements(base, ReadYear(s.data, "y")).empty());

  const char* env = std::getenv("FINORAMA_CRASH_KILLS");
  const int kills = env ? std::atoi(env) : 300;
  std::mt19937 random(12345);
  int failures = 0, midway = 0;
  for (int k = 0; k < kills && failures < 3; ++k) {
    std::filesystem::remove_all(s.data.File("y"));
    std::filesystem::copy(pristine, s.data.File("y"));
    int delay = std::uniform_int_distribution<int>(0, whole)(random);
    KilledRun run = RunAndKill(s, delay);
    const size_t keysRead = run.keysRead;
    // Killed once the session had begun: while it takes keys, or while it
    // saves and ends after the last one.
    if (keysRead > 1 && run.killed) ++midway;
    // The next start finishes what the journal holds.
    PosixFileSystem fs;
    Journal::Recover(fs, s.data.File("y"));
    Year now = ReadYear(s.data, "y");
    std::vector<std::string> wrong = Disagreements(base, now);
    EXPECT_EQ(wrong, std::vector<std::string>{}) << "killed after " << delay << " us, " << keysRead << " keys";
    ExpectSeenWorkKept(now, keysRead);
    ExpectSplitWhole(now);
    if (!wrong.empty() || ::testing::Test::HasFailure()) ++failures;
  }
  RecordProperty("kills_during_the_session", midway);
  EXPECT_GT(midway, kills / 4) << "the kills fall while the session runs";
}

// One action, recording a June payment that posts through to November, with
// the disk failing at each of its writes in turn: the files are as before or
// as after (once a restart has finished the journal), and retrying the save
// records the payment exactly once.
TEST(CrashSafety, ADiskFailingAtEachWriteOfAnActionLosesAndDoublesNothing) {
  Session s(DateTime{2026, 11, 15, 10, 0, 0, 0});
  MakeYear(s);
  const std::string pristine = s.data.File("pristine");
  std::filesystem::copy(s.data.File("y"), pristine);
  Year base = ReadYear(s.data, "y");

  auto record = [&](FileSystem& fs, LedgerState& st, DataStore& ds) {
    st.DataPath = s.data.File("y");
    st.DataOpen = 1;
    st.CurrentMonth = kToday;
    st.WorkingMonth = 6;
    ds.SetBatching(true);
    ds.LoadMonthData();
    TransactionInput t{77.77, "T77", "GR", "CH", "    ", "10", " ", " ", 1};
    ASSERT_TRUE(RecordTransaction(st, ds, s.h.platform().speaker, t, false, "T77"));
    (void)fs;
  };
  int writes = 0;
  {
    FaultyFileSystem counting;
    LedgerState st;
    DataStore ds(st, s.home.Path(), counting, SilentFeedback());
    record(counting, st, ds);
    ds.CommitAction();
    writes = counting.writes;
  }
  ASSERT_GE(writes, 7) << "the journal, June's two files and five later months";
  RecordProperty("writes_of_the_action", writes);
  for (int at = 1; at <= writes; ++at) {
    SCOPED_TRACE("write " + std::to_string(at) + " of " + std::to_string(writes) + " fails");
    std::filesystem::remove_all(s.data.File("y"));
    std::filesystem::copy(pristine, s.data.File("y"));
    FaultyFileSystem fs;
    fs.failWriteAt = at;
    fs.errnoValue = EIO;
    LedgerState st;
    DataStore ds(st, s.home.Path(), fs, SilentFeedback());
    record(fs, st, ds);
    EXPECT_THROW(ds.CommitAction(), AppError);
    {
      // Were the program to stop here, the next start would find this.
      std::filesystem::copy(s.data.File("y"), s.data.File("stopped"));
      PosixFileSystem healthy;
      Journal::Recover(healthy, s.data.File("stopped"));
      Year stopped = ReadYear(s.data, "stopped");
      EXPECT_EQ(Disagreements(base, stopped), std::vector<std::string>{});
      EXPECT_LE(CountMemo(stopped, "T77"), 1);
      std::filesystem::remove_all(s.data.File("stopped"));
    }
    // The disk is back: the retry records it once.
    ds.CommitAction();
    ds.Checkpoint();
    Year now = ReadYear(s.data, "y");
    EXPECT_EQ(Disagreements(base, now), std::vector<std::string>{});
    EXPECT_EQ(CountMemo(now, "T77"), 1);
    EXPECT_FALSE(s.data.Exists("y/FINORAMA.JNL"));
  }
}

// --- Undo and redo ------------------------------------------------------------

// What the next start makes of a directory: the journal finished, and what an
// undo stopped short of removing, removed.
void Reopen(Session& s, const std::string& dir) {
  LedgerState st;
  st.DataPath = dir;
  PosixFileSystem fs;
  DataStore ds(st, s.home.Path(), fs, SilentFeedback());
  ds.RecoverJournal();
}

// The files hold the year before the action (`before`) or after it (`after`),
// and the history agrees: the action is in it, not undone, exactly when the
// files hold it.
void ExpectBeforeOrAfter(const std::string& dir, const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after, const std::string& when) {
  const auto now = UserFiles(dir);
  const bool isBefore = DifferingFiles(before, now).empty(), isAfter = DifferingFiles(after, now).empty();
  EXPECT_TRUE(isBefore || isAfter) << when << ": " << DifferingFiles(before, now) << "differ from before, "
                                   << DifferingFiles(after, now) << "from after";
  std::ifstream in(dir + "/UNDO.DAT", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<UndoEntry> history = DecodeUndoHistory(bytes);
  const bool done = !history.empty() && !history.back().undone;
  EXPECT_EQ(done, isAfter) << when << ": the history says the action is " << (done ? "done" : "not done");
}

// A payment recorded, undone, redone and undone again, with the program
// killed at random instants: after the next start the year is always the one
// before the payment or the one after it, never a mixture.
TEST(CrashSafety, UndoAndRedoKilledAtRandomInstantsLeaveTheYearBeforeOrAfter) {
  Session s(DateTime{2026, 11, 15, 10, 0, 0, 0});
  MakeYear(s);
  const std::string dir = s.data.File("y"), pristine = s.data.File("pristine");
  std::filesystem::copy(dir, pristine);
  const std::string record = "<F9><Alt-T>c11.11<Down>U01<Down>GR<F9><Esc>";
  const std::string keys = record + "<Ctrl-Z><Ctrl-Y><Ctrl-Z><Ctrl-Y><Ctrl-Z>";
  const auto before = UserFiles(dir);
  RunAndKill(s, -1, record);
  const auto after = UserFiles(dir);
  ASSERT_NE(DifferingFiles(before, after), "");

  std::filesystem::remove_all(dir);
  std::filesystem::copy(pristine, dir);
  auto start = std::chrono::steady_clock::now();
  RunAndKill(s, -1, keys);
  int whole = static_cast<int>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
  ExpectBeforeOrAfter(dir, before, after, "the whole run");
  ASSERT_EQ(DifferingFiles(before, UserFiles(dir)), "") << "the last undo takes the payment back";

  const char* env = std::getenv("FINORAMA_CRASH_KILLS");
  const int kills = env ? std::atoi(env) / 3 : 100;
  std::mt19937 random(54321);
  int midway = 0;
  for (int k = 0; k < kills && !::testing::Test::HasFailure(); ++k) {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(pristine, dir);
    int delay = std::uniform_int_distribution<int>(0, whole)(random);
    KilledRun run = RunAndKill(s, delay, keys);
    if (run.killed && run.keysRead > ParseKeyScript(record).size()) ++midway;
    Reopen(s, dir);
    ExpectBeforeOrAfter(dir, before, after, "killed after " + std::to_string(delay) + " us, " +
                                                std::to_string(run.keysRead) + " keys");
  }
  RecordProperty("kills_during_the_undos", midway);
  EXPECT_GT(midway, kills / 4) << "the kills fall while the undos and redos run";
}

// The undo of a June payment that posts through to November, with the disk
// failing at each of its writes in turn: the year is before or after the
// undo (once a restart has finished the journal), and the retry undoes it.
TEST(CrashSafety, ADiskFailingAtEachWriteOfAnUndoLeavesTheYearBeforeOrAfter) {
  Session s(DateTime{2026, 11, 15, 10, 0, 0, 0});
  MakeYear(s);
  const std::string dir = s.data.File("y");
  const auto before = UserFiles(dir);
  auto open = [&](FileSystem& fs, LedgerState& st) {
    st.DataPath = dir;
    st.DataOpen = 1;
    st.CurrentMonth = kToday;
    st.WorkingMonth = 6;
    auto ds = std::make_unique<DataStore>(st, s.home.Path(), fs, SilentFeedback());
    ds->SetBatching(true);
    ds->KeepHistory([] { return std::string("11-15-2026 10:00"); });
    ds->LoadMonthData();
    return ds;
  };
  {
    PosixFileSystem fs;
    LedgerState st;
    auto ds = open(fs, st);
    TransactionInput t{77.77, "T77", "GR", "CH", "    ", "10", " ", " ", 1};
    ASSERT_TRUE(RecordTransaction(st, *ds, s.h.platform().speaker, t, false, "T77"));
    ds->CommitAction();
    ds->Checkpoint();
  }
  const auto after = UserFiles(dir);
  const std::string recorded = s.data.File("recorded");
  std::filesystem::copy(dir, recorded);
  int writes = 0;
  {
    FaultyFileSystem counting;
    LedgerState st;
    auto ds = open(counting, st);
    ASSERT_TRUE(ds->StageUndo().staged);
    ds->CommitAction();
    writes = counting.writes;
    ds->Checkpoint();
    ASSERT_EQ(DifferingFiles(before, UserFiles(dir)), "");
  }
  ASSERT_GE(writes, 7) << "the journal, the history, June's two files and five later months";
  for (int at = 1; at <= writes; ++at) {
    SCOPED_TRACE("write " + std::to_string(at) + " of " + std::to_string(writes) + " fails");
    std::filesystem::remove_all(dir);
    std::filesystem::copy(recorded, dir);
    FaultyFileSystem fs;
    fs.failWriteAt = at;
    fs.errnoValue = EIO;
    LedgerState st;
    auto ds = open(fs, st);
    ASSERT_TRUE(ds->StageUndo().staged);
    EXPECT_THROW(ds->CommitAction(), AppError);
    {
      // Were the program to stop here, the next start would find this.
      const std::string stopped = s.data.File("stopped");
      std::filesystem::copy(dir, stopped);
      Reopen(s, stopped);
      ExpectBeforeOrAfter(stopped, before, after, "stopped");
      std::filesystem::remove_all(stopped);
    }
    // The disk is back: the retry finishes the undo.
    ds->CommitAction();
    ds->Checkpoint();
    EXPECT_EQ(DifferingFiles(before, UserFiles(dir)), "");
    EXPECT_FALSE(s.data.Exists("y/FINORAMA.JNL"));
  }
}

// Killed after the journal's record was flushed and before the files held
// it: an export reads the year through the journal, as the next start would
// see it, and changes nothing; while another copy has the directory open it
// refuses instead.
TEST(CrashSafety, ExportReadsThroughTheJournalAKillLeft) {
  Session s(DateTime{2026, 11, 15, 10, 0, 0, 0});
  const std::string dir = MakeYear(s);
  {
    FaultyFileSystem fs;
    fs.killAtWrite = 2;  // the journal's record is write 1; the first data file's is 2
    LedgerState st;
    st.DataPath = dir;
    st.DataOpen = 1;
    st.CurrentMonth = kToday;
    st.WorkingMonth = 6;
    DataStore ds(st, s.home.Path(), fs, SilentFeedback());
    ds.SetBatching(true);
    ds.LoadMonthData();
    TransactionInput t{77.77, "T77", "GR", "CH", "    ", "10", " ", " ", 1};
    ASSERT_TRUE(RecordTransaction(st, ds, s.h.platform().speaker, t, false, "T77"));
    EXPECT_THROW(ds.CommitAction(), SimulatedKill);
  }
  ASSERT_TRUE(s.data.Exists("y/FINORAMA.JNL"));
  EXPECT_EQ(CountMemo(ReadYear(s.data, "y"), "T77"), 0) << "the files do not hold it yet";
  const std::string junBefore = s.data.Read("y/JunDAY.DAT");

  {
    std::ostringstream out, err;
    EXPECT_EQ(RunExport({"--data", dir}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("T77"), std::string::npos);
  }
  EXPECT_EQ(s.data.Read("y/JunDAY.DAT"), junBefore) << "an export writes nothing";
  EXPECT_TRUE(s.data.Exists("y/FINORAMA.JNL"));

  DirectoryLock other;
  ASSERT_TRUE(other.Acquire(dir));
  std::ostringstream out, err;
  EXPECT_EQ(RunExport({"--data", dir}, out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("FINORAMA.JNL"), std::string::npos) << err.str();
}

// --- Power loss -----------------------------------------------------------------

// Which of `n` unflushed changes reach the disk, in the crash states tried at
// one flush point: all, none, all but the last, the first half, and three
// picked at random (seeded by the flush point, so every run tries the same).
std::vector<std::vector<bool>> KeptSubsets(size_t n, int flushPoint) {
  std::set<std::vector<bool>> picked;
  picked.insert(std::vector<bool>(n, true));
  picked.insert(std::vector<bool>(n, false));
  std::vector<bool> allButLast(n, true), firstHalf(n, false);
  if (n > 0) allButLast[n - 1] = false;
  for (size_t i = 0; i < n / 2; ++i) firstHalf[i] = true;
  picked.insert(allButLast);
  picked.insert(firstHalf);
  std::mt19937 random(static_cast<unsigned>(flushPoint));
  for (int r = 0; r < 3; ++r) {
    std::vector<bool> keep(n);
    for (size_t i = 0; i < n; ++i) keep[i] = (random() & 1) != 0;
    picked.insert(keep);
  }
  return {picked.begin(), picked.end()};
}

struct PowerLosses {
  int flushPoints = 0;
  int states = 0;
};

// Runs `keys` against the year of MakeYear with the power lost before each
// flush in turn; for every crash state picked, the next start's recovery is
// made and `check` is given the year and the keys the program had read.
template <class Check>
PowerLosses RunThroughPowerLosses(DateTime when, const std::string& keys, Check check,
                                  const std::function<void(Session&)>& prepare = nullptr) {
  PowerLosses done;
  {
    PowerLossFileSystem counting;
    Session s(when, &counting);
    MakeYear(s);
    if (prepare) prepare(s);
    s.Run(keys);
    done.flushPoints = counting.flushes;
    const std::string screens = s.Screens();
    EXPECT_GT(done.flushPoints, 0) << screens.substr(screens.size() > 4000 ? screens.size() - 4000 : 0);
  }
  const size_t allKeys = ParseKeyScript(keys).size();
  for (int k = 1; k <= done.flushPoints; ++k) {
    PowerLossFileSystem fs;
    fs.lossAtFlush = k;
    Session s(when, &fs);
    MakeYear(s);
    if (prepare) prepare(s);
    EXPECT_THROW(s.Run(keys), SimulatedKill) << "flush " << k;
    // A key taken during a pause waits, unanswered, for the next key wait:
    // what it answers was not yet shown done.
    const size_t keysRead = allKeys - s.h.EventsLeft() - (s.app().ui.PendingKey.empty() ? 0 : 1);
    for (const std::vector<bool>& keep : KeptSubsets(fs.Unflushed().size(), k)) {
      SCOPED_TRACE("power lost before flush " + std::to_string(k) + " after " + std::to_string(keysRead) + " keys");
      std::filesystem::remove_all(s.data.File("crash"));
      std::filesystem::copy(s.data.File("y"), s.data.File("crash"));
      PowerLossFileSystem::Apply(fs.CrashState(keep), s.data.File("y"), s.data.File("crash"));
      PosixFileSystem healthy;
      Journal::Recover(healthy, s.data.File("crash"));
      check(ReadYear(s.data, "crash"), keysRead);
      ++done.states;
      if (::testing::Test::HasFailure()) return done;
    }
  }
  return done;
}

TEST(PowerLoss, RecordingLosesNothingSeenAndLeavesNoYearInconsistent) {
  Session setup(DateTime{2026, 11, 15, 10, 0, 0, 0});
  MakeYear(setup);
  const Year base = ReadYear(setup.data, "y");
  PowerLosses run = RunThroughPowerLosses(DateTime{2026, 11, 15, 10, 0, 0, 0}, ScenarioKeys(),
                                          [&](const Year& now, size_t keysRead) {
                                            EXPECT_EQ(Disagreements(base, now), std::vector<std::string>{});
                                            ExpectSeenWorkKept(now, keysRead);
                                            ExpectSplitWhole(now);
                                          });
  EXPECT_GT(run.flushPoints, 10);
  RecordProperty("flush_points", run.flushPoints);
  RecordProperty("crash_states", run.states);
}

// Carrying November into December at the first start in December, then a
// payment there: the carry lands whole or not at all, and once the date
// dialog was left it has landed.
TEST(PowerLoss, TheCarryIntoANewMonthLandsWhole) {
  Session setup(DateTime{2026, 11, 15, 10, 0, 0, 0});
  MakeYear(setup);
  const Year base = ReadYear(setup.data, "y");
  const std::vector<Step> steps = {{"<F9><F9>", "", false},  // the date, and yes to carrying the balances
                                   {"<Alt-T>c11.11<Down>T01<Down>GR<F9>", "T01", false},
                                   {"<Esc>", "", false}};
  std::string keys;
  for (const Step& step : steps) keys += step.keys;
  PowerLosses run = RunThroughPowerLosses(DateTime{2026, 12, 15, 10, 0, 0, 0}, keys, [&](const Year& now, size_t keysRead) {
    EXPECT_EQ(Disagreements(base, now), std::vector<std::string>{});
    ExpectSeenWorkKept(now, keysRead, steps);
    // December's figures less its postings: November's (carried) or December's own (not yet).
    std::map<std::string, double> post = Postings(now.months[12]);
    int carried = 0, notCarried = 0;
    for (const auto& [code, a] : now.months[12].accounts) {
      const double before = a.ytd - post[code];
      const bool asNovember = std::fabs(before - now.months[11].accounts.at(code).ytd) < 0.005;
      const bool asDecember = std::fabs(before - base.months[12].accounts.at(code).ytd) < 0.005;
      if (asNovember && !asDecember) ++carried;
      if (asDecember && !asNovember) ++notCarried;
      EXPECT_TRUE(asNovember || asDecember) << code;
    }
    EXPECT_TRUE(carried == 0 || notCarried == 0) << "a carry in part";
    if (keysRead > KeysThrough(0, steps)) {
      EXPECT_EQ(notCarried, 0) << "the carry was done before the date dialog closed";
    }
  });
  RecordProperty("flush_points", run.flushPoints);
  RecordProperty("crash_states", run.states);
}

// A statement of two November lines imported into the checking account, each
// payee posted by a rule: both lines land together, and once the summary was
// shown they have landed.
TEST(PowerLoss, AnImportLandsWhole) {
  Session setup(DateTime{2026, 11, 15, 10, 0, 0, 0});
  MakeYear(setup);
  const Year base = ReadYear(setup.data, "y");
  const std::string statement =
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
      "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
      "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>2"
      "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><DTSTART>20261101<DTEND>20261114\r\n"
      "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>20261105<TRNAMT>-42.50<FITID>F1<NAME>PAYEE ONE</STMTTRN>\r\n"
      "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>20261106<TRNAMT>-7.25<FITID>F2<NAME>PAYEE TWO</STMTTRN>\r\n"
      "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
  auto prepare = [](Session& s) { s.data.Write("y/IMPORT.DAT", "RULE\tPAYEE ONE\tGR\r\nRULE\tPAYEE TWO\tME\r\n"); };
  TempDir place;
  place.Write("nov.ofx", statement);
  const std::string statementPath = place.File("nov.ofx");
  std::vector<Step> steps;
  steps = {{"<F9>", "", false},
           {"<Alt-F>i" + statementPath + "<Down>CH<F9>", "", false},
           {"<F9>", "PAYEE ONE", false},
           {"<Esc>", "", false}};
  std::string keys;
  for (const Step& step : steps) keys += step.keys;
  PowerLosses run = RunThroughPowerLosses(
      DateTime{2026, 11, 15, 10, 0, 0, 0}, keys,
      [&](const Year& now, size_t keysRead) {
        EXPECT_EQ(Disagreements(base, now), std::vector<std::string>{});
        ExpectSeenWorkKept(now, keysRead, steps);
        EXPECT_EQ(CountMemo(now, "PAYEE ONE"), CountMemo(now, "PAYEE TWO")) << "an import in part";
      },
      prepare);
  EXPECT_GT(run.flushPoints, 0);
  RecordProperty("flush_points", run.flushPoints);
  RecordProperty("crash_states", run.states);
}

}  // namespace
}  // namespace fin
