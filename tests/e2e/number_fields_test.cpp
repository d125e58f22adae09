// Numbers typed into the dialogs' number fields are recorded as the user meant
// them: typing replaces the old value, thousands commas are read, and a field
// that holds no number is refused with its name instead of being read as its
// leading digits.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/money.h"
#include "base/text.h"
#include "e2e/session.h"
#include "ledger/transaction_text.h"
#include "model/accounts.h"
#include "store/data_store.h"

namespace fin {
namespace {

struct Opened : Session {
  Opened() {
    dir = MakeDataDirectory("y", "04-01-2026",
                            {{5, "Checking Account", "CH", 5000},
                             {1, "Misc Income", "MI"},
                             {2, "Misc Expense", "ME"},
                             {4, "Car Loan", "CL"},
                             {2, "Interest", "IN"}});
  }
  // The data directory as its files hold it, read by a state of its own; the
  // account figures of month m.
  LedgerState Files(int month = 4) {
    LedgerState other;
    other.DataPath = dir;
    other.DataOpen = 1;
    other.CurrentMonth = 4;
    other.WorkingMonth = month;
    DataStore ds(other, home.Path(), files, SilentFeedback());
    for (DataSet set : {DataSet::Accounts, DataSet::Trn, DataSet::Loans, DataSet::Remind}) ds.ReadDataSet(set);
    return other;
  }
  std::string dir;
};

double FirstAmount(const LedgerState& st) {
  return st.TransactionCount >= 1 ? ReadTransactionFields(st.Transactions[1]).amount : -1;
}
double MonthlyBudget(const LedgerState& st, const std::string& code) {
  const Account* account = AccountByCode(st, code);
  return account ? account->MonthlyBudget : -1;
}

// Typed into a field showing an old value, the number replaces it; the figure
// is read back from the files after the program has ended.
TEST(NumberFields, TypedNumbersAreRecordedAsTyped) {
  struct Case {
    const char* what;
    const char* script;
    std::function<double(Opened&)> recorded;
    double expected;
  } cases[] = {
      {"edit transaction amount 1200.00 typed 950",
       "<F9><Alt-T>c1200<Down>Rent<Down>ME<F9><Esc><F1><F1>950<F9>",
       [](Opened& s) { return FirstAmount(s.Files()); }, 950},
      {"edit transaction amount 45.67 typed 50",
       "<F9><Alt-T>c45.67<Down>Lunch<Down>ME<F9><Esc><F1><F1>50<F9>",
       [](Opened& s) { return FirstAmount(s.Files()); }, 50},
      {"new transaction amount 1,234.56",
       "<F9><Alt-T>c1,234.56<Down>Rent<Down>ME<F9><Esc>",
       [](Opened& s) { return FirstAmount(s.Files()); }, 1234.56},
      {"loan set-up payment 0.00 typed 300",
       "<F9><Alt-F>l1<F9>Car<Down>CLIN<Down><Down><Down><Down>300<Down>123<Down>6<F9>",
       [](Opened& s) { return s.Files().Loans[1].PaymentAmount; }, 300},
      {"loan set-up years \" 0\" typed 3",
       "<F9><Alt-F>l1<F9>Car<Down>CLIN<Down><Down><Down><Down>300<Down>123<Down>6<F9>",
       [](Opened& s) { return s.Files().Loans[1].Years; }, 3},
      {"loan set-up rate \"     0\" typed 6",
       "<F9><Alt-F>l1<F9>Car<Down>CLIN<Down><Down><Down><Down>300<Down>123<Down>6<F9>",
       [](Opened& s) { return s.Files().Loans[1].InterestRate; }, 6},
      {"reminder amount 0.00 typed 40",
       "<F9><Alt-R>rPhone<Down>ME15 7<F9><Esc><F1><F1><Down><Down><Down><Down>40<F9>",
       [](Opened& s) {
         LedgerState st = s.Files();
         return st.ReminderCount == 1 ? ParseNumber(Columns(st.Reminders[1], 57, 11)) : -1;
       },
       40},
      {"budget 40.00 typed 1000",
       "<F9><Alt-B>b<Enter><F1><Del><Del><Del><Del>40<F9><F1>1000<F9>",
       [](Opened& s) { return MonthlyBudget(s.Files(1), "MI"); }, 1000},
  };
  for (const Case& c : cases) {
    Opened s;
    s.Run(std::string(c.script) + "<Alt-F>x");
    EXPECT_DOUBLE_EQ(c.recorded(s), c.expected) << c.what;
  }
}

// A number field holding something that is no number is refused by name, and
// the form stays with what was typed until it is put right.
TEST(NumberFields, MalformedNumberIsRefusedNamingTheField) {
  Opened s;
  // F9 with "12a": refused; Esc dismisses the alert, "12" replaces the amount.
  s.Run("<F9><Alt-T>c12a<Down>Rent<Down>ME<F9><Esc>12<F9><Esc><Alt-F>x");
  const std::vector<std::string>& screens = s.console.screens;
  const std::string message = "Amount: \"12a\" is not a number.";
  auto alert = std::find_if(screens.begin(), screens.end(),
                            [&](const std::string& sc) { return sc.find(message) != std::string::npos; });
  ASSERT_NE(alert, screens.end()) << s.Screens();
  // Dismissed: the form is back with what was typed, its hint on the status line.
  auto back = std::find_if(alert, screens.end(),
                           [&](const std::string& sc) { return sc.find(message) == std::string::npos; });
  ASSERT_NE(back, screens.end());
  EXPECT_NE(back->find("Amount :12a"), std::string::npos) << *back;
  EXPECT_NE(back->find("Rent"), std::string::npos) << *back;
  EXPECT_NE(back->find("F9=RECORD"), std::string::npos) << *back;
  LedgerState files = s.Files();
  ASSERT_EQ(files.TransactionCount, 1);
  EXPECT_DOUBLE_EQ(FirstAmount(files), 12);
  EXPECT_EQ(Trim(ReadTransactionFields(files.Transactions[1]).memo), "Rent");
}

// Backspace takes out the character before the cursor: "1234" and two
// Backspaces are 12.
TEST(NumberFields, BackspaceDeletes) {
  Opened s;
  s.Run("<F9><Alt-T>c1234<Backspace><Backspace><Down>Rent<Down>ME<F9><Esc><Alt-F>x");
  EXPECT_DOUBLE_EQ(FirstAmount(s.Files()), 12);
}

}  // namespace
}  // namespace fin
