// The ledger's commands as the user reaches them: through the menus and the
// keys of the main list.

#include <gtest/gtest.h>

#include "base/text.h"
#include "e2e/session.h"
#include "model/accounts.h"

namespace fin {
namespace {

struct Opened : Session {
  Opened() { MakeDataDirectory("y", "04-01-2026"); }
};

TEST(LedgerThroughMenus, EnterEditAndDeleteATransaction) {
  Opened s;
  // Date dialog; Transactions, Checking Account; a payment of 25.00 to Misc Expense.
  s.Run("<F9><Alt-T>c25<Down>Light bulbs<Down>ME<F9><Esc>");
  EXPECT_NE(s.Row(4).find("CH ME"), std::string::npos) << s.Row(4);
  EXPECT_NE(s.Row(4).find("Light bulbs"), std::string::npos);
  EXPECT_NE(s.Row(4).find("25.00"), std::string::npos);

  // F1 shows the bar, F1 again edits the line: the amount becomes 30.
  s.Continue("<F1><F1>30<F9>");
  EXPECT_NE(s.Row(4).find("30.00"), std::string::npos) << s.Row(4);

  // Account balances: the checking account lost the 30.00 of its 500.00.
  s.Continue("<Alt-R>b");
  EXPECT_TRUE(s.Saw("470.00"));

  // Back to the transactions; F1, F5 and F9 delete the line.
  s.Continue("<Alt-R>t<F1><F5><F9>");
  EXPECT_EQ(s.Row(4).find("Light bulbs"), std::string::npos) << s.Screens().substr(s.Screens().size() > 6000 ? s.Screens().size() - 6000 : 0);
  EXPECT_EQ(s.app().st.TransactionCount, 0);
}

TEST(LedgerThroughMenus, NewAccountFromTheFileMenu) {
  Opened s;
  s.Run("<F9><Alt-F>n2Groceries<Down>gr<F9>");
  EXPECT_EQ(FindAccount(s.app().st, "GR").type, kExpense);
}

// Enter before the code is typed: refused with a beep, and the form comes
// back holding the name typed.
TEST(LedgerThroughMenus, ANewAccountRefusedForItsMissingCodeKeepsWhatWasTyped) {
  Opened s;
  s.Run("<F9><Alt-F>n2Groceries<Enter><Down><Down>gr<F9>");
  AccountRef gr = FindAccount(s.app().st, "GR");
  ASSERT_EQ(gr.type, kExpense);
  EXPECT_EQ(Trim(s.app().st.Accounts[gr.type][gr.slot].Name), "Groceries");
}

// Entering transactions or reminders goes back to today's month from a later
// one; the clock line says so at once.
TEST(LedgerThroughMenus, TheImplicitReturnToTodaysMonthIsShownOnTheClockLine) {
  for (const char* command : {"<Alt-T>c", "<Alt-R>r"}) {
    SCOPED_TRACE(command);
    Opened s;
    s.Run(std::string("<F9><Alt-F>oy") + command);
    EXPECT_EQ(s.app().st.WorkingMonth, 4);
    const std::string& shown = s.console.screens.back();
    EXPECT_NE(shown.find("Viewing: April"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Viewing: May"), std::string::npos);
  }
}

}  // namespace
}  // namespace fin
