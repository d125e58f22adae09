#include "ledger/transaction_entry.h"

#include <cstring>

#include "ledger/record_transaction.h"
#include "ledger_fixture.h"
#include "model/reminder_line.h"
#include "platform/keys.h"
#include "ui/report_heading.h"

namespace fin {
namespace {

// Today is May 5th; the checking account is the main checking account.
class TransactionTest : public LedgerTest {
 protected:
  TransactionTest() : LedgerTest(5, 5) {
    Add(kIncome, "Salary", "SA");
    Add(kIncome, "Interest", "II");
    Add(kExpense, "Groceries", "GR", 0, 100);
    Add(kCreditCard, "Visa", "VI");
    Add(kBankAccount, "Checking", "CH", 1000);
    st.settings.MainCheckingCode = "CH";
    st.LastCheckNumber = 123;
  }
  void Enter(const std::string& code, const std::string& script) {
    Type(script);
    AccountRef ref = FindAccount(st, code);
    EnterTransactions(ui, ds, ref.type, ref.slot);
    EXPECT_TRUE(h.ScriptDone());
  }
  int Count(int hz) {
    int n = 0;
    for (auto [tone, ticks] : h.Tones()) n += tone == hz;
    return n;
  }
};

TEST_F(TransactionTest, ThePaymentOfTheWorkedExampleByteForByte) {
  Enter("CH", "25.00<Down>Weekly groceries<Down>GR<Ctrl-P><F9><Esc>");
  ASSERT_EQ(st.TransactionCount, 1);
  const std::string expected = "    05 CH GR 0124 Weekly groceries        " "      25.00" + Rep(' ', 25) + "37 1 0";
  ASSERT_EQ(expected.size(), 84u);
  EXPECT_EQ(st.Transactions[1], expected);
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 975);
  EXPECT_DOUBLE_EQ(Acc("GR").YearToDate, 25);
  EXPECT_DOUBLE_EQ(Acc("GR").MonthBalance, 25);
  EXPECT_EQ(st.LastCheckNumber, 124);
  EXPECT_TRUE(st.LedgerChanged);

  // The form as shown: title, the default check number and day, the hint.
  const std::string& form = tools.snapshots.at(0);
  EXPECT_NE(form.find(" Source :Checking                    1000.00"), std::string::npos);
  EXPECT_NE(form.find("Check # :0124"), std::string::npos);
  EXPECT_NE(form.find("Date :05"), std::string::npos);
  EXPECT_NE(form.find("F1=Source/Paid To  F3=ACCOUNTS  F4=MEMORIZE  F5=INSERT  F6=UNPAID  F9=RECORD"), std::string::npos);

  // The list on screen, and the record in May's file once saved.
  EXPECT_EQ(st.ReportKind, kTransactionList);
  EXPECT_EQ(h.RowBytes(2).substr(1, 77), ReportHeading(kTransactionList, 5));
  EXPECT_EQ(h.RowBytes(4).substr(1, 78), expected.substr(0, 78));
  ds.SaveChangedData();
  std::string record = dir.Read("MayDAY.DAT").substr(50, 50);
  EXPECT_EQ(record.substr(0, 42), "  05CHGR0124Weekly groceries        37 1 0");
  double amount = 0;
  std::memcpy(&amount, record.data() + 42, 8);
  EXPECT_DOUBLE_EQ(amount, 25);
}

struct DirectionCase {
  const char* entry;
  const char* script;
  const char* fromTo;  // columns 8-12
  int column;
  const char* hidden;  // columns 79-84
};

TEST_F(TransactionTest, DirectionAndColumnRules) {
  const DirectionCase cases[] = {
      // F1 and an Income counterpart: money comes in, Income column.
      {"CH", "<F1>100<Down>Paycheck<Down>SA<F9><Esc>", "SA CH", 55, "49 0 0"},
      // The Income rule wins over the title left at " Source :".
      {"CH", "100<Down>Paycheck<Down>SA<F9><Esc>", "SA CH", 55, "49 0 0"},
      // An Income entry account always pays out; its bank flag is 1.
      {"SA", "<F1>100<Down>Paycheck<Down>CH<F9><Esc>", "SA CH", 55, "49 1 1"},
      // A refund from an Expense account goes into the Transfer column.
      {"CH", "<F1>100<Down>Returned goods<Down>GR<F9><Esc>", "GR CH", 67, "61 0 0"},
      // A purchase on a card: Expense column, bank flag 1.
      {"VI", "100<Down>Market<Down>GR<F9><Esc>", "VI GR", 43, "37 1 1"},
      // Paying the card from the bank: Transfer column.
      {"CH", "100<Down>Card payment<Down>VI<F9><Esc>", "CH VI", 67, "61 1 0"},
  };
  for (const DirectionCase& c : cases) {
    st.TransactionCount = 0;
    Enter(c.entry, c.script);
    ASSERT_EQ(st.TransactionCount, 1) << c.script;
    const std::string& t = st.Transactions[1];
    EXPECT_EQ(Columns(t, 8, 5), c.fromTo) << c.script;
    EXPECT_EQ(Columns(t, static_cast<size_t>(c.column), 11), "     100.00") << c.script;
    EXPECT_EQ(Columns(t, 79, 6), c.hidden) << c.script;
  }
  // Posting: two paychecks into the bank and one paid out of Salary; a refund;
  // a card payment; the card's purchase.
  EXPECT_DOUBLE_EQ(Acc("SA").YearToDate, 300);
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 1000 + 300 + 100 - 100);
  EXPECT_DOUBLE_EQ(Acc("GR").YearToDate, -100 + 100);
  EXPECT_DOUBLE_EQ(Acc("VI").YearToDate, -100 + 100);
}

TEST_F(TransactionTest, ChecksInOrderEachWithItsMessage) {
  struct Case {
    const char* entry;
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"CH", "5<Down>x<Down>CH<F9><Esc><Esc>", "Can't do that.  You're using the same code twice."},
      {"CH", "<Down>x<Down>CH<Down><Down>32<F9><Esc><Esc>", "Can't do that.  You're using the same code twice."},
      {"CH", "5<Down>x<Down>GR<Down>32<F9><Esc><Esc>", "An invalid date was entered."},
      {"CH", "5<Down>x<F9><Esc><Esc>", "Try entering the account code?"},
      {"CH", "<Down>x<Down>GR<F9><Esc><Esc>", "No sense entering that amount!"},
      {"CH", "99999999<Down>x<Down>GR<F9><Esc><Esc>", "The largest amount is 9999999.99."},
      {"SA", "5<Down>x<Down>II<F9><Esc><Esc>", "This is an illegal transaction."},
  };
  for (const Case& c : cases) {
    ui.alerts.clear();
    Enter(c.entry, c.script);
    EXPECT_EQ(ui.alerts, std::vector<std::string>{c.message}) << c.script;
    EXPECT_EQ(st.TransactionCount, 0) << c.script;
  }
}

TEST_F(TransactionTest, AnUndefinedGroupCodeCannotBeLeftInTheCodeRow) {
  st.Groups[3].GroupName = Pad("House bills", 24);
  Enter("CH", "50<Down>Bills<Down>G4<F9><Esc><Esc>");
  // The code was refused and blanked as the cursor left it; recording then asks for a code.
  EXPECT_EQ(ui.alerts, std::vector<std::string>{"Try entering the account code?"});
  EXPECT_EQ(st.TransactionCount, 0);
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 1000);
}

TEST_F(TransactionTest, SameDayTransactionsKeepTheOrderEntered) {
  for (auto [day, memo] : {std::pair{"10", "Tenth"}, {"03", "Third A"}, {"03", "Third B"}}) {
    TransactionInput t;
    t.amount = 1;
    t.memo = memo;
    t.counterpart = "GR";
    t.entry = "CH";
    t.check = "    ";
    t.day = day;
    ASSERT_TRUE(RecordTransaction(st, ds, h.platform().speaker, t, false, t.memo));
  }
  EXPECT_EQ(Trim(Columns(st.Transactions[1], 19, 24)), "Third A");
  EXPECT_EQ(Trim(Columns(st.Transactions[2], 19, 24)), "Third B");
  EXPECT_EQ(Trim(Columns(st.Transactions[3], 19, 24)), "Tenth");
}

TEST_F(TransactionTest, TheThreeHundredSixtiethIsAcceptedThenEntryStops) {
  for (int i = 1; i <= 359; ++i) st.Transactions[i] = Text("01", "CH", "GR", "Old", 1, 37, 1, 0);
  st.TransactionCount = 359;
  Enter("CH", "5<Down>Last one<Down>GR<F9><Esc>");
  EXPECT_EQ(st.TransactionCount, 360);
  EXPECT_EQ(ui.alerts, std::vector<std::string>{"Maximum number of transactions is 360 per month."});
  // Modifying still works in a full month.
  ui.alerts.clear();
  Type("7<F9>");
  EditTransaction(ui, ds, 360);
  EXPECT_EQ(st.TransactionCount, 360);
  EXPECT_EQ(Columns(st.Transactions[360], 43, 11), "       7.00");
  EXPECT_TRUE(ui.alerts.empty());
}

// A check typed below the last one leaves the next number above the highest in use.
TEST_F(TransactionTest, TheNextCheckNumberIsAboveTheHighestInUse) {
  Enter("CH", "25.00<Down>Groceries<Down>GR0100<F9><Ctrl-P><Esc>");
  ASSERT_EQ(st.TransactionCount, 1);
  EXPECT_EQ(Columns(st.Transactions[1], 14, 4), "0100");
  EXPECT_EQ(st.LastCheckNumber, 123);
  ASSERT_GE(tools.snapshots.size(), 1u);
  EXPECT_NE(tools.snapshots.at(0).find("Check # :0124"), std::string::npos);
}

TEST_F(TransactionTest, ModifyingTheAmountReversesAndReposts) {
  Enter("CH", "25.00<Down>Groceries<Down>GR<F9><Esc>");
  st.LastCheckNumber = 200;
  Type("40.00<Ctrl-P><F9>");
  EditTransaction(ui, ds, 1);
  EXPECT_EQ(st.TransactionCount, 1);
  EXPECT_EQ(Columns(st.Transactions[1], 14, 4), "0124");
  EXPECT_EQ(Columns(st.Transactions[1], 43, 11), "      40.00");
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 960);
  EXPECT_DOUBLE_EQ(Acc("GR").YearToDate, 40);
  EXPECT_DOUBLE_EQ(Acc("GR").MonthBalance, 40);
  EXPECT_EQ(st.LastCheckNumber, 200);
  EXPECT_NE(tools.snapshots.at(0).find("F1=Source/Paid To   F3=ACCOUNTS.  F9=RECORD Modify  Press ESC to cancel."),
            std::string::npos);

  // Deleting takes the posting back.
  DeleteTransaction(ui, ds, 1);
  EXPECT_EQ(st.TransactionCount, 0);
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 1000);
  EXPECT_DOUBLE_EQ(Acc("GR").MonthBalance, 0);
  EXPECT_EQ(st.ReportLineCount, 0);
}

TEST_F(TransactionTest, EditingAnIncomeTransactionShowsTheSourceTitle) {
  Enter("CH", "100<Down>Paycheck<Down>SA<F9><Esc>");
  Type("<Ctrl-P><Esc>");
  EditTransaction(ui, ds, 1);
  EXPECT_NE(tools.snapshots.back().find("Paid To :Checking"), std::string::npos);
  EXPECT_NE(tools.snapshots.back().find(" Source :SA"), std::string::npos);
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 1100);  // Esc changed nothing
}

TEST_F(TransactionTest, OverBudgetSoundsThreeTones) {
  Enter("CH", "60<Down>Market<Down>GR<F9>50<Down>Market<Down>GR<F9><Esc>");
  EXPECT_EQ(Count(1200), 1);
  EXPECT_EQ(Count(900), 1);
  EXPECT_EQ(Count(100), 1);
  // Only the second purchase (110 against a budget of 100) sounds them, in this order.
  bool found = false;
  for (size_t i = 0; i + 2 < h.Tones().size(); ++i)
    found |= h.Tones()[i] == std::pair{1200, 1.0} && h.Tones()[i + 1] == std::pair{900, 1.0} &&
             h.Tones()[i + 2] == std::pair{100, 2.0};
  EXPECT_TRUE(found);
}

TEST_F(TransactionTest, AMemoInOtherCaseMarksTheReminderPaid) {
  st.ReminderCount = 1;
  st.Reminders[1] = FormatReminderLine(Pad("Electric Bill", 24) + "PPXXXXXXXXXX" + "  ", 3, 7, 85, "GR");
  Enter("CH", "85<Down>ELECTRIC bill<Down>GR<F9><Esc>");
  EXPECT_EQ(Columns(st.Reminders[1], 31, 12), "PPPXXXXXXXXX");
  EXPECT_TRUE(st.RemindersChanged);
}

TEST_F(TransactionTest, F5FillsFromAReminderAndF4MemorizesWithoutRecording) {
  st.ReminderCount = 1;
  st.Reminders[1] = FormatReminderLine(Pad("Newspaper", 24) + "XXXXXXXXXXXX" + "  ", 9, 7, 12.5, "GR");
  // F5 takes the reminder; F4 then memorizes the form as a new reminder (F9 confirms), Esc ends.
  Enter("CH", "<F5><Down>Gym" + Rep(' ', 21) + "<F4><F9><Esc>");
  EXPECT_EQ(st.TransactionCount, 0);
  ASSERT_EQ(st.ReminderCount, 2);
  EXPECT_EQ(st.Reminders[1], FormatReminderLine(Pad("Gym", 24) + "    XXXXXXXX" + "  ", 5, 7, 12.5, "GR"));
  EXPECT_TRUE(st.RemindersChanged);
}

TEST_F(TransactionTest, AnUnknownCodeCanCreateTheAccountFromTheForm) {
  Enter("CH", "5<Down>Books<Down>BK<F9>2<F9><F9><Esc>");
  EXPECT_EQ(FindAccount(st, "BK").type, kExpense);
  EXPECT_EQ(Acc("BK").Name, Pad("Books", 24));
  ASSERT_EQ(st.TransactionCount, 1);
  EXPECT_EQ(Columns(st.Transactions[1], 8, 5), "CH BK");
  EXPECT_DOUBLE_EQ(Acc("BK").YearToDate, 5);
}

TEST_F(TransactionTest, EntryIntoALaterMonthSwitchesToTodaysMonth) {
  ds.SaveChangedData();
  st.WorkingMonth = 7;
  ds.LoadMonthData();
  Enter("CH", "<Esc>");
  EXPECT_EQ(st.WorkingMonth, 5);
}

TEST_F(TransactionTest, APaymentTwoMonthsBackIsPostedIntoBothLaterMonthFiles) {
  ds.SaveChangedData();
  ChangeYtd("CH", 3, 500);  // the files of March-June as a year would hold them
  ChangeYtd("CH", 4, 500);
  ChangeYtd("CH", 5, 500);
  ChangeYtd("CH", 6, 500);
  st.WorkingMonth = 3;
  ds.LoadMonthData();
  Enter("CH", "<Ctrl-P>50<Down>Groceries<Down>GR<F9><Esc>");
  // The title shows today's month's balance.
  EXPECT_NE(tools.snapshots.at(0).find(" Source :Checking                     500.00"), std::string::npos);
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 450);
  EXPECT_DOUBLE_EQ(Acc("GR").YearToDate, 50);
  EXPECT_DOUBLE_EQ(Acc("GR").MonthBalance, 50);
  for (int m : {4, 5}) {
    LedgerState month = MonthFiles(m);
    EXPECT_DOUBLE_EQ(In(month, "CH")->YearToDate, 450) << m;
    EXPECT_DOUBLE_EQ(In(month, "GR")->YearToDate, 50) << m;
    EXPECT_DOUBLE_EQ(In(month, "GR")->MonthBalance, 0) << m;
  }
  EXPECT_DOUBLE_EQ(In(MonthFiles(6), "CH")->YearToDate, 500);
  EXPECT_DOUBLE_EQ(In(MonthFiles(6), "GR")->YearToDate, 0);
}

}  // namespace
}  // namespace fin
