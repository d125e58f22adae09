// Undo and redo as the user meets them: Ctrl-Z and Ctrl-Y on the main list,
// the File menu's items that name the action, and the history list. Each
// kind of change is undone and redone byte for byte, also by a program
// started again; an undo that can no longer apply changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/text.h"
#include "e2e/session.h"
#include "e2e/user_files.h"
#include "import/import_command.h"
#include "store/undo_history.h"

namespace fin {
namespace {

std::string Ofx(const std::string& transaction) {
  return "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
         "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
         "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20260415<LANGUAGE>ENG"
         "</SONRS></SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
         "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>111000025<ACCTID>987654<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
         "<BANKTRANLIST><DTSTART>20260401<DTEND>20260415\r\n" +
         transaction +
         "\r\n</BANKTRANLIST><LEDGERBAL><BALAMT>1452.50<DTASOF>20260415</LEDGERBAL></STMTRS></STMTTRNRS>"
         "</BANKMSGSRSV1></OFX>\r\n";
}

// Today is April 15th, the year last used on April 1st: a checking account,
// income, three expenses, a car loan; group 1 shares 50.00 as GR 30 and ME 20,
// loan 1 is 10000.00 at 12 % over a year.
struct UndoYear : Session {
  UndoYear() {
    dir = MakeDataDirectory("y", "04-01-2026",
                            {{5, "Checking Account", "CH", 5000},
                             {1, "Misc Income", "MI"},
                             {2, "Misc Expense", "ME"},
                             {2, "Groceries", "GR"},
                             {2, "Loan interest", "LI"},
                             {4, "Car loan", "LO", 10000}});
    LedgerState st;
    st.DataPath = dir;
    st.WorkingMonth = st.CurrentMonth = 4;
    DataStore ds(st, home.Path(), files, SilentFeedback());
    st.Groups[1].GroupName = Pad("Household", 24);
    st.Groups[1].GroupCodes = Pad("GRME", 30);
    st.Groups[1].GroupAmounts[1] = 30;
    st.Groups[1].GroupAmounts[2] = 20;
    ds.StoreDataSet(DataSet::Group);
    Loan& loan = st.Loans[1];
    loan.LoanText = Pad("Car loan", 24) + "LOLI      ";
    loan.LoanAmount = 10000;
    loan.InterestRate = 12;
    loan.Years = 1;
    loan.PaymentsPerYear = 12;
    ds.StoreDataSet(DataSet::Loans);
    data.Write("april.ofx", Ofx("<STMTTRN><TRNTYPE>OTHER<DTPOSTED>20260405<TRNAMT>-42.50<FITID>F1<NAME>GROCERY MART"
                                "</STMTTRN>"));
  }
  std::map<std::string, std::string> Files() const { return UserFiles(dir); }
  std::string dir;
};

const char kBulbs[] = "<Alt-T>c25<Down>Light bulbs<Down>ME<F9><Esc>";

struct Change {
  const char* kind;
  std::string setup;   // keys before the change, after the date
  std::string change;  // the change itself
  std::string named;   // what the Undo item names
  std::string restart = "<F9>";  // the date at a start
};

std::vector<Change> Changes() {
  return {
      {"record", "", kBulbs, "Undo: record Light bulbs 25.00, 04-15"},
      {"edit", kBulbs, "<F1><F1>30<F9>", "Undo: edit Light bulbs 30.00, 04-15"},
      {"delete", kBulbs, "<F1><F5><F9>", "Undo: delete Light bulbs 25.00, 04-15"},
      {"split", "", "<Alt-T>c50<Down>Shop<Down>G1<F9><F9><Esc>", "Undo: split Shop 50.00, 04-15"},
      {"loan payment", "", "<Alt-T>c888.49<Down>Car payment<Down>L1<F9><F9><Esc>",
       "Undo: loan payment Car payment 888.49, 04-15"},
      {"clearing mark", kBulbs, "<Alt-T>rc<F1><Esc>", "Undo: clearing: 1 mark"},
      {"new account", "", "<Alt-F>n2Travel<Down>TR<F9>", "Undo: new account TR Travel"},
      {"budget", "", "<Alt-B>b<Enter><F1>250<F9><Esc>", "Undo: budgets of MI"},
      {"reminder", "", "<Alt-R>rPhone<Down>ME15 7<F9><Esc>", "Undo: new reminder Phone"},
      {"group", "", "<Alt-F>g2<F9>Bills<Down><Down><Down>CH<Down><F9>", "Undo: group set-up"},
      {"import", "", "<Alt-F>i{ofx}<Down>CH<F9><F1><Down>GR<F9><F9>", "Undo: record GROCERY MART 42.50, 04-05"},
      // The carry makes May 1st the date of the last run: a start takes it again.
      {"month carry", "", "<Alt-F>t<F9><F9>", "Undo: carry April balances to May", "0501<F9>"},
  };
}

std::string WithPaths(std::string keys, UndoYear& s) {
  size_t at = keys.find("{ofx}");
  if (at != std::string::npos) keys.replace(at, 5, s.data.File("april.ofx"));
  return keys;
}

// Runs a program of its own on the same directories, as a start after the
// first has ended.
void RunAgain(UndoYear& s, const std::string& keys) {
  App again(s.platform, s.home.Path(), &s.files);
  s.h.Type(keys);
  try {
    again.Run();
  } catch (const ScriptEnded&) {
  }
}

TEST(Undo, EachKindOfChangeIsUndoneAndRedoneByteForByteAlsoAfterARestart) {
  for (const Change& c : Changes()) {
    SCOPED_TRACE(c.kind);
    UndoYear s;
    s.Run("<F9>" + WithPaths(c.setup, s));
    const auto before = s.Files();
    s.Continue(WithPaths(c.change, s));
    const auto after = s.Files();
    ASSERT_NE(DifferingFiles(before, after), "") << "the change changed nothing\n" << s.Screens();

    s.Continue("<Alt-F>");
    EXPECT_TRUE(s.Saw(c.named)) << s.Screens().substr(s.Screens().size() - 2000);
    s.Continue("<Esc><Ctrl-Z>");
    EXPECT_EQ(DifferingFiles(before, s.Files()), "") << "after the undo";
    s.Continue("<Ctrl-Y>");
    EXPECT_EQ(DifferingFiles(after, s.Files()), "") << "after the redo";
    s.Continue("<Alt-F>x");

    RunAgain(s, c.restart + "<Ctrl-Z>");
    EXPECT_EQ(DifferingFiles(before, s.Files()), "") << "after the undo of a program started again";
    RunAgain(s, c.restart + "<Ctrl-Y>");
    EXPECT_EQ(DifferingFiles(after, s.Files()), "") << "after the redo of a program started again";
  }
}

TEST(Undo, TheUndoneDeleteIsBackOnScreenAndTheMenuOffersItsRedo) {
  UndoYear s;
  s.Run(std::string("<F9>") + kBulbs + "<F1><F5><F9><Ctrl-Z>");
  EXPECT_TRUE(s.Saw("Are you sure you want to DELETE the Transaction Light bulbs 25.00, 04-15?"));
  EXPECT_TRUE(s.Saw("Undone: delete Light bulbs 25.00, 04-15"));
  EXPECT_NE(s.Row(4).find("Light bulbs"), std::string::npos) << s.Row(4);
  EXPECT_EQ(s.app().st.TransactionCount, 1);
  // Redo from the File menu, whose items name both actions: the line goes again.
  s.Continue("<Alt-F>r");
  EXPECT_TRUE(s.Saw("Undo: record Light bulbs 25.00, 04-15"));
  EXPECT_TRUE(s.Saw("Redo: delete Light bulbs 25.00, 04-15"));
  EXPECT_EQ(s.Row(4).find("Light bulbs"), std::string::npos) << s.Row(4);
  EXPECT_EQ(s.app().st.TransactionCount, 0);
}

TEST(Undo, NothingToUndoOrRedoSaysSo) {
  UndoYear s;
  s.Run("<F9><Ctrl-Z>");
  EXPECT_TRUE(s.Saw("There is nothing to undo."));
  s.Continue("<Esc><Ctrl-Y>");
  EXPECT_TRUE(s.Saw("There is nothing to redo."));
}

// A new action after an undo: the undone action can no longer be redone.
TEST(Undo, ANewActionAfterAnUndoDropsItsRedo) {
  UndoYear s;
  s.Run(std::string("<F9>") + kBulbs + "<Ctrl-Z>" + "<Alt-T>c7<Down>Stamps<Down>ME<F9><Esc><Ctrl-Y>");
  EXPECT_TRUE(s.Saw("There is nothing to redo."));
  std::vector<UndoEntry> history = s.app().ds.History();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].what, "record Stamps 7.00, 04-15");
}

// The history list, newest first with the time and the files: choosing the
// oldest of three actions undoes all three as one; choosing the newest of
// them again redoes all three.
TEST(Undo, TheHistoryListUndoesBackToAnyPointAndRedoes) {
  UndoYear s;
  s.Run("<F9>");
  const auto start = s.Files();
  s.Continue("<Alt-T>c1<Down>One<Down>ME<F9>2<Down>Two<Down>ME<F9>3<Down>Three<Down>ME<F9><Esc>");
  const auto three = s.Files();
  s.Continue("<Alt-F>h<Down><Down><Enter><F9>");
  // The row under the bar is shown in capitals.
  EXPECT_TRUE(s.SawInOrder({" 04-15 10:00  RECORD THREE 3.00, 04-15", " 04-15 10:00  record Two 2.00, 04-15",
                            " 04-15 10:00  record One 1.00, 04-15              AprBUD.DAT AprDAY.DAT"}))
      << s.Screens().substr(s.Screens().size() - 4000);
  EXPECT_TRUE(s.Saw("Undo 3 actions, back to before \"record One 1.00, 04-15\"?"));
  EXPECT_EQ(DifferingFiles(start, s.Files()), "");
  EXPECT_EQ(s.app().st.TransactionCount, 0);

  s.Continue("<Alt-F>h<Enter><F9>");
  EXPECT_TRUE(s.Saw("(UNDONE) RECORD THREE 3.00, 04-15"));
  EXPECT_TRUE(s.Saw("(undone) record One 1.00, 04-15"));
  EXPECT_TRUE(s.Saw("Redo 3 actions, up to \"record Three 3.00, 04-15\"?"));
  EXPECT_EQ(DifferingFiles(three, s.Files()), "");
  EXPECT_EQ(s.app().st.TransactionCount, 3);
}

// A file changed since the action (here by hand, between two runs): the undo
// says which and changes nothing, the history included.
TEST(Undo, AnUndoThatCanNoLongerApplyChangesNothing) {
  UndoYear s;
  s.Run(std::string("<F9>") + kBulbs + "<Alt-F>x");
  std::string day = s.data.Read("y/AprDAY.DAT");
  day[50 + 12] = 'N';  // the memo's first letter
  s.data.Write("y/AprDAY.DAT", day);
  const auto files = s.Files();
  const std::string history = s.data.Read("y/UNDO.DAT");
  RunAgain(s, "<F9><Ctrl-Z>");
  EXPECT_TRUE(s.Saw("Cannot undo \"record Light bulbs 25.00, 04-15\": AprDAY.DAT has changed since."));
  EXPECT_EQ(DifferingFiles(files, s.Files()), "");
  EXPECT_EQ(s.data.Read("y/UNDO.DAT"), history);
}

// The command-line import is one action of the history too: the program
// takes it back.
TEST(Undo, TheProgramUndoesAnImportFromTheCommandLine) {
  UndoYear s;
  const auto before = s.Files();
  std::ostringstream out, err;
  ASSERT_EQ(RunImport({"--data", s.dir, "--account", "CH", "--skip-unplaced", s.data.File("april.ofx")}, out, err), 0)
      << err.str();
  std::vector<UndoEntry> history = DecodeUndoHistory(s.data.Read("y/UNDO.DAT"));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].what, "import april.ofx into CH");
  s.Run("<F9><Ctrl-Z>");
  EXPECT_TRUE(s.Saw("Undone: import april.ofx into CH"));
  EXPECT_EQ(DifferingFiles(before, s.Files()), "");
}

// A new year starts without the old year's history; the old year keeps it.
TEST(Undo, TheHistoryIsNotCarriedIntoANewYear) {
  Session s(DateTime{2027, 1, 10, 9, 0, 0, 0});
  s.MakeDataDirectory("y", "12-01-2026");
  s.data.Write("y/UNDO.DAT", "history");
  std::filesystem::create_directories(s.data.File("n"));
  s.Run("<F9><F9>" + s.data.File("n") + "<F9><F9>");
  ASSERT_TRUE(s.data.Exists("n/LAST.DAT")) << s.Screens();
  EXPECT_FALSE(s.data.Exists("n/UNDO.DAT"));
  EXPECT_TRUE(s.data.Exists("y/UNDO.DAT"));
}

}  // namespace
}  // namespace fin
