// Copying data directories and starting a new year from the old one's files.

#include "store_fixture.h"

#include <cerrno>
#include <filesystem>

#include "store/data_copy.h"
#include "store/file_names.h"
#include "store/new_year.h"
#include "store/reminder_file.h"

namespace fin {
namespace {

using namespace bytes;

// An account file: per type 1-6 a heading and its accounts.
struct Acc {
  int type;
  std::string code;
  double ytd, budget, month;
};
// Builds the image by hand. For each type from 1 to 6 in order, it writes a 50-byte heading that
// starts with the 3-byte count of that type's accounts, followed by those accounts' 50-byte
// records in the order given. A type with no accounts still gets a heading with count 0.
std::string AccountFile(const std::vector<Acc>& accounts) {
  std::string out;
  for (int t = 1; t <= 6; ++t) {
    std::string recs;
    int n = 0;
    for (const Acc& a : accounts)
      if (a.type == t) {
        recs += AccountRec("Account " + a.code, a.code, a.ytd, a.budget, a.month);
        ++n;
      }
    // Rec cuts to 50 bytes and then pads, so Int3's three count bytes always lead the heading and
    // 'h' fills the other 47.
    out += Rec(Int3(n), 50, 'h') + recs;  // the heading's unused bytes are kept as they are
  }
  return out;
}

// In every case, month balances become 0, budgets are carried over, and the year-to-date of types
// 1 and 2 becomes 0. Only the year-to-date of types 3 to 6 depends on the month.
TEST(NewYearAccounts, MonthBalancesAndIncomeAndExpenseStartAtZero) {
  const std::vector<Acc> december = {{1, "SA", 3000, 10, 250}, {2, "FO", 900, 80, 75},  {3, "VI", 120, 0, 20},
                                     {4, "MO", 8000, 0, -50},  {5, "CH", 1500, 5, 300}, {6, "HO", 90000, 0, 0}};
  struct Case {
    int month;
    bool balanceSheetKept;  // year-to-date of types 3-6
  } cases[] = {{1, true}, {2, false}, {12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    std::string out = NewYearAccountFile(AccountFile(december), c.month, "DecBUD.DAT");
    std::vector<Acc> expected;
    for (const Acc& a : december)
      expected.push_back({a.type, a.code, a.type >= 3 && c.balanceSheetKept ? a.ytd : 0, a.budget, 0});
    EXPECT_EQ(out, AccountFile(expected));
  }
}

TEST(NewYearAccounts, ADamagedFileIsReportedNotReset) {
  // The heading promises three type-1 accounts, but the file ends after one record and before the
  // other five headings. The test expects an AppError instead of a rewritten file.
  std::string file = Rec(Int3(3), 50) + AccountRec("Salary", "SA", 1, 2, 3);  // announces 3, holds 1
  EXPECT_THROW(NewYearAccountFile(file, 2, "FebBUD.DAT"), AppError);
}

// A 53-byte reminder: a 24-byte name, twelve one-byte month marks, "CH", a 3-byte 15, " 5", an
// 8-byte 42.5 and "EL" (24+12+2+3+2+8+2 = 53).
std::string Reminder(const std::string& name, const std::string& marks) {
  return Text(name, 24) + Text(marks, 12) + "CH" + Int3(15) + " 5" + Real(42.5) + "EL";
}

TEST(NewYearReminders, PaidMonthsAreDueAgainAndNothingElseChanges) {
  // The expected images show that each 'P' becomes 'X' while blanks and existing 'X' marks stay
  // put. For example, " P  XP  PPPP" becomes " X  XX  XXXX".
  std::string file = Rec(Int3(2), 53, 'c') + Reminder("Rent", "PPX X       ") + Reminder("Power", " P  XP  PPPP") +
                     Reminder("Old", "PPPPPPPPPPPP");  // beyond the count: left alone
  std::string expected = Rec(Int3(2), 53, 'c') + Reminder("Rent", "XXX X       ") +
                         Reminder("Power", " X  XX  XXXX") + Reminder("Old", "PPPPPPPPPPPP");
  EXPECT_EQ(NewYearReminderFile(file), expected);
}

TEST(NewYearReminders, AnOlderFileBecomesDueInEveryMonth) {
  // An older layout with 40-byte records: a heading, then a record of a 24-byte name, a 3-byte
  // 215, " 5", an 8-byte 600, "CH" and one blank (24+3+2+8+2+1 = 40). It has no month marks.
  std::string old = Rec(Int3(1), 40) + Text("Rent", 24) + Int3(215) + " 5" + Real(600) + "CH" + " ";
  std::string out = NewYearReminderFile(old);
  // The old file comes back in the current layout: a heading and one reminder, each
  // kReminderRecord bytes long.
  ASSERT_EQ(out.size(), 2 * kReminderRecord);
  // Offset 53 + 24 skips the heading and the name and lands on the twelve month marks.
  EXPECT_EQ(out.substr(53 + 24, 12), "XXXXXXXXXXXX");
}

class CopyTest : public StoreTest {
 protected:
  TempDir target;
  std::vector<std::string> steps;
  // Records every step that CopyDataFiles or StartNewYear hands over and runs it at once, so tests
  // can count the steps.
  StepRunner run = [this](const std::function<void()>& step) {
    steps.push_back("step");
    step();
  };
};

TEST_F(CopyTest, CopiesEveryDatFileWhateverItsCaseAndNothingElse) {
  data.Write("LAST.DAT", "04-15-2026");
  data.Write("JanBUD.DAT", "jan");
  data.Write("notes.dat", "lower");
  data.Write("README.TXT", "not data");
  data.Write("DAT", "no extension");
  std::filesystem::create_directory(data.File("SUB.DAT"));  // a directory is not a file
  // The expected names keep JANBUD.DAT with January's bytes. A source file whose name differs only
  // in letter case overwrites it under the target's spelling.
  target.Write("JANBUD.DAT", "old january");                 // the same file on this target
  target.Write("KEEP.TXT", "kept");
  CopyDataFiles(fs, feedback, data.Path(), target.Path(), run);
  // Copied: LAST.DAT, JanBUD.DAT and notes.dat. Skipped: README.TXT, the extensionless DAT and the
  // SUB.DAT directory. KEEP.TXT in the target is untouched.
  EXPECT_EQ(target.Names(), (std::vector<std::string>{"JANBUD.DAT", "KEEP.TXT", "LAST.DAT", "notes.dat"}));
  EXPECT_EQ(target.Read("JANBUD.DAT"), "jan");
  EXPECT_EQ(target.Read("LAST.DAT"), "04-15-2026");
  EXPECT_EQ(target.Read("notes.dat"), "lower");
  EXPECT_EQ(target.Read("KEEP.TXT"), "kept");
  // The listing and each file are steps of their own, so a retry repeats only one.
  EXPECT_EQ(steps.size(), 4u);
  EXPECT_EQ(feedback.status.back(), "Copying notes.dat . . .");
}

TEST_F(CopyTest, AFailingCopyLeavesTheTargetsFileWholeAndIsReported) {
  data.Write("LAST.DAT", "04-15-2026");
  data.Write("PERSON.DAT", std::string(10000, 'n'));
  target.Write("PERSON.DAT", "the old backup");
  // The failing write puts half its chunk on disk before throwing, which is the short write of a
  // full disk.
  fs.failWriteAt = 3;  // LAST.DAT takes one write, PERSON.DAT's second chunk fails
  // ENOSPC is expected to surface as err::kDiskFull.
  fs.errnoValue = ENOSPC;
  try {
    CopyDataFiles(fs, feedback, data.Path(), target.Path(), RunOnce);
    ADD_FAILURE() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Code(), err::kDiskFull);
  }
  // Even after half of a chunk was written, the target's PERSON.DAT still holds its old bytes.
  EXPECT_EQ(target.Read("PERSON.DAT"), "the old backup");
  EXPECT_EQ(target.Names(), (std::vector<std::string>{"LAST.DAT", "PERSON.DAT"}));  // no temporary file left
}

TEST_F(CopyTest, AMissingTargetIsReported) {
  data.Write("LAST.DAT", "04-15-2026");
  // The target names a directory that was never created.
  ExpectError(err::kPathNotFound, [&] { CopyDataFiles(fs, feedback, data.Path(), target.File("gone"), RunOnce); });
}

TEST(SameDirectory, ComparedAsPathsOfThisSystem) {
  TempDir t;
  std::filesystem::create_directory(t.File("y"));
  std::filesystem::create_directory_symlink(t.File("y"), t.File("link"));
  EXPECT_TRUE(SameDirectory(t.File("y"), t.File("y")));
  EXPECT_TRUE(SameDirectory(t.File("y"), t.Path() + "/./y/"));
  EXPECT_TRUE(SameDirectory(t.File("y"), t.File("link")));
  // The comparison also works for paths that do not exist yet: "y/../new" and "new" name the same
  // place.
  EXPECT_TRUE(SameDirectory(t.File("new"), t.Path() + "/y/../new"));  // neither exists yet
  EXPECT_FALSE(SameDirectory(t.File("y"), t.File("Y")));             // letter case counts here
  EXPECT_FALSE(SameDirectory(t.File("y"), t.File("y/sub")));
}

class NewYearTest : public CopyTest {
 protected:
  void SetUp() override {
    // Month m's file holds SA (type 1) with year-to-date 100·m and CH (type 5) with 10·m, so
    // December has 1200 and 120.
    for (int m = 1; m <= 12; ++m) {
      std::string prefix = MonthFileName(m, "");
      data.Write(prefix + "BUD.DAT", AccountFile({{1, "SA", 100.0 * m, 7, 1}, {5, "CH", 10.0 * m, 3, 2}}));
      // Each month also gets a transaction file holding only a count of 0.
      data.Write(prefix + "DAY.DAT", TrnCount(0));
    }
    data.Write("LAST.DAT", "12-15-2025");
    data.Write("PERSON.DAT", Text("Ann Lee", 24));
    data.Write("REMIND.DAT", Rec(Int3(1), 53) + Reminder("Rent", "PPPPPPPPPPPX"));
  }
};

TEST_F(NewYearTest, TheNewDirectoryStartsFromDecember) {
  // marDAY.DAT is missing from the expected names, so transaction files already in the target do
  // not survive.
  target.Write("marDAY.DAT", "an old transaction file");
  StartNewYear(fs, feedback, data.Path(), target.Path(), "01-01-2026", run);
  std::vector<std::string> expected{"LAST.DAT", "PERSON.DAT", "REMIND.DAT"};
  for (int m = 1; m <= 12; ++m) expected.push_back(MonthFileName(m, "BUD.DAT"));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(target.Names(), expected);  // no transaction files
  EXPECT_EQ(target.Read("LAST.DAT"), "01-01-2026");
  EXPECT_EQ(target.Read("PERSON.DAT"), Text("Ann Lee", 24));
  // Every account file of the new year comes from December. With month 1, CH (type 5) keeps its
  // 120 while SA drops to 0, and both budgets stay.
  EXPECT_EQ(target.Read("JanBUD.DAT"), AccountFile({{1, "SA", 0, 7, 0}, {5, "CH", 120, 3, 0}}));
  // The same December source with month 2, so CH's 120 also drops to 0.
  EXPECT_EQ(target.Read("FebBUD.DAT"), AccountFile({{1, "SA", 0, 7, 0}, {5, "CH", 0, 3, 0}}));
  // December's reminder marks "PPPPPPPPPPPX" are all due again in the new year.
  EXPECT_EQ(target.Read("REMIND.DAT").substr(53 + 24, 12), "XXXXXXXXXXXX");
  // The old year is left as it was.
  EXPECT_EQ(data.Read("DecBUD.DAT"), AccountFile({{1, "SA", 1200, 7, 1}, {5, "CH", 120, 3, 2}}));
  EXPECT_EQ(data.Read("LAST.DAT"), "12-15-2025");
  EXPECT_EQ(data.Read("REMIND.DAT").substr(53 + 24, 12), "PPPPPPPPPPPX");
}

TEST_F(NewYearTest, ATransferThatFailsHalfWayLeavesNoDateInTheTarget) {
  target.Write("LAST.DAT", "12-31-2024");  // what the target held before
  fs.failWriteAt = 5;
  fs.errnoValue = EIO;
  EXPECT_THROW(StartNewYear(fs, feedback, data.Path(), target.Path(), "01-01-2026", RunOnce), AppError);
  // The target's earlier LAST.DAT is not there after the failure either.
  EXPECT_FALSE(target.Exists("LAST.DAT"));
  EXPECT_FALSE(target.Exists("JanDAY.DAT"));
}

TEST_F(NewYearTest, AMissingMonthFileIsReported) {
  std::filesystem::remove(data.File("JunBUD.DAT"));
  ExpectError(err::kFileNotFound,
              [&] { StartNewYear(fs, feedback, data.Path(), target.Path(), "01-01-2026", RunOnce); });
  // The missing June file stops the start of the year before any date reaches the target.
  EXPECT_FALSE(target.Exists("LAST.DAT"));
}

}  // namespace
}  // namespace fin
