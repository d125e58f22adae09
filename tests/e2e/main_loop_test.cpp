// The main loop end to end: menus and their neighbours, commands without data,
// the Transactions menu, "Open month...", the selection bar and the shell.

#include <csignal>

#include "base/dates.h"
#include "base/text.h"
#include "e2e/session.h"
#include "platform/keys.h"
#include "shell/end_request.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {
namespace {

const char kHelp20Title[] = "Help:No data file";

// Session with an open data directory, past the date dialog.
struct Opened : Session {
  Opened() { MakeDataDirectory("y", "04-01-2026"); }
};

// A producer that fills the list with `count` lines naming the open month.
void PlugProducer(App& app, Command command, ReportKindNumber kind, int count, int* kindSeen = nullptr) {
  app.commands[command].run = [=](App& a, const CommandArgs&) {
    if (kindSeen) *kindSeen = a.st.ReportKind;
    StartReport(a.ui, kind);
    for (int i = 1; i <= count; ++i)
      a.st.ReportBuffer[i] = "Line " + std::to_string(i) + " of " + MonthNames[static_cast<size_t>(a.st.WorkingMonth)];
    a.st.ReportLineCount = count;
    ScrollMainList(a.ui, "");
  };
}

TEST(Menus, LeftAndRightWrapBetweenFileAndHelp) {
  Opened s;
  // File, Left to Help (its index), Right back to File, Left to Help, Left to Options, Esc.
  s.Run("<F9><Alt-F><Left><Right><Left><Left><Esc>");
  const auto& screens = s.console.screens;
  std::vector<std::string> seen;
  for (const std::string& scr : screens) {
    std::string what = scr.find("│ Select data file...") != std::string::npos ? "File"
                       : scr.find("│ Opening balance") != std::string::npos ? "Help"
                       : scr.find("│ Check/Print...") != std::string::npos    ? "Options"
                                                                                 : "";
    if (!what.empty() && (seen.empty() || seen.back() != what)) seen.push_back(what);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"File", "Help", "File", "Help", "Options"})) << s.Screens();
}

TEST(Menus, EveryMenuOpensFromItsKeyAndFromAClickOnItsTitle) {
  Opened s;
  s.app().seams.GraphicsAvailable = [](App&) { return true; };
  s.Run("<F9><Alt-T><Esc><Alt-R><Esc><Alt-B><Esc><Alt-G><Esc><Alt-O><Esc><Mouse-L 1,3><Esc><Mouse-L 1,25><Esc>");
  for (const char* item : {"Reconcile Account...", "Accumulation Schedule", "Budgeted cash flows", "Account Distributions",
                           "Popup calculator (ctrl-p)", "Transfer month/year...", "Account Balances"})
    EXPECT_TRUE(s.Saw(item)) << item;
}

TEST(Menus, WithoutDataOnlyTheCommandsThatNeedNoneRun) {
  Session s;
  s.app().seams.GraphicsAvailable = [](App&) { return false; };
  s.Run("<Esc><Esc>"                       // first-run dialog, then its help page
        "<Alt-R>T<Esc>"                    // Transaction List: help page 20
        "<Alt-R>L"                         // Loan Amortization: runs without data
        "<Alt-T><Esc>"                     // Transactions: help page 20
        "<Alt-B>C<Esc>"                    // Cash budget: help page 20
        "<Alt-G><Esc>"                     // no graphics adapter
        "<Alt-O>N<Esc>"                    // Name and address: help page 20
        "<Alt-F>N<Esc>");                  // New account: help page 20
  EXPECT_GE(s.CountSaw(kHelp20Title), 6) << s.Screens();
  EXPECT_TRUE(s.Saw("F9=COMPUTE amortization schedule."));
  EXPECT_TRUE(s.Saw("Sorry, Graphics not available."));
  EXPECT_FALSE(s.Saw("Transaction List is not available yet."));
}

// A command whose work is not built shows a one-line notice instead of running.
TEST(Menus, ACommandNotBuiltSaysSo) {
  Opened s;
  s.app().commands[Command::TaxEstimator].run = {};
  s.Run("<F9><Alt-R>E");
  EXPECT_TRUE(s.Saw("Tax Estimator is not available yet."));
}

TEST(TransactionsMenu, EntryAccountsWithTheirHotKeys) {
  Session s;
  s.MakeDataDirectory("y", "04-01-2026",
                      {{5, "Checking 2", "C2"}, {5, "Savings", "SA"}, {5, "My Bank", "MB"}, {3, "Visa", "VI"},
                       {1, "Salary", "SL"}, {2, "Food", "FO"}});
  std::vector<std::pair<int, int>> chosen;
  s.app().commands[Command::EnterTransactions].run = [&](App&, const CommandArgs& a) {
    chosen.emplace_back(a.type, a.slot);
  };
  int reconciled = 0;
  s.app().commands[Command::ReconcileAccount].run = [&](App&, const CommandArgs&) { ++reconciled; };
  s.Run("<F9><Alt-T>s<Alt-T>c<Alt-T>v<Alt-T><Down><Down><Down><Down><Enter><Alt-T><Down><Down><Down><Down><Down><Enter><Alt-T>m");
  // Sorted by name: Checking 2, My Bank, Savings; then Visa; then Salary.
  EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{5, 3}, {5, 1}, {3, 1}, {1, 1}}));
  EXPECT_EQ(reconciled, 1);
  EXPECT_TRUE(s.Saw("│ My Bank "));
  // "My Bank" has no hot key: "m" chose nothing and the menu is still open.
  EXPECT_NE(s.console.screens.back().find("│ Reconcile Account..."), std::string::npos);
}

// The column of the top left corner of the menu box on row 2, or 0.
int MenuBoxColumn(const Session& s) {
  for (int c = 1; c <= kScreenCols; ++c)
    if (s.console.Screen().Get(2, c).ch == 0xDA) return c;
  return 0;
}

TEST(MenusUnderTitles, TheReconcileAccountMenuOpensWhereTheTransactionsMenuDoes) {
  Opened transactions;
  transactions.Run("<F9><Alt-T>");
  ASSERT_NE(transactions.console.screens.back().find("│ Reconcile Account..."), std::string::npos);
  Opened reconcile;
  reconcile.Run("<F9><Alt-T>r");
  ASSERT_NE(reconcile.console.screens.back().find("│ CHECKING ACCOUNT"), std::string::npos);
  EXPECT_NE(MenuBoxColumn(transactions), 0);
  EXPECT_EQ(MenuBoxColumn(reconcile), MenuBoxColumn(transactions));
}

TEST(OpenMonth, RebuildsTheReportOnScreenForTheChosenMonth) {
  Opened s;
  int kindSeen = -1;
  PlugProducer(s.app(), Command::NetWorth, kNetWorth, 2, &kindSeen);
  std::vector<int> saved;
  s.Run("<F9><Alt-R>P");
  EXPECT_NE(s.Row(4).find("Line 1 of April"), std::string::npos);
  s.Continue("<Alt-F>O<Down><Down><Enter>");  // April highlighted first; two down is June
  EXPECT_EQ(s.app().st.WorkingMonth, 6);
  EXPECT_EQ(kindSeen, kBanner) << "the producer starts from an empty list";
  EXPECT_NE(s.Row(4).find("Line 1 of June"), std::string::npos);
  EXPECT_NE(s.Row(2).find("Personal Net Worth"), std::string::npos);
  EXPECT_NE(s.Row(24).find("Viewing: June"), std::string::npos);
}

TEST(OpenMonth, HotDigitsChooseTheMonthAndOtherKindsKeepTheirLines) {
  Opened s;
  PlugProducer(s.app(), Command::LoanAmortization, kLoanSchedule, 3);
  s.Run("<F9><Alt-R>L<Alt-F>Ou");  // "u" of June
  EXPECT_EQ(s.app().st.WorkingMonth, 6);
  EXPECT_EQ(s.app().st.ReportKind, kBanner);
  EXPECT_NE(s.Row(4).find("Line 1 of April"), std::string::npos);
}

TEST(SelectionBar, F1SelectsArrowsMoveF1EditsF5Deletes) {
  Opened s;
  PlugProducer(s.app(), Command::TransactionList, kTransactionList, 30);
  std::vector<std::pair<int, int>> edits;  // selected line, delete requested
  s.app().commands[Command::EditTransaction].run = [&](App& a, const CommandArgs&) {
    edits.emplace_back(a.st.ReportTopLine + a.SelectionRow - 4, a.DeleteRequested);
  };
  s.Run("<F9><Alt-R>T<F1><Down><Down>");
  EXPECT_EQ(s.app().SelectionMode, 1);
  EXPECT_EQ(s.app().SelectionRow, 6);
  EXPECT_NE(s.Row(25).find("Press F1 to select and EDIT item or press F5 to DELETE. . ."), std::string::npos);
  Cell bar = s.console.Screen().Get(6, 2);
  Cell plain = s.console.Screen().Get(5, 2);
  EXPECT_EQ(bar.fg, plain.bg);
  EXPECT_EQ(bar.bg, plain.fg);

  s.Continue("<F1><F1><Up><F5><F9><F1><Down><F5><Esc><Esc>");
  EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{3, 0}, {2, 1}}));
  EXPECT_TRUE(s.Saw("Are you sure you want to DELETE this Transaction?"));
  EXPECT_EQ(s.app().SelectionMode, 0);
  EXPECT_EQ(s.app().DeleteRequested, 0);
}

TEST(SelectionBar, ClampedToTheListAndScrollsAtTheBottom) {
  Opened s;
  PlugProducer(s.app(), Command::TransactionList, kTransactionList, 25);
  std::string downs;
  for (int i = 0; i < 30; ++i) downs += "<Down>";
  s.Run("<F9><Alt-R>T<F1><Up>" + downs);
  EXPECT_EQ(s.app().SelectionRow, 22);
  EXPECT_EQ(s.app().st.ReportTopLine + s.app().SelectionRow - 4, 25);
  EXPECT_EQ(s.app().st.ReportTopLine, 7);
}

TEST(SelectionBar, AClickOnARowSelectsItAndASecondClickEdits) {
  Opened s;
  PlugProducer(s.app(), Command::TransactionList, kTransactionList, 5);
  int edited = 0;
  s.app().commands[Command::EditTransaction].run = [&](App& a, const CommandArgs&) {
    edited = a.st.ReportTopLine + a.SelectionRow - 4;
  };
  s.Run("<F9><Alt-R>T<Mouse-L 6,10><Wait 0.1>");
  EXPECT_EQ(s.app().SelectionMode, 1);
  EXPECT_EQ(s.app().SelectionRow, 6);
  s.Continue("<Mouse-L 12,10><Wait 0.1>");
  EXPECT_EQ(edited, 5) << "a row below the list is clamped to its last line";
  EXPECT_EQ(s.app().SelectionMode, 0);
}

TEST(MainLoop, EscEmptiesTheListAndF1OnTheBannerEditsNothing) {
  Opened s;
  PlugProducer(s.app(), Command::TransactionList, kTransactionList, 5);
  s.Run("<F9><Alt-R>T<Esc><F1><F5>");
  EXPECT_EQ(s.app().st.ReportKind, kBanner);
  EXPECT_EQ(s.app().SelectionMode, 0);
  EXPECT_NE(s.Row(2).find("F I N O R A M A"), std::string::npos);
  EXPECT_NE(s.Row(25).find("Hold down the ALT key, then press the first letter of the menu item."), std::string::npos);
}

TEST(DosShell, GivesTheTerminalAwayWithTheNoteAndRedrawsAfter) {
  Opened s;
  std::string noteRow;
  int ran = 0;
  s.app().seams.RunShell = [&](App& a) {
    ++ran;
    noteRow = Cp437ToUtf8(a.ui.Screen().Text(1));
  };
  s.Run("<F9><Alt-F>D");
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(noteRow.substr(0, 34), "Type 'EXIT' to return to FINORAMA.");
  EXPECT_NE(s.Row(1).find("File  Transactions"), std::string::npos);
}

TEST(EndSignal, ChangedDataIsSavedWhenTheSystemAsksTheProgramToEnd) {
  Opened s;
  EndRequestKeyboard keyboard(s.h.platform().keyboard);
  Platform platform{s.console, keyboard, s.h.platform().mouse, s.h.platform().clock, s.h.platform().speaker,
                    s.h.platform().printer};
  App app(platform, s.home.Path());
  app.commands[Command::TransactionList].run = [](App& a, const CommandArgs&) {
    a.st.Accounts[kBankAccount][1].YearToDate = 777;
    a.st.LedgerChanged = true;
    SetEndSignalled(true);
  };
  s.h.Type("<F9><Alt-R>T<Alt-F>");
  EXPECT_EQ(app.Run(), 1);
  SetEndSignalled(false);
  LedgerState check;
  check.DataPath = app.st.DataPath;
  check.WorkingMonth = 4;
  DataStore(check, s.home.Path(), RealFileSystem(), SilentFeedback()).ReadDataSet(DataSet::Accounts);
  EXPECT_EQ(check.Accounts[kBankAccount][1].YearToDate, 777);
}

// SIGINT and SIGQUIT sent from outside end the program as SIGTERM does: the
// flag is set, so the data is saved and the terminal given back.
TEST(EndSignal, InterruptAndQuitAskTheProgramToEndAsTermDoes) {
  const int handled[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
  struct sigaction old[4];
  for (int i = 0; i < 4; ++i) sigaction(handled[i], nullptr, &old[i]);
  CatchEndSignals();
  for (int sig : {SIGINT, SIGQUIT}) {
    SCOPED_TRACE(sig);
    SetEndSignalled(false);
    raise(sig);
    EXPECT_TRUE(EndSignalled());
  }
  SetEndSignalled(false);
  for (int i = 0; i < 4; ++i) sigaction(handled[i], &old[i], nullptr);
}

// F1 on a main window with nothing in it says so, with a beep.
TEST(MainLoop, F1WithNothingToEditSaysSo) {
  Session s;
  s.MakeDataDirectory("y", "04-01-2026");
  s.Run("<F9><F1>");
  EXPECT_TRUE(s.Saw("There are no items to edit or delete."));
  EXPECT_EQ(s.app().SelectionMode, 0);
}

// Blank code rows of a new group are left as they are: no look-up, no pause.
TEST(SetupGroup, BlankCodeRowsAreNotLookedUp) {
  Session s;
  s.MakeDataDirectory("y", "04-01-2026");
  s.Run("<F9><Alt-F>g1<F9>Bills<Down><Down><Down>CH<Down><F9>");
  EXPECT_TRUE(s.Saw("Transaction Group 1"));
  EXPECT_FALSE(s.Saw("does not exist"));
  EXPECT_EQ(s.app().st.Groups[1].GroupName, Pad("Bills", 24));
  EXPECT_EQ(s.app().st.Groups[1].GroupCodes, Pad("CH", 30));
}

}  // namespace
}  // namespace fin
