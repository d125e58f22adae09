// Month and year transfer and backup end to end: the questions of the date
// dialog and of "Transfer month/year...", the new year's directory, and the
// backup copies with their refusals and failures.

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "base/text.h"
#include "e2e/session.h"
#include "shell/transfer.h"
#include "store/journal.h"
#include "store/account_file.h"
#include "store/directory_lock.h"
#include "store/file_names.h"
#include "store/record_image.h"
#include "store/transaction_file.h"
#include "support/faulty_file_system.h"

namespace fin {
namespace {

// The account with `code` in month m's account file of `dir`.
Account AccountIn(const std::string& dir, int month, const std::string& code) {
  std::string name = MonthFileName(month, "BUD.DAT");
  std::ifstream in(dir + "/" + name, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  FileProblems problems;
  AccountFileLayout layout = DecodeAccountFile(RecordImage(bytes, kMonthRecord), name, problems);
  for (int t = 1; t <= kAccountTypes; ++t)
    if (const AccountEntry* e = FindAccountEntry(layout, t, code)) return e->account;
  ADD_FAILURE() << code << " not in " << name;
  return {};
}

std::vector<std::string> NamesEndingIn(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string n = e.path().filename().string();
    if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
      names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Carry(const char* from, const char* to) {
  return std::string("Do you wish to carry ") + from + " balances over to " + to + "?";
}

TEST(RollForward, MonthByMonthFromTheLastRunToToday) {
  struct Case {
    const char* keys;  // after the date dialog's F9
    int carried;       // questions answered with F9
    bool declined;
    const char* lastDate;
  } cases[] = {
      {"<F9><F9><F9>", 3, false, "06-10-2026"},
      // Declining the second question leaves April carried and keeps the old date.
      {"<F9><Esc>", 1, true, "03-20-2026"},
      {"<Esc>", 0, true, "03-20-2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Session s(DateTime{2026, 6, 10, 10, 0, 0, 0});
    std::string dir = s.MakeDataDirectory("y", "03-20-2026");  // Checking holds 500.00 in March
    s.Run(std::string("<F9>") + c.keys);
    const char* names[] = {"March", "April", "May", "June"};
    int asked = c.carried + (c.declined ? 1 : 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Saw(Carry(names[i], names[i + 1])), i < asked) << i;
    for (int m = 4; m <= 6; ++m) EXPECT_EQ(AccountIn(dir, m, "CH").YearToDate, m - 3 <= c.carried ? 500 : 0) << m;
    EXPECT_EQ(s.data.Read("y/LAST.DAT"), c.lastDate);
    EXPECT_EQ(s.app().st.TodayDate, c.lastDate);
    EXPECT_EQ(s.app().st.CurrentMonth, SplitDate(c.lastDate).month);
    EXPECT_EQ(s.app().st.WorkingMonth, SplitDate(c.lastDate).month);
  }
}

// A year 2025 whose December has income, expenses, budgets and two
// transactions that make its month balances, and a reminder paid in March and
// due in April.
struct OldYear : Session {
  std::string dir;
  OldYear() : Session(DateTime{2026, 1, 20, 10, 0, 0, 0}) {
    dir = MakeDataDirectory("2025", "12-15-2025",
                            {{5, "Checking Account", "CH", 500}, {1, "Salary", "SA"}, {2, "Food", "FO"}});
    LedgerState st;
    st.DataPath = dir;
    st.WorkingMonth = st.CurrentMonth = 12;
    DataStore ds(st, home.Path(), files, SilentFeedback());
    ds.ReadDataSet(DataSet::Accounts);
    for (int t : {kIncome, kExpense}) {
      st.Accounts[t][1].YearToDate = t == kIncome ? 3000 : 900;
      st.Accounts[t][1].MonthBalance = t == kIncome ? 250 : 175;
      st.Accounts[t][1].MonthlyBudget = 40;
    }
    st.Accounts[kBankAccount][1].MonthBalance = 75;
    ds.StoreDataSet(DataSet::Accounts);
    RecordImage trn(std::string(), kMonthRecord);
    trn.PutCount(1, 2);
    trn.Put(2, std::string("  05SACH    Pay                     49 1 0") + RealField(250));
    trn.Put(3, std::string("  09CHFO    Groceries               37 1 0") + RealField(175));
    data.Write("2025/DecDAY.DAT", trn.Bytes());
    RecordImage rem(std::string(), 53);
    rem.PutCount(1, 1);
    rem.Put(2, Pad("Rent", 24) + "  PX        " + "  " + IntField(15) + " 5" + RealField(600) + "CH");
    data.Write("2025/REMIND.DAT", rem.Bytes());
  }
};

TEST(NewYear, StartsInANewDirectoryOnTheFirstOfJanuary) {
  OldYear s;
  std::string target = s.data.File("years/2026");
  s.Run("0105<F9>"                   // today: January 5th
        "<F9>" +                     // "Is this a new year?"
        target + "<F9>" +            // the target; the new year is proposed
        "<F9>"                       // create the directory, parents too
        "<F9>");                     // "You are about to transfer"
  EXPECT_TRUE(s.SawInOrder({"Is this a new year?", "Enter Target file :", "You are about to transfer '" + s.dir + "'",
                            "│to '" + target + "'"}));
  // The new directory is opened: its date is the first of January whatever day was typed.
  EXPECT_TRUE(s.Saw(" Last use 01-01-2026."));
  EXPECT_EQ(s.data.Read("years/2026/LAST.DAT"), "01-01-2026");
  EXPECT_EQ(s.app().st.DataPath, target);
  EXPECT_EQ(s.home.Read("DFILE.DAT"), "\"" + target + "\"\r\n\"\"\r\n");

  EXPECT_TRUE(NamesEndingIn(target, "DAY.DAT").empty());
  EXPECT_EQ(NamesEndingIn(target, "BUD.DAT").size(), 12u);
  // January is December with income and expense at 0 and no month balances.
  Account ch = AccountIn(target, 1, "CH"), sa = AccountIn(target, 1, "SA"), fo = AccountIn(target, 1, "FO");
  EXPECT_EQ(ch.YearToDate, 500);
  EXPECT_EQ(ch.MonthBalance, 0);
  EXPECT_EQ(sa.YearToDate, 0);
  EXPECT_EQ(fo.YearToDate, 0);
  EXPECT_EQ(sa.MonthlyBudget, 40);
  EXPECT_EQ(sa.MonthBalance, 0);
  EXPECT_EQ(AccountIn(target, 2, "CH").YearToDate, 0);
  // Paid in March, due in April: due in both.
  EXPECT_EQ(s.data.Read("years/2026/REMIND.DAT").substr(53 + 24, 12), "  XX        ");

  // The old year is as it was.
  EXPECT_EQ(s.data.Read("2025/LAST.DAT"), "12-15-2025");
  EXPECT_TRUE(s.data.Exists("2025/DecDAY.DAT"));
  EXPECT_EQ(AccountIn(s.dir, 12, "SA").YearToDate, 3000);
  EXPECT_EQ(s.data.Read("2025/REMIND.DAT").substr(53 + 24, 12), "  PX        ");
}

TEST(NewYear, ATargetHoldingFilesIsCopiedBeforeItIsReplaced) {
  OldYear s;
  std::string target = s.data.File("2026");
  std::filesystem::create_directory(target);
  s.data.Write("2026/JanBUD.DAT", "an earlier start");
  s.data.Write("2026/NOTES.TXT", "the user's");
  s.Run("0105<F9><F9>" + target + "<F9><F9>");
  EXPECT_EQ(s.data.Read("2026/LAST.DAT"), "01-01-2026");
  EXPECT_EQ(s.data.Read("2026.backup-2026-01-20/JanBUD.DAT"), "an earlier start");
  EXPECT_EQ(s.data.Read("2026.backup-2026-01-20/NOTES.TXT"), "the user's");
  // The old year is not changed, so not copied.
  EXPECT_EQ(s.data.Names(), (std::vector<std::string>{"2025", "2026", "2026.backup-2026-01-20"}));
}

TEST(NewYear, RefusalsShowTheFormAgainAndEscKeepsTheOldYear) {
  OldYear s;
  s.Run("<F9><F9>" + s.dir + "<F9>"  // the data directory itself
        "<Esc>"                      // its refusal
        "<Down>2025<F9>"             // a year not after the last one
        "<Esc>"
        "<Esc>");                    // leave the form
  EXPECT_TRUE(s.Saw("The new year needs another directory than this data file's."));
  EXPECT_TRUE(s.Saw("The new year must come after 2025."));
  EXPECT_FALSE(s.Saw("You are about to transfer"));
  EXPECT_EQ(s.app().st.DataPath, s.dir);
  EXPECT_EQ(s.app().st.TodayDate, "12-15-2025");
  EXPECT_EQ(s.data.Read("2025/LAST.DAT"), "12-15-2025");
  EXPECT_EQ(s.data.Names(), std::vector<std::string>{"2025"});
}

TEST(NewYear, ATargetInUseByAnotherCopyIsRefused) {
  OldYear s;
  std::string target = s.data.File("2026");
  std::filesystem::create_directory(target);
  DirectoryLock other;
  ASSERT_TRUE(other.Acquire(target));
  s.Run("<F9><F9>" + target + "<F9><Esc><Esc>");
  EXPECT_TRUE(s.Saw("This data file is in use by another copy of FINORAMA."));
  EXPECT_TRUE(std::filesystem::is_empty(target));
}

TEST(TransferDialog, CarriesBetweenTheMonthsGivenAndReopens) {
  struct Case {
    const char* keys;  // in the transfer form, then the questions
    bool carried;
    const char* lastDate;
  } cases[] = {
      // Proposed: May to June.
      {"<F9><F9>", true, "06-01-2026"},
      // May to May carries nothing, still dates the first of May and reloads.
      {"<Down><Down>05<F9>", false, "05-01-2026"},
      // Declined: nothing changes.
      {"<F9><Esc>", false, "05-15-2026"},
      // An impossible month is refused and the form comes back.
      {"<Down><Down>13<F9><Esc><Esc>", false, "05-15-2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Session s(DateTime{2026, 5, 15, 10, 0, 0, 0});
    std::string dir = s.MakeDataDirectory("y", "05-10-2026");  // Checking holds 500.00 in May
    s.Run("<F9>");
    ASSERT_EQ(s.data.Read("y/LAST.DAT"), "05-15-2026");
    s.Continue(std::string("<Alt-F>T") + c.keys);
    EXPECT_TRUE(s.Saw("Transfer from Month :"));
    EXPECT_EQ(AccountIn(dir, 6, "CH").YearToDate, c.carried ? 500 : 0);
    EXPECT_EQ(s.data.Read("y/LAST.DAT"), c.lastDate);
    bool reopened = std::string(c.lastDate) != "05-15-2026";
    EXPECT_EQ(s.Saw(std::string(" Last use ") + c.lastDate + "."), reopened);
  }
}

TEST(TransferDialog, ABackwardTransferIsRefusedAndChangesNothing) {
  struct Case {
    const char* keys;  // in the transfer form; the from date proposed is today's, December 2026
    const char* message;
  } cases[] = {
      // The proposed 01/2027 typed as 01/2026.
      {"<Down><Down><Down>2026<F9>", "You cannot transfer back from December 2026 to January 2026."},
      {"<Down><Down>112026<F9>", "You cannot transfer back from December 2026 to November 2026."},
      // From an earlier month than today's: the date would go back all the same.
      // (a full field moves on to the next by itself)
      {"03<Down>042026<F9>", "You cannot transfer to a date which is earlier than December 2026."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Session s(DateTime{2026, 12, 12, 10, 0, 0, 0});
    std::string dir = s.MakeDataDirectory("y", "12-01-2026");
    s.Run("<F9>");
    std::string april = s.data.Read("y/AprBUD.DAT");
    s.Continue(std::string("<Alt-F>T") + c.keys + "<Esc>");
    EXPECT_TRUE(s.Saw(c.message));
    EXPECT_FALSE(s.Saw("Do you wish to carry"));
    // The form again, with the proposed dates.
    EXPECT_NE(s.console.screens.back().find("Transfer from Month :"), std::string::npos);
    s.Continue("<Esc>");
    EXPECT_EQ(s.data.Read("y/LAST.DAT"), "12-12-2026");
    EXPECT_EQ(s.data.Read("y/AprBUD.DAT"), april);
    EXPECT_EQ(s.data.Names(), std::vector<std::string>{"y"});
  }
}

TEST(RollForward, ACarryIntoAMonthWithTransactionsAsksFirst) {
  struct Case {
    const char* answer;  // to the second question
    bool carried;
  } cases[] = {{"<Esc>", false}, {"<F9>", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Last run in March, yet April already holds a transaction (a date set back by hand).
    Session s(DateTime{2026, 4, 10, 10, 0, 0, 0});
    std::string dir = s.MakeDataDirectory("y", "03-20-2026");  // Checking holds 500.00 in March
    RecordImage trn(std::string(), kMonthRecord);
    trn.PutCount(1, 1);
    trn.Put(2, "  05CHME    " + Pad("Rent", 24) + "37 1 0" + RealField(80));
    s.data.Write("y/AprDAY.DAT", trn.Bytes());
    std::string april = s.data.Read("y/AprBUD.DAT");
    s.Run(std::string("<F9><F9>") + c.answer);
    EXPECT_TRUE(s.SawInOrder({Carry("March", "April"), "April already holds transactions"}));
    EXPECT_EQ(s.data.Read("y/AprBUD.DAT") == april, !c.carried);
    EXPECT_EQ(AccountIn(dir, 4, "CH").YearToDate, c.carried ? 500 : 0);
    EXPECT_EQ(s.data.Read("y/LAST.DAT"), c.carried ? "04-10-2026" : "03-20-2026");
    // A copy is made only before a change.
    EXPECT_EQ(s.data.Exists("y.backup-2026-04-10"), c.carried);
  }
}

TEST(TransferDialog, CopiesTheDataDirectoryFirstAndKeepsTheLastFiveCopies) {
  Session s(DateTime{2026, 5, 15, 10, 0, 0, 0});
  std::string dir = s.MakeDataDirectory("y", "05-10-2026");
  s.Run("<F9>");
  // Five older copies, one of them from today, and another directory's copy.
  for (const char* old : {"y.backup-2026-01-15", "y.backup-2026-01-31", "y.backup-2026-02-28", "y.backup-2026-04-30", "y.backup-2026-05-15",
                          "x.backup-2020-01-01"}) {
    std::filesystem::create_directory(s.data.File(old));
    s.data.Write(std::string(old) + "/LAST.DAT", "old");
  }
  std::vector<std::string> before = NamesEndingIn(dir, "");
  // The journal of the running program is not a data file and is not copied.
  std::erase(before, std::string(kJournalFile));
  std::string june = s.data.Read("y/JunBUD.DAT");
  s.Continue("<Alt-F>T<F9><F9>");  // May to June
  EXPECT_EQ(AccountIn(dir, 6, "CH").YearToDate, 500);
  std::string copy = s.data.File("y.backup-2026-05-15.2");
  EXPECT_TRUE(s.Saw("A copy of the data file is kept in " + copy));
  EXPECT_EQ(NamesEndingIn(copy, ""), before);
  // As they were before the carry and the new date.
  EXPECT_EQ(s.data.Read("y.backup-2026-05-15.2/JunBUD.DAT"), june);
  EXPECT_EQ(s.data.Read("y.backup-2026-05-15.2/LAST.DAT"), "05-15-2026");
  EXPECT_EQ(s.data.Read("y/LAST.DAT"), "06-01-2026");
  EXPECT_EQ(s.data.Names(), (std::vector<std::string>{"x.backup-2020-01-01", "y", "y.backup-2026-01-31",
                                                      "y.backup-2026-02-28",
                                                      "y.backup-2026-04-30", "y.backup-2026-05-15",
                                                      "y.backup-2026-05-15.2"}));
}

TEST(TransferDialog, AFailingCopyStopsTheTransfer) {
  struct Case {
    const char* answer;
    bool retried;
  } cases[] = {{"<Esc>", false}, {"<F9>", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    FaultyFileSystem faulty;
    Session s(DateTime{2026, 5, 15, 10, 0, 0, 0}, &faulty);
    std::string dir = s.MakeDataDirectory("y", "05-10-2026");
    s.Run("<F9>");
    faulty.errnoValue = EIO;
    faulty.failWriteAt = faulty.writes + 2;  // the copy's second file
    s.Continue(std::string("<Alt-F>T<F9><F9>") + c.answer);
    EXPECT_TRUE(s.Saw("Bad disk, or disk not ready."));
    EXPECT_EQ(AccountIn(dir, 6, "CH").YearToDate, c.retried ? 500 : 0);
    EXPECT_EQ(s.data.Read("y/LAST.DAT"), c.retried ? "06-01-2026" : "05-15-2026");
    EXPECT_EQ(s.data.Exists("y.backup-2026-05-15"), c.retried);
    EXPECT_EQ(s.data.Names().size(), c.retried ? 2u : 1u);
  }
}

TEST(TransferDialog, FromDecemberProposesJanuaryOfTheNextYear) {
  Session s(DateTime{2025, 12, 15, 10, 0, 0, 0});
  std::string dir = s.MakeDataDirectory("2025", "12-15-2025");
  std::string target = s.data.File("2026");
  s.Run("<F9>");
  s.Continue("<Alt-F>T<F9><F9>" + target + "<F9><F9><F9>");
  EXPECT_EQ(s.app().st.DataPath, target);
  EXPECT_EQ(s.data.Read("2026/LAST.DAT"), "01-01-2026");
  EXPECT_TRUE(s.Saw(" Last use 01-01-2026."));
  EXPECT_EQ(AccountIn(target, 1, "CH").YearToDate, 500);
}

// After a transfer the date dialog offers the date transferred to, and both
// F9 and Esc take it; a new year keeps the first of January.
TEST(TransferDialog, TheReopenedDateDialogOffersTheDateTransferredTo) {
  for (const char* answer : {"<F9>", "<Esc>"}) {
    SCOPED_TRACE(answer);
    Session s(DateTime{2026, 3, 14, 10, 0, 0, 0});
    s.MakeDataDirectory("y", "03-01-2026");
    s.Run("<F9>");
    s.Continue(std::string("<Alt-F>T<F9><F9>") + answer);
    EXPECT_TRUE(s.Saw(" Last use 04-01-2026."));
    EXPECT_FALSE(s.Saw("You cannot enter a date which is earlier than April."));
    EXPECT_EQ(s.app().st.TodayDate, "04-01-2026");
    EXPECT_EQ(s.data.Read("y/LAST.DAT"), "04-01-2026");
    EXPECT_NE(s.Row(24).find("April 01, 2026"), std::string::npos) << s.Row(24);
  }
}

TEST(NewYear, TheNewYearsDateDialogKeepsTheFirstOfJanuary) {
  OldYear s;
  std::string target = s.data.File("2026");
  s.Run("0105<F9><F9>" + target + "<F9><F9><F9><F9>");
  EXPECT_TRUE(s.Saw(" Last use 01-01-2026."));
  EXPECT_EQ(s.data.Read("2026/LAST.DAT"), "01-01-2026");
  EXPECT_EQ(s.app().st.TodayDate, "01-01-2026");
}

TEST(TransferDialog, NeedsAnOpenDataDirectory) {
  Session s;
  s.Run("<Esc><Esc><Alt-F>T");
  EXPECT_TRUE(s.Saw("Help:No data file"));
  EXPECT_FALSE(s.Saw("Transfer from Month :"));
}

struct Opened : Session {
  std::string dir;
  Opened() {
    dir = MakeDataDirectory("y", "04-01-2026");
    Run("<F9>");
  }
};

TEST(Backup, CopiesEveryDataFileAfterSavingWhatChanged) {
  Opened s;
  s.data.Write("y/notes.dat", "lower-case name");
  s.data.Write("y/README.TXT", "not a data file");
  // Entered but not yet stored.
  s.app().st.MailingCount = 1;
  s.app().st.MailingEntries[1][1] = "Ann Lee";
  s.app().st.MailingChanged = true;
  std::string target = s.data.File("backup/2026");
  s.Continue("<Alt-F>B" + target + "<F9>"  // the target
             "<F9>"                         // "You are about to copy"
             "<F9>");                       // create the directory
  EXPECT_TRUE(s.SawInOrder({"Enter Target file :", "You are about to copy '" + s.dir + "'", "│to '" + target + "'"}));
  // Said where the copy went.
  EXPECT_TRUE(s.Saw(" The data file was copied to " + PathForMessage(target, 50) + "."));
  std::vector<std::string> expected = NamesEndingIn(s.dir, "");
  expected.erase(std::find(expected.begin(), expected.end(), "README.TXT"));
  EXPECT_EQ(NamesEndingIn(target, ""), expected);
  for (const std::string& n : expected) EXPECT_EQ(s.data.Read("backup/2026/" + n), s.data.Read("y/" + n)) << n;
  EXPECT_EQ(s.data.Read("backup/2026/MLIST.DAT").substr(30, 7), "Ann Lee");
  // Remembered and offered the next time.
  EXPECT_EQ(s.home.Read("DFILE.DAT"), "\"" + s.dir + "\"\r\n\"" + target + "\"\r\n");
  s.Continue("<Alt-F>B");
  EXPECT_NE(s.console.screens.back().find(target), std::string::npos);
}

TEST(Backup, RefusesTheDataDirectoryAndEscChangesNothing) {
  struct Case {
    std::string keys;
    const char* message;
  };
  Opened s;
  const Case cases[] = {
      {"<Alt-F>B" + s.dir + "<F9><Esc><Esc>", "A data file cannot be backed up into its own directory."},
      {"<Alt-F>B" + s.dir + "/<F9><Esc><Esc>", "A data file cannot be backed up into its own directory."},
      {"<Alt-F>B" + s.data.File("b") + "<F9><Esc>", "You are about to copy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    s.Continue(c.keys);
    EXPECT_TRUE(s.Saw(c.message));
  }
  EXPECT_EQ(s.data.Names(), std::vector<std::string>{"y"});
  EXPECT_EQ(s.home.Read("DFILE.DAT"), "\"" + s.dir + "\"\r\n\"\"\r\n");
  EXPECT_EQ(s.app().st.DataOpen, 1);
}

TEST(Backup, ADriveLetterGoesThroughTheDriveMap) {
  TempDir drive;
  ::setenv("FINORAMA_DRIVE_A", drive.Path().c_str(), 1);
  Opened s;
  s.Continue("<Alt-F>Ba<F9>"
             "<F9>");
  ::unsetenv("FINORAMA_DRIVE_A");
  EXPECT_TRUE(s.Saw("│to '" + drive.Path() + "'"));
  EXPECT_EQ(s.home.Read("DFILE.DAT"), "\"" + s.dir + "\"\r\n\"A\"\r\n");
  EXPECT_EQ(drive.Read("LAST.DAT"), "04-15-2026");
}

TEST(Backup, AFailingCopyIsReportedAndLeavesTheTargetsOldFileWhole) {
  struct Case {
    const char* answer;
    bool retried;
  } cases[] = {{"<Esc>", false}, {"<F9>", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    FaultyFileSystem faulty;
    Session s(DateTime{2026, 4, 15, 10, 0, 0, 0}, &faulty);
    std::string dir = s.MakeDataDirectory("y", "04-01-2026");
    s.Run("<F9>");
    std::string target = s.data.File("b");
    std::filesystem::create_directory(target);
    s.data.Write("b/AugBUD.DAT", "the old backup");
    faulty.errnoValue = ENOSPC;
    faulty.failWriteAt = faulty.writes + 3;  // the data-file list, AprBUD.DAT, then AugBUD.DAT
    s.Continue("<Alt-F>B" + target + "<F9><F9>" + c.answer);
    EXPECT_TRUE(s.Saw("Bad disk, or disk not ready."));
    EXPECT_EQ(s.data.Read("b/AugBUD.DAT"), c.retried ? s.data.Read("y/AugBUD.DAT") : "the old backup");
    EXPECT_EQ(s.data.Exists("b/LAST.DAT"), c.retried);
    // No temporary file is left behind.
    for (const std::string& n : NamesEndingIn(target, ""))
      EXPECT_EQ(n.substr(n.size() - 4), ".DAT") << n;
    // A failure not retried closes the data directory until one is opened again.
    EXPECT_EQ(s.app().st.DataOpen, c.retried ? 1 : 0);
  }
}

}  // namespace
}  // namespace fin
