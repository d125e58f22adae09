/*
 * Tests the reminder lines of the March 10th ledger: when one month of a reminder is due, how
 * unpaid months are counted and totalled, paying reminders that name a source account, and the
 * reminder dialog's new, modify and delete actions with their checks. Each line is built by the
 * Reminder helper and stored 1-based in st.Reminders by Set. Dialog tests queue keys with Type
 * before the call, then check that every key was used (h.ScriptDone), read the alerts, the stored
 * lines and the screen snapshots. The last test saves the reminders and reads them into a fresh
 * LedgerState to show the due count survives a restart.
 */
#include "ledger/reminders.h"

#include "ledger/automatic_bills.h"
#include "ledger/reminder_due.h"
#include "ledger_fixture.h"
#include "model/reminder_line.h"
#include "ui/report_heading.h"

namespace fin {
namespace {

// The line is the name padded to 24 columns, the twelve-letter month mask, then a two-character
// source; the default two blanks mean no automatic source, so PayAutomaticBills leaves that
// reminder alone.
std::string Reminder(const std::string& name, const std::string& mask, int due, int notice, double amount,
                     const std::string& code, const std::string& source = "  ") {
  return FormatReminderLine(Pad(name, 24) + Pad(mask, 12) + source, due, notice, amount, code);
}

// ReminderDueIn is called with today's month 3 and day 10: an X month before March is due on any
// day, March is due once 10 >= due - notice, and a P or a later month is never due.
TEST(ReminderDue, TheNoticeRule) {
  struct Case {
    const char* mask;
    int month, due, notice;
    bool expected;
  };
  // Today is March 10th.
  const Case cases[] = {
      {"  X", 3, 15, 7, true},    // 10 >= 15 - 7
      {"  X", 3, 15, 3, false},   // 10 < 12
      {"X  ", 1, 31, 0, true},    // an earlier month is due whatever its day
      {"  P", 3, 1, 0, false},    // paid
      {"   X", 4, 1, 30, false},  // after today's month
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReminderDueIn(Reminder("Bill", c.mask, c.due, c.notice, 10, "GR"), c.month, 3, 10), c.expected)
        << c.mask << " " << c.month << " " << c.due << " " << c.notice;
}

// Today is March 10th.
class ReminderTest : public LedgerTest {
 protected:
  // LastCheckNumber 123 makes the automatic payments below take checks 0124 and 0125, and the 2000
  // in checking pays two rents of 500.
  ReminderTest() : LedgerTest(3, 10) {
    Add(kExpense, "Rent", "RE");
    Add(kExpense, "Phone", "PH");
    Add(kBankAccount, "Checking", "CH", 2000);
    st.settings.MainCheckingCode = "CH";
    st.LastCheckNumber = 123;
  }
  // Count is reset first, so the new lines replace the old ones starting at index 1.
  void Set(std::vector<std::string> lines) {
    st.ReminderCount = 0;
    for (const std::string& l : lines) st.Reminders[++st.ReminderCount] = l;
  }
};

TEST_F(ReminderTest, TwoUnpaidMonthsCountTwiceAndArePaidOldestFirst) {
  // Only Rent has a source (CH); its mask marks January and February, so two payments of 500 are
  // expected.
  Set({Reminder("Rent", "XX          ", 1, 0, 500, "RE", "CH"), Reminder("Phone", "XXXX", 25, 3, 40, "PH")});
  // Rent: January and February; Phone: January and February, not March (10 < 22).
  EXPECT_EQ(CountBillsDue(st), 4);

  EXPECT_EQ(PayAutomaticBills(ui, ds), 2);
  ASSERT_EQ(st.TransactionCount, 2);
  for (int i = 1; i <= 2; ++i) {
    // Columns 5-12 hold the day, the paying account and the account paid; both payments carry
    // today's day 10.
    EXPECT_EQ(Columns(st.Transactions[i], 5, 8), "10 CH RE") << i;
    EXPECT_EQ(Trim(Columns(st.Transactions[i], 19, 24)), "Rent");
  }
  EXPECT_EQ(Columns(st.Transactions[1], 14, 4), "0124");
  EXPECT_EQ(Columns(st.Transactions[2], 14, 4), "0125");
  // Both paid months of Rent turn from X to P; the rest of the mask stays blank.
  EXPECT_EQ(Columns(st.Reminders[1], 31, 12), Pad("PP", 12));
  // The reminder without an automatic source is never paid automatically.
  EXPECT_EQ(Columns(st.Reminders[2], 31, 4), "XXXX");
  // 2000 - 500 - 500 = 1000; after paying, only Phone's January and February are still counted.
  EXPECT_DOUBLE_EQ(Acc("CH").YearToDate, 1000);
  EXPECT_EQ(CountBillsDue(st), 2);
}

// The reminder is found by its own index, not by matching the blank name against a memo.
TEST_F(ReminderTest, AnAutomaticPaymentMarksItsOwnReminderEvenWithoutAName) {
  Set({Reminder("", "X", 1, 0, 10, "RE", "CH")});
  EXPECT_EQ(PayAutomaticBills(ui, ds), 1);
  EXPECT_EQ(Columns(st.Reminders[1], 31, 1), "P");
  // The first payment set January to P, so the same reminder has nothing left to pay.
  EXPECT_EQ(PayAutomaticBills(ui, ds), 0);  // not paid again
}

// No keys are queued, so ScriptDone shows the group payment asked for nothing; it splits by the
// stored 70/30 into one transaction per code.
TEST_F(ReminderTest, AnAutomaticGroupPaymentUsesTheRememberedAmounts) {
  st.Groups[1].GroupName = Pad("Utilities", 24);
  st.Groups[1].GroupCodes = Pad("REPH", 30);
  st.Groups[1].GroupAmounts[1] = 70;
  st.Groups[1].GroupAmounts[2] = 30;
  Set({Reminder("Utilities", "X", 1, 0, 100, "G1", "CH")});
  EXPECT_EQ(PayAutomaticBills(ui, ds), 1);
  EXPECT_TRUE(h.ScriptDone());
  EXPECT_EQ(st.TransactionCount, 2);
  EXPECT_EQ(Columns(st.Reminders[1], 31, 1), "P");
}

TEST_F(ReminderTest, TheTotalCountsEveryUnpaidMonth) {
  // March's notice has not begun, but March counts in the total; "P" months do not.
  Set({Reminder("Rent", "XPX", 28, 1, 500, "RE"), Reminder("Phone", "P", 1, 0, 40, "PH")});
  // Rent XPX: January and March at 500 each (February paid) = 1000; Phone's only month is paid, so
  // it adds 0.
  EXPECT_DOUBLE_EQ(BillsDueTotal(st), 1000);
  ShowReminders(ui);
  EXPECT_EQ(st.ReportKind, kPaymentReminders);
  EXPECT_EQ(ui.statusLines.back(), "Press F1 to edit or delete.  Total Bills due in March is 1000.00");
  EXPECT_EQ(h.RowBytes(4).substr(1, 72), st.Reminders[1]);
}

// The form keeps the typed "x?p", but the stored mask upper-cases x and p and holds X at the "?",
// with untyped months left X.
TEST_F(ReminderTest, ANewReminderWithItsMaskRules) {
  // Name, code, due day, notice, amount, no source; "x?p" typed over the mask.
  Type("Gas bill<Down>PH15 7" + Pad("45", 11) + "<Down>x?p<Ctrl-P><F9><Esc>");
  ReminderDialog(ui, ds, ReminderAction::New);
  EXPECT_TRUE(h.ScriptDone());
  ASSERT_EQ(st.ReminderCount, 1);
  EXPECT_EQ(st.Reminders[1], Reminder("Gas bill", "XXPXXXXXXXXX", 15, 7, 45, "PH"));
  EXPECT_TRUE(st.RemindersChanged);
  const std::string& form = tools.snapshots.at(0);
  EXPECT_NE(form.find("Paid in Month :x?pXXXXXXXXX"), std::string::npos) << form;
  EXPECT_NE(form.find("               JFMAMJJASOND"), std::string::npos);
  EXPECT_NE(form.find("F9=RECORD payment reminder.     Total Bills due in March is 0.00"), std::string::npos);
}

// Each case types the keys, presses F9 to record, then one Esc per expected alert and a last Esc
// to leave the form.
TEST_F(ReminderTest, DialogRefusals) {
  struct Case {
    std::string keys;
    std::vector<std::string> alerts;
    int stored;
  };
  const std::string name = "Bill<Down>";
  const Case cases[] = {
      {name + "<Down>", {"A two digit code would help."}, 0},
      {name + "PH32", {"32 is not a valid date in March"}, 0},
      // Only April marked: 31 is refused; with March marked too it is accepted.
      {name + "PH31 0" + Pad("1", 11) + "<Down>   X        ", {"31 is not a valid date in April"}, 0},
      {name + "PH31 0" + Pad("1", 11) + "<Down>  XX        ", {}, 1},
      {name + "PH0 " + " 0" + Pad("1", 11), {}, 1},  // due day 0
      {name + "PH1 " + " 0" + Pad("-5", 11), {}, 0},  // a beep only
      {name + "PH1 " + " 0" + Pad("5", 11) + "G1", {"Auto Source must be an account, not a group or loan."}, 0},
  };
  // Group 1 is defined so that "G1" is known as a group and reaches the source check, not the
  // missing-code check.
  st.Groups[1].GroupName = Pad("Utilities", 24);
  for (const Case& c : cases) {
    st.ReminderCount = 0;
    ui.alerts.clear();
    // An alert waits for Esc; then Esc leaves the form.
    std::string escapes;
    for (size_t i = 0; i < c.alerts.size(); ++i) escapes += "<Esc>";
    Type(c.keys + "<F9>" + escapes + "<Esc>");
    ReminderDialog(ui, ds, ReminderAction::New);
    EXPECT_TRUE(h.ScriptDone()) << c.keys;
    EXPECT_EQ(ui.alerts, c.alerts) << c.keys;
    EXPECT_EQ(st.ReminderCount, c.stored) << c.keys;
  }
}

TEST_F(ReminderTest, ModifyDeleteAndTheLimit) {
  Set({Reminder("Phone", "XXXXXXXXXXXX", 5, 7, 40, "PH"), Reminder("Rent", "XXXXXXXXXXXX", 1, 7, 500, "RE")});
  // Four Downs move from the name to the amount field, where 55 replaces 40.
  Type("<Down><Down><Down><Down>" + Pad("55", 11) + "<F9>");
  ReminderDialog(ui, ds, ReminderAction::Modify, 1);
  EXPECT_TRUE(h.ScriptDone());
  EXPECT_EQ(st.Reminders[1], Reminder("Phone", "XXXXXXXXXXXX", 5, 7, 55, "PH"));

  ReminderDialog(ui, ds, ReminderAction::Delete, 1);
  ASSERT_EQ(st.ReminderCount, 1);
  EXPECT_EQ(Trim(Columns(st.Reminders[1], 1, 24)), "Rent");
  // Deleting also rebuilds the displayed list, which now has one row.
  EXPECT_EQ(st.ReportLineCount, 1);

  // Filling to 100 reminders makes New refuse before showing any form; the single Esc covers the
  // alert.
  for (int i = 2; i <= 100; ++i) st.Reminders[i] = st.Reminders[1];
  st.ReminderCount = 100;
  Type("<Esc>");
  ReminderDialog(ui, ds, ReminderAction::New);
  EXPECT_EQ(ui.alerts.back(), "Sorry, cannot have more than 100 payment reminders.");
}

// After reading back: Rent counts January, February and March (10 >= 8 - 3), Phone counts January,
// so 4.
TEST_F(ReminderTest, TheGreetingsCountAfterARestart) {
  Set({Reminder("Rent", "XXX", 8, 3, 500, "RE"), Reminder("Phone", "X", 1, 0, 40, "PH")});
  st.RemindersChanged = true;
  ds.SaveChangedData();
  LedgerState restarted;
  restarted.DataPath = dir.Path();
  restarted.DataOpen = 1;
  restarted.CurrentMonth = restarted.WorkingMonth = 3;
  restarted.TodayDate = "03-10-2026";
  DataStore store(restarted, dir.Path(), fs, SilentFeedback());
  store.ReadDataSet(DataSet::Remind);
  ASSERT_EQ(restarted.ReminderCount, 2);
  EXPECT_EQ(CountBillsDue(restarted), 4);
}

}  // namespace
}  // namespace fin
