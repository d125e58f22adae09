// Start-up end to end: the first run, the greeting and the date dialog.

#include <cstdlib>
#include <filesystem>

#include "e2e/session.h"
#include "store/directory_lock.h"

namespace fin {
namespace {

TEST(FirstRun, CreatesADataDirectoryWithParentsAndGreetsTheOwner) {
  Session s;
  std::string dir = s.data.File("years/2026");
  int status = s.Run("<F9>" + dir + "<F9>" +   // first-run dialog, then the path
                     "<F9>" +                   // create the missing directory
                     "1234.56<F9>" +            // opening balance, today's date
                     "<Esc>" +                  // "successfully created"
                     "Ann Lee<F9>" +            // name and address
                     "<F9>" +                   // the greeting's date dialog
                     "<Alt-F>x");               // exit
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(s.SawInOrder({"A data file was not found.  If you wish to create a data",
                            "Do you wish to create the directory '" + dir + "' ?",
                            "Your Data file has been successfully created!", " Good Morning Ann Lee",
                            " Checking Account Balance : 1234.56", "Last check you've written : 0000",
                            " Last use 04-15-2026.", "Goodbye . . ."}));

  EXPECT_EQ(s.data.Read("years/2026/LAST.DAT"), "04-15-2026");
  EXPECT_EQ(s.home.Read("DFILE.DAT"), "\"" + dir + "\"\r\n\"\"\r\n");
  EXPECT_EQ(s.data.Read("years/2026/PERSON.DAT").substr(0, 24), "Ann Lee                 ");
  for (const char* m : {"Jan", "Apr", "Dec"}) EXPECT_TRUE(s.data.Exists(std::string("years/2026/") + m + "BUD.DAT"));

  // Run again: the greeting shows the last use.
  Session again(DateTime{2026, 4, 20, 14, 0, 0, 0});
  again.home.Write("DFILE.DAT", s.home.Read("DFILE.DAT"));
  again.Run("<F9><Alt-F>x");
  EXPECT_TRUE(again.Saw(" Good Afternoon Ann Lee"));
  EXPECT_TRUE(again.Saw(" Last use 04-15-2026."));
  EXPECT_TRUE(again.Saw(" Checking Account Balance : 1234.56"));
  EXPECT_EQ(s.data.Read("years/2026/LAST.DAT"), "04-20-2026");
}

// A balance dated March 1 in a file made on April 15: the first start offers
// April 15, so April's statement lines are not after "today's month".
TEST(FirstRun, ANewDataFileFirstOffersTheComputersDate) {
  Session s;
  std::string dir = s.data.File("y");
  s.Run("<F9>" + dir + "<F9>" + "<F9>" + "1234.56<Down>0301<F9>" + "<Esc>" + "Ann Lee<F9>" + "<F9>" + "<F9>");
  EXPECT_TRUE(s.Saw(" Last use 03-01-2026.")) << s.Screens().substr(s.Screens().size() - 2200);
  EXPECT_EQ(s.app().st.TodayDate, "04-15-2026");
  EXPECT_TRUE(s.Saw("Do you wish to carry March balances over to April?"));
  EXPECT_EQ(s.app().st.CurrentMonth, 4);
}

TEST(FirstRun, ARelativePathIsInTheUsersHomeAndShownInFull) {
  TempDir user;
  std::string kept = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", user.Path().c_str(), 1);
  Session s;
  int status = s.Run("<F9>mydata<F9>" "<F9>" "1234.56<F9>" "<Esc>" "Ann Lee<F9>" "<F9>" "<Alt-F>x");
  ::setenv("HOME", kept.c_str(), 1);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(s.Saw("Do you wish to create the directory '" + user.File("mydata") + "' ?"));
  EXPECT_EQ(user.Read("mydata/LAST.DAT"), "04-15-2026");
  EXPECT_FALSE(s.home.Exists("mydata"));
  EXPECT_FALSE(std::filesystem::exists("mydata"));
}

TEST(FirstRun, DecliningToCreateTheDirectoryStopsAndCreatesNothing) {
  Session s;
  std::string dir = s.data.File("nowhere");
  s.Run("<F9>" + dir + "<F9><Esc>");
  EXPECT_FALSE(std::filesystem::exists(dir));
  EXPECT_EQ(s.app().st.DataOpen, 0);
  EXPECT_EQ(s.app().st.DataPath, "");
  // Back in the main loop without data.
  EXPECT_NE(s.Row(25).find("Hold down the ALT key"), std::string::npos);
}

TEST(FirstRun, AnEmptyPathNamesNoDirectory) {
  Session s;
  s.Run("<F9><F9>");
  EXPECT_FALSE(s.Saw("Do you wish to create the directory"));
  EXPECT_EQ(s.app().st.DataOpen, 0);
  EXPECT_EQ(s.home.Read("DFILE.DAT"), "\"\"\r\n\"\"\r\n");
}

// The data-file list cannot hold a quotation mark: such a path is refused in
// the form, before any directory is made.
TEST(FirstRun, APathWithAQuotationMarkIsRefusedBeforeAnythingIsMade) {
  Session s;
  std::string list = s.home.Read("DFILE.DAT");
  std::string dir = s.data.File("a\"b");
  s.Run("<F9>" + dir + "<F9><Esc><Esc>");
  EXPECT_TRUE(s.Saw("A data file path cannot hold a quotation mark (\")."));
  EXPECT_FALSE(s.Saw("Do you wish to create the directory"));
  EXPECT_FALSE(std::filesystem::exists(dir));
  EXPECT_EQ(s.home.Read("DFILE.DAT"), list);
  EXPECT_EQ(s.app().st.DataOpen, 0);
}

// The select form's long label stands above the path field, inside the screen;
// the path typed there opens that data directory.
TEST(SelectDataFile, TheWindowStaysOnTheScreenAndOpensThePathTyped) {
  Session s;
  std::string other = s.MakeDataDirectory("two", "04-01-2026");
  s.MakeDataDirectory("one", "04-01-2026");  // the one named in the list
  s.Run("<F9><Alt-F>s" + other + "<F9><F9>");
  EXPECT_TRUE(s.Saw("│Enter an Existing data file path name :"));
  EXPECT_TRUE(s.Saw("│" + other));
  EXPECT_EQ(s.app().st.DataPath, other);
}

// Creating a data file where an ordinary file stands says so.
TEST(FirstRun, APathThatIsAnOrdinaryFileIsNamed) {
  Session s;
  s.data.Write("taken", "a file");
  s.Run("<F9>" + s.data.File("taken") + "<F9><Esc>");
  EXPECT_TRUE(s.Saw("'" + s.data.File("taken") + "' is a file, not a directory."));
  EXPECT_EQ(s.data.Read("taken"), "a file");
  EXPECT_EQ(s.app().st.DataOpen, 0);
}

TEST(FirstRun, F5ShowsTheOverviewThenTheDialogAgain) {
  Session s;
  s.Run("<F5><Esc>");
  EXPECT_TRUE(s.Saw("Help:Overview of FINORAMA"));
  EXPECT_EQ(s.CountSaw("A data file was not found."), s.CountSaw("A data file was not found."));
  EXPECT_NE(s.console.screens.back().find("A data file was not found."), std::string::npos);
}

TEST(Greeting, ByTheHourOfTheClock) {
  struct Case {
    int hour, minute;
    const char* greeting;
  } cases[] = {{0, 0, " Good Morning "}, {11, 59, " Good Morning "}, {12, 0, " Good Afternoon "},
               {17, 59, " Good Afternoon "}, {18, 0, " Good Evening "}, {23, 59, " Good Evening "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour * 100 + c.minute);
    Session s(DateTime{2026, 4, 15, c.hour, c.minute, 0, 0});
    s.MakeDataDirectory("y", "04-01-2026");
    s.Run("");
    EXPECT_TRUE(s.Saw(std::string("│") + c.greeting));
  }
}

TEST(Greeting, WithoutTheMainCheckingAccountTheBalanceRowsAreEmpty) {
  Session s;
  s.MakeDataDirectory("y", "04-01-2026", {{5, "Savings", "SA", 10}, {1, "Misc Income", "MI"}});
  s.Run("");
  EXPECT_FALSE(s.Saw("Checking Account Balance"));
  EXPECT_FALSE(s.Saw("Last check you've written"));
  EXPECT_TRUE(s.Saw("There are no bills which need to be paid."));
}

struct DateCase {
  const char* last;
  const char* typed;  // keys typed into the date dialog after the first
  const char* stored; // LAST.DAT afterwards
  const char* refusal;
};

TEST(DateDialog, TheDateRule) {
  const DateCase cases[] = {
      // The same month as the last run: accepted, days are not compared.
      {"03-20-2026", "0301<F9>", "03-01-2026", nullptr},
      // An earlier month: refused naming the last run's month, then Esc takes the
      // system date, and March's balances are carried over to April.
      {"03-20-2026", "0228<F9><Esc><Esc><F9>", "04-15-2026", "You cannot enter a date which is earlier than March."},
      // An earlier year.
      {"03-20-2026", "<Down><Down>2025<F9><Esc><Esc><F9>", "04-15-2026",
       "You cannot enter a date which is earlier than March."},
      // Esc takes the system date even when other values were typed.
      {"03-20-2026", "0507<Esc><F9>", "04-15-2026", nullptr},
      // An impossible day: refused by the date check, then the form again.
      {"03-20-2026", "0431<F9><Esc><F9><F9>", "04-15-2026", "An invalid date was entered."},
      // The system clock in a month before the last run's: Esc does not end the dialog.
      {"05-10-2026", "<Esc><Esc>0511<F9>", "05-11-2026", "You cannot enter a date which is earlier than May."},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(std::string(c.last) + " " + c.typed);
    Session s;
    s.MakeDataDirectory("y", c.last);
    s.Run(c.typed);
    EXPECT_EQ(s.data.Read("y/LAST.DAT"), c.stored);
    if (c.refusal) EXPECT_TRUE(s.Saw(c.refusal)) << s.Screens();
    else EXPECT_FALSE(s.Saw("You cannot enter a date"));
    EXPECT_EQ(s.app().st.TodayDate, c.stored);
    EXPECT_EQ(s.app().st.CurrentMonth, SplitDate(c.stored).month);
  }
}

TEST(DateDialog, TheWorkingMonthIsTheLastRunsUntilTheDateMovesOn) {
  Session s;
  s.MakeDataDirectory("y", "02-10-2026");
  int monthAtGreeting = 0;
  s.app().seams.CountBillsDue = [&](App& app) {
    monthAtGreeting = app.st.WorkingMonth;
    return 3;
  };
  s.Run("<F9><F9><F9>");  // the date, then February to March and March to April
  EXPECT_EQ(monthAtGreeting, 2);
  EXPECT_TRUE(s.Saw("You have 3 bills that need to be paid."));
  EXPECT_EQ(s.app().st.WorkingMonth, 4);
  EXPECT_NE(s.Row(24).find("Viewing: April"), std::string::npos);
}

TEST(DataDirectoryLock, ASecondCopyIsToldTheDirectoryIsInUseAndOpensNothing) {
  Session s;
  std::string dir = s.MakeDataDirectory("y", "04-01-2026");
  DirectoryLock other;
  ASSERT_TRUE(other.Acquire(dir));
  s.Run("<Esc>");
  EXPECT_TRUE(s.SawInOrder({"This data file is in use by another copy of FINORAMA.", "A data file was not found."}));
  EXPECT_EQ(s.app().st.DataOpen, 0);
  EXPECT_EQ(s.data.Read("y/LAST.DAT"), "04-01-2026");
}

TEST(DataDirectoryLock, TheDirectoryIsLockedWhileOpen) {
  Session s;
  std::string dir = s.MakeDataDirectory("y", "04-01-2026");
  s.Run("<F9>");
  ASSERT_EQ(s.app().st.DataOpen, 1);
  DirectoryLock other;
  EXPECT_FALSE(other.Acquire(dir));
}

}  // namespace
}  // namespace fin
