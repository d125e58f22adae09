// The statements and budgets as the user reaches them: the Reports and Budgets
// menus, F3 and F1 on the cost budget view, and "Open month..." rebuilding
// the report on screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/session.h"
#include "base/text.h"
#include "model/accounts.h"
#include "store/data_store.h"

namespace fin {
namespace {

struct Opened : Session {
  Opened() {
    dir = MakeDataDirectory("y", "04-01-2026",
                            {{5, "Checking Account", "CH", 500}, {1, "Misc Income", "MI"}, {2, "Misc Expense", "ME"}});
  }
  // The monthly budget of `code` in month m's account file.
  double BudgetInFile(const std::string& code, int month) {
    LedgerState other;
    other.DataPath = dir;
    other.DataOpen = 1;
    other.CurrentMonth = 4;
    other.WorkingMonth = month;
    DataStore ds(other, home.Path(), files, SilentFeedback());
    ds.ReadDataSet(DataSet::Accounts);
    AccountRef ref = FindAccount(other, code);
    return other.Accounts[ref.type][ref.slot].MonthlyBudget;
  }
  std::string AccountFiles() {
    std::string all;
    for (const char* m : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
      std::ifstream in(dir + "/" + m + "BUD.DAT", std::ios::binary);
      all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  }
  std::string dir;
};

TEST(BudgetsThroughMenus, CostBudgetsChosenEditedAndStacked) {
  Opened s;
  // Budgets, Cost budgets, the first account of the pick list (Misc Income).
  s.Run("<F9><Alt-B>b<Enter>");
  EXPECT_NE(s.Row(2).find("Cost Budget               Actual      Budget    Variance"), std::string::npos);
  EXPECT_EQ(s.Row(4).find("║─── Misc Income ───"), 0u) << s.Row(4);
  EXPECT_NE(s.Row(6).find("January       0.00        0.00        0.00 F"), std::string::npos) << s.Row(6);
  EXPECT_NE(s.Row(25).find("Press F1 to change budget entries. . ."), std::string::npos);

  // F1: the budget form; January 250, February not a number: refused by
  // name, then put right (typing replaces it) and recorded.
  s.Continue("<F1>250        abc        <F9><Esc>0<F9>");
  EXPECT_TRUE(s.Saw("F9=RECORD budget amounts."));
  EXPECT_TRUE(s.Saw("February: \"abc\" is not a number."));
  EXPECT_TRUE(s.Saw("│       ─── Misc Income ───")) << "the form's heading is the block's title";
  EXPECT_EQ(s.BudgetInFile("MI", 1), 250);
  EXPECT_EQ(s.BudgetInFile("MI", 2), 0);
  EXPECT_EQ(s.BudgetInFile("ME", 1), 0);
  EXPECT_NE(s.Row(6).find("January       0.00      250.00      250.00 U"), std::string::npos) << s.Row(6);
  EXPECT_NE(s.Row(19).find("Total       0.00      250.00      250.00 U"), std::string::npos) << s.Row(19);

  // Cancelling the form changes no file and no line.
  std::string before = s.AccountFiles();
  std::string row6 = s.Row(6);
  s.Continue("<F1>999        <Esc>");
  EXPECT_EQ(s.AccountFiles(), before);
  EXPECT_EQ(s.Row(6), row6);

  // F3 on the main list stacks the next account's block on top.
  s.Continue("<F3><Down><Enter>");
  EXPECT_EQ(s.app().st.ReportLineCount, 36);
  EXPECT_EQ(s.Row(4).find("║─── Misc Expense ───"), 0u) << s.Row(4);
  EXPECT_EQ(s.app().st.ReportBuffer[19].substr(0, 7), "\xC4\xC4\xC4 Mis");
  EXPECT_EQ(s.app().st.ReportBuffer[19].substr(4, 11), "Misc Income");
  // F5 does nothing on this view.
  s.Continue("<F5>");
  EXPECT_EQ(s.app().st.ReportLineCount, 36);

  // F1 edits the top block's account even after another account's budgets
  // were read in between (as the graph of a selected account does).
  s.Continue("<F1>77         <F9>");
  EXPECT_EQ(s.BudgetInFile("ME", 1), 77);
  s.app().ds.ReadDataSet(DataSet::Budgets, "MIINC");
  s.Continue("<F1><F9>");
  EXPECT_EQ(s.BudgetInFile("ME", 1), 77);
  EXPECT_EQ(s.BudgetInFile("MI", 1), 250);
  EXPECT_NE(s.Row(6).find("January       0.00       77.00       77.00 F"), std::string::npos) << s.Row(6);
}

TEST(BudgetsThroughMenus, AGroupCodeFromThePickListOnlyBeeps) {
  Opened s;
  s.Run("<F9><Alt-R>p");
  s.h.ClearTones();
  s.Continue("<Alt-B>b<Down><Down><Down><Enter>");  // past MI, ME and CH: G0, the group entry
  EXPECT_EQ(s.app().st.ReportKind, kNetWorth);
  bool beeped = false;
  for (const auto& [hz, ticks] : s.h.Tones()) beeped = beeped || hz == 349;
  EXPECT_TRUE(beeped);
}

TEST(BudgetsThroughMenus, StatementsFollowTheMonthOpened) {
  Opened s;
  s.Run("<F9><Alt-R>p");
  EXPECT_EQ(s.app().st.ReportKind, kNetWorth);
  EXPECT_TRUE(s.Saw(Pad("Checking Account", 29) + RightAlign("500.00", 11)));
  s.Continue("<Alt-R>i");
  EXPECT_EQ(s.app().st.ReportKind, kIncomeStatement);
  EXPECT_EQ(s.Row(2), Pad(" Income and Expenses          " + RightAlign("April", 11) + "        Y-T-D", 80));
  EXPECT_NE(s.Row(6).find("Period ending April 15, 2026"), std::string::npos) << s.Row(6);
  s.Continue("<Alt-F>Of");  // February
  EXPECT_EQ(s.app().st.WorkingMonth, 2);
  EXPECT_EQ(s.app().st.ReportKind, kIncomeStatement);
  EXPECT_NE(s.Row(2).find("February"), std::string::npos) << s.Row(2);
  EXPECT_NE(s.Row(6).find("Period ending April 15, 2026"), std::string::npos) << "dated today whatever month is open";

  s.Continue("<Alt-B>p");
  EXPECT_EQ(s.app().st.ReportKind, kProfitBudget);
  EXPECT_EQ(s.Row(2), Pad(" Budgeted Income and Expense  " + RightAlign("February", 11) + "       Budget     Variance", 80));
}

TEST(BudgetsThroughMenus, CashBudgetFromTheOpenMonthAndRebuiltForAnother) {
  Opened s;
  s.Run("<F9><Alt-B>c");  // the shipped settings name CH the main checking account
  EXPECT_EQ(s.app().st.ReportKind, kCashBudget);
  EXPECT_EQ(s.Row(2), Pad(" Cash Budget                  " + RightAlign("April", 12) + RightAlign("May", 12) +
                              RightAlign("June", 12) + RightAlign("July", 12), 80));
  EXPECT_NE(s.Row(8).find("Beginning Cash Available      " + RightAlign("500.00", 11) +
                          "      500.00      500.00      500.00"),
            std::string::npos)
      << s.Row(8);
  s.Continue("<Alt-F>Oo");  // October: three months to December
  EXPECT_EQ(s.app().st.ReportKind, kCashBudget);
  EXPECT_EQ(s.app().st.WorkingMonth, 10);
  EXPECT_EQ(s.Row(2), Pad(" Cash Budget                  " + RightAlign("October", 12) + RightAlign("November", 12) +
                              RightAlign("December", 12), 80));
  s.Continue("<Alt-B>f");
  EXPECT_EQ(s.app().st.ReportKind, kBudgetedCashFlow);
  EXPECT_EQ(s.Row(2), Pad(" Budgeted Cash Flow           " + RightAlign("October", 12) + "      Budget    Variance", 80));
  EXPECT_TRUE(s.Saw("Cash Flows"));
}

}  // namespace
}  // namespace fin
