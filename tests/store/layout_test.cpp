// Data files built byte by byte from the layouts, read through the data sets,
// and the bytes the data sets store compared with the layouts.

#include "base/dates.h"
#include "base/money.h"
#include "model/reminder_line.h"
#include "store_fixture.h"

#include "base/text.h"

namespace fin {
namespace {

using namespace bytes;

// PERSON.DAT is four 24-byte lines read into NameAndAddress[1..4]. Storing pads each value back to
// 24 bytes.
TEST_F(StoreTest, PersonRoundTrip) {
  data.Write("PERSON.DAT", Text("Jane Doe", 24) + Text("1 Main St", 24) + Text("Springfield", 24) + Zeros(24));
  store.ReadDataSet(DataSet::Person);
  EXPECT_EQ(st.NameAndAddress[1], Text("Jane Doe", 24));
  EXPECT_EQ(st.NameAndAddress[4], Zeros(24));  // never written: code 0, kept as it is
  st.NameAndAddress[4] = "USA";
  store.StoreDataSet(DataSet::Person);
  EXPECT_EQ(data.Read("PERSON.DAT"), Text("Jane Doe", 24) + Text("1 Main St", 24) + Text("Springfield", 24) + Text("USA", 24));
}

// A group record is 190 bytes: a 24-byte name, 30 bytes of codes and fifteen 8-byte reals make
// 174, and a 16-byte tail follows that the store carries unchanged.
TEST_F(StoreTest, GroupsKeepTheirUnusedTail) {
  std::string rec = Text("Paycheck", 24) + Text("SAFITXSS", 30);
  for (int i = 1; i <= 15; ++i) rec += Real(i * 1.5);
  std::string tail = "0123456789ABCDEF";
  // One filled group record and one all-zero record, so groups 3 to 5 lie past the end of the
  // file.
  data.Write("GROUP.DAT", rec + tail + Zeros(190));  // group 2 never set up
  store.ReadDataSet(DataSet::Group);
  EXPECT_EQ(st.Groups[1].GroupName, Text("Paycheck", 24));
  EXPECT_EQ(st.Groups[1].GroupCodes, Text("SAFITXSS", 30));
  EXPECT_DOUBLE_EQ(st.Groups[1].GroupAmounts[15], 22.5);
  EXPECT_EQ(st.Groups[2].GroupName, Zeros(24));
  EXPECT_EQ(st.Groups[5].GroupName, Zeros(24));  // beyond the end: code 0

  st.Groups[1].GroupAmounts[1] = 99;
  store.StoreDataSet(DataSet::Group);
  std::string file = data.Read("GROUP.DAT");
  // Storing fills the file out to five records of 190 bytes.
  ASSERT_EQ(file.size(), 5u * 190);
  EXPECT_EQ(RecordOf(file, 190, 1).substr(174), tail);  // not significant, left as it was
  // Byte 54 is group 1's first amount, right after the name (24) and the codes (30).
  EXPECT_DOUBLE_EQ(RealAt(file, 54), 99);
  EXPECT_EQ(RecordOf(file, 190, 2).substr(0, 24), Zeros(24));
  EXPECT_EQ(RecordOf(file, 190, 5).substr(24, 30), Zeros(30));  // read as code 0, stored as read
}

// A loan record is 91 bytes: 34 bytes of text, six 8-byte reals (48) and three 3-byte integers
// (9).
TEST_F(StoreTest, LoansRoundTrip) {
  std::string rec = Text("Car loan", 24) + "LCIN      " + Real(12000) + Real(1) + Real(2) + Real(3) + Real(350.25) +
                    Real(7.5) + Int3(4) + Int3(12) + Int3(-3);
  ASSERT_EQ(rec.size(), 91u);
  data.Write("LOANS.DAT", rec);
  store.ReadDataSet(DataSet::Loans);
  const Loan& l = st.Loans[1];
  EXPECT_EQ(l.LoanText, Text("Car loan", 24) + "LCIN      ");
  EXPECT_DOUBLE_EQ(l.LoanAmount, 12000);
  EXPECT_DOUBLE_EQ(l.OtherAmounts[3], 3);
  EXPECT_DOUBLE_EQ(l.PaymentAmount, 350.25);
  EXPECT_DOUBLE_EQ(l.InterestRate, 7.5);
  EXPECT_EQ(l.Years, 4);
  EXPECT_EQ(l.PaymentsPerYear, 12);
  EXPECT_EQ(l.PaymentsMade, -3);
  EXPECT_EQ(st.Loans[9].LoanText, Zeros(34));
  store.StoreDataSet(DataSet::Loans);
  std::string file = data.Read("LOANS.DAT");
  // All nine loan records are written, and the unset ones are written as zeros.
  ASSERT_EQ(file.size(), 9u * 91);
  EXPECT_EQ(RecordOf(file, 91, 1), rec);
  EXPECT_EQ(RecordOf(file, 91, 9), Zeros(34) + Real(0) + Real(0) + Real(0) + Real(0) + Real(0) + Real(0) + Int3(0) +
                                       Int3(0) + Int3(0));
}

// Record 1 holds the entry count in its first three bytes. Each entry then takes four 30-byte
// lines, so records 2-5 are Ann, 6-9 are Bob and 10-13 are stale.
TEST_F(StoreTest, MailingListCountAndEntries) {
  std::string file = Rec(Int3(2) + "old bytes", 30);
  for (const char* line : {"Ann", "1 Road", "Town", "", "Bob", "2 Lane", "City", "ZIP", "Stale", "x", "y", "z"})
    file += Text(line, 30);
  data.Write("MLIST.DAT", file);
  store.ReadDataSet(DataSet::Mlist);
  ASSERT_EQ(st.MailingCount, 2);
  EXPECT_EQ(st.MailingEntries[2][4], Text("ZIP", 30));

  st.MailingCount = 1;
  st.MailingEntries[1][1] = "Anne";
  store.StoreDataSet(DataSet::Mlist);
  std::string after = data.Read("MLIST.DAT");
  EXPECT_EQ(after.size(), file.size());  // never shortened
  // Only the count changes; the rest of the header record keeps its old bytes.
  EXPECT_EQ(RecordOf(after, 30, 1), Rec(Int3(1) + "old bytes", 30));
  EXPECT_EQ(RecordOf(after, 30, 2), Text("Anne", 30));
  // Byte 150 starts record 6, the first line of entry 2, which is now past the count of 1. That
  // record and every later one stay as read.
  EXPECT_EQ(after.substr(150), file.substr(150));  // entries after the count stay as they were
}

TEST_F(StoreTest, NewDataDirectoryReadsEmpty) {
  store.ReadDataSet(DataSet::Mlist);
  store.ReadDataSet(DataSet::Taxid);
  store.ReadDataSet(DataSet::Remind);
  EXPECT_EQ(st.MailingCount, 0);
  EXPECT_EQ(st.ReminderCount, 0);
  EXPECT_EQ(st.FilingStatus, 1);
  EXPECT_EQ(st.Exemptions, 1);
  for (int i = 1; i <= 34; ++i) EXPECT_EQ(st.TaxIdCodes[i], "  ");
  EXPECT_TRUE(data.Names().empty());  // reading creates nothing
}

// TAXID.DAT is 72 bytes: filing status and exemptions as a space and one digit each, then 34
// two-byte codes. Exemptions of 12 are stored as " 1" and read back as 1.
TEST_F(StoreTest, TaxIdNumbersKeepOneDigit) {
  st.FilingStatus = 2;
  st.Exemptions = 12;
  st.TaxIdCodes[1] = "SA";
  store.StoreDataSet(DataSet::Taxid);
  std::string file = data.Read("TAXID.DAT");
  ASSERT_EQ(file.size(), 72u);
  EXPECT_EQ(file.substr(0, 4), " 2 1");
  EXPECT_EQ(file.substr(4, 2), "SA");
  EXPECT_EQ(file.substr(6, 2), "  ");
  store.ReadDataSet(DataSet::Taxid);
  EXPECT_EQ(st.Exemptions, 1);
  EXPECT_EQ(st.FilingStatus, 2);
}

// A filing status of 0 counts as never stored, so both numbers fall back to 1. The codes are still
// read, with the zero bytes of code 1 read as two blanks.
TEST_F(StoreTest, TaxIdStatusZeroMeansNeverStored) {
  data.Write("TAXID.DAT", " 0 4" + Zeros(2) + "GR");
  store.ReadDataSet(DataSet::Taxid);
  EXPECT_EQ(st.FilingStatus, 1);
  EXPECT_EQ(st.Exemptions, 1);
  EXPECT_EQ(st.TaxIdCodes[1], "  ");
  EXPECT_EQ(st.TaxIdCodes[2], "GR");
}

// ---- reminders ----

std::string ReminderRec(const std::string& name, const std::string& marks, const std::string& source, int due,
                        const std::string& notice, double amount, const std::string& code) {
  // A current reminder record is 53 bytes: name 24, marks 12, source 2, due 3, notice 2, amount 8
  // and code 2.
  return Text(name, 24) + Text(marks, 12) + Text(source, 2) + Int3(due) + Text(notice, 2) + Real(amount) + Text(code, 2);
}

// Builds a header record with the count, padded with blanks to 53 bytes, followed by records - 1
// reminders.
std::string CurrentReminderFile(int count, int records) {
  std::string file = Rec(Int3(count), 53, ' ');
  for (int i = 1; i < records; ++i)
    file += ReminderRec("Bill " + std::to_string(100 + i), "XXXPPP      ", "CH", 15, " 5", 10.0 * i, "EL");
  return file;
}

// Files of 40 * 53 and 80 * 53 bytes are also multiples of 40, so their length alone fits the
// older 40-byte layout too. They must still be read as current and left unchanged on disk.
TEST_F(StoreTest, CurrentRemindersWithLengthsOfOldRecordsAreNotConverted) {
  for (int count : {39, 79}) {
    SCOPED_TRACE(count);
    std::string file = CurrentReminderFile(count, count + 1);
    ASSERT_EQ(file.size() % 40, 0u);
    data.Write("REMIND.DAT", file);
    store.ReadDataSet(DataSet::Remind);
    ASSERT_EQ(st.ReminderCount, count);
    EXPECT_EQ(st.Reminders[1], FormatReminderLine(Text("Bill 101", 24) + "XXXPPP      CH", 15, 5, 10, "EL"));
    EXPECT_EQ(data.Read("REMIND.DAT"), file);
  }
}

TEST_F(StoreTest, CurrentRemindersRoundTripByteForByte) {
  // Count 3 with five records after the header, so the last two are stale.
  std::string file = CurrentReminderFile(3, 6);  // two stale records after the count
  data.Write("REMIND.DAT", file);
  store.ReadDataSet(DataSet::Remind);
  ASSERT_EQ(st.ReminderCount, 3);
  store.StoreDataSet(DataSet::Remind);
  EXPECT_EQ(data.Read("REMIND.DAT"), file);
  st.ReminderCount = 1;
  store.StoreDataSet(DataSet::Remind);
  std::string after = data.Read("REMIND.DAT");
  EXPECT_EQ(IntAt(after, 0), 1);
  // Lowering the count leaves every byte from offset 2 on as it was, the stale records included.
  EXPECT_EQ(after.substr(2), file.substr(2));
}

// An older record is 40 bytes: name 24, a 3-byte integer, notice 2, amount 8, code 2, and one
// trailing byte that conversion drops.
TEST_F(StoreTest, OlderReminderFileIsConverted) {
  st.CurrentMonth = 4;
  auto old = [](const std::string& name, int v, const std::string& notice, double amount, const std::string& code) {
    return Text(name, 24) + Int3(v) + Text(notice, 2) + Real(amount) + Text(code, 2) + "?";
  };
  std::string file = Rec(Int3(2), 40) + old("Rent", 1201, " 3", 800, "RE") + old("Phone", 20, "10", 45.5, "PH");
  ASSERT_EQ(file.size(), 120u);
  data.Write("REMIND.DAT", file);
  store.ReadDataSet(DataSet::Remind);
  ASSERT_EQ(st.ReminderCount, 2);
  // Rent's stored 1201 comes out as due value 1. Converted entries get marks of three blanks and
  // nine X, and a blank source.
  EXPECT_EQ(st.Reminders[1], FormatReminderLine(Text("Rent", 24) + "   XXXXXXXXX  ", 1, 3, 800, "RE"));
  std::string after = data.Read("REMIND.DAT");
  // The file is rewritten in the current layout: a 53-byte header and two 53-byte records.
  ASSERT_EQ(after.size(), 3u * 53);
  EXPECT_EQ(IntAt(after, 0), 2);
  EXPECT_EQ(RecordOf(after, 53, 2), ReminderRec("Rent", "   XXXXXXXXX", "  ", 1, " 3", 800, "RE"));
  EXPECT_EQ(RecordOf(after, 53, 3), ReminderRec("Phone", "   XXXXXXXXX", "  ", 20, "10", 45.5, "PH"));
}

TEST_F(StoreTest, OlderReminderFileOfTheAmbiguousLengthIsConverted) {
  // 53 records of 40 bytes are 2120 bytes, as are 40 records of 53.
  std::string file = Rec(Int3(30), 40);
  for (int i = 1; i <= 52; ++i)
    file += Text("Electric bill " + std::to_string(i), 24) + Int3(5) + " 2" + Real(i) + "EL" + " ";
  ASSERT_EQ(file.size(), 2120u);
  data.Write("REMIND.DAT", file);
  store.ReadDataSet(DataSet::Remind);
  // Reading 30 rather than treating the 53-byte records as current shows the older layout was
  // chosen. Only the 30 counted records are kept, so the file becomes 31 records of 53 bytes.
  EXPECT_EQ(st.ReminderCount, 30);
  EXPECT_EQ(data.Read("REMIND.DAT").size(), 31u * 53);
}

// ---- month files ----

TEST_F(StoreTest, TransactionCountLimitsTheRecordsRead) {
  // Nine records follow a count of 3, so only three are read; the six beyond the count must still
  // survive storing.
  std::string file = TrnCount(3);
  for (int i = 1; i <= 9; ++i)
    file += TrnRec(i == 1 ? "C" : " ", "T", "0" + std::to_string(i), "CH", "FD", "  1" + std::to_string(i),
                   "Memo " + std::to_string(i), i == 2 ? "49" : "37", 10.5 * i);
  data.Write("JanDAY.DAT", file);
  store.ReadDataSet(DataSet::Trn);
  ASSERT_EQ(st.TransactionCount, 3);
  // The amount's column follows the code. In these lines, code 37 puts it at column 43, code 49 at
  // column 55 and code 61 at column 67, each 11 characters wide, with the code at columns 79-80 of
  // an 84-character line.
  EXPECT_EQ(st.Transactions[1], "C T 01 CH FD   11 " + Text("Memo 1", 24) + FormatMoney(10.5) + std::string(25, ' ') +
                                    "37 1 0");
  EXPECT_EQ(Columns(st.Transactions[2], 55, 11), FormatMoney(21));
  EXPECT_EQ(Columns(st.Transactions[2], 79, 2), "49");
  ASSERT_EQ(st.Transactions[1].size(), 84u);

  store.StoreDataSet(DataSet::Trn);
  EXPECT_EQ(data.Read("JanDAY.DAT"), file);  // what was read is stored back unchanged
}

TEST_F(StoreTest, StoringATransferWritesColumn61AndThePositiveAmount) {
  st.TransactionCount = 1;
  st.Transactions[1] = "    05 CH SV      " + Text("To savings", 24) + std::string(24, ' ') + FormatMoney(250) + " " +
                       "61 1 1";
  ASSERT_EQ(st.Transactions[1].size(), 84u);
  store.StoreDataSet(DataSet::Trn);
  // The amount taken from column 67 is stored as positive 250 under code 61.
  EXPECT_EQ(data.Read("JanDAY.DAT"),
            TrnCount(1) + TrnRec(" ", " ", "05", "CH", "SV", "    ", "To savings", "61", 250, " 1", " 1"));
}

TEST_F(StoreTest, AnElevenCharacterAmountKeepsItsSign) {
  st.TransactionCount = 1;
  st.Transactions[1] = "    05 CH FD      " + Text("Big", 24) + FormatMoney(-9999999.99) + std::string(25, ' ') + "37 1 0";
  store.StoreDataSet(DataSet::Trn);
  // FormatMoney fills all 11 characters here, sign included. The transaction record starts at byte
  // 50, after the count record, and its amount lies 42 bytes in.
  EXPECT_DOUBLE_EQ(RealAt(data.Read("JanDAY.DAT"), 50 + 42), -9999999.99);
}

// Ten 50-byte records: each type's heading holds its account count, followed by that many
// accounts, giving counts 1, 2, 0, 0, 1 and 0. Counting from 0, Food is record 3, Rent 4 and
// Checking 8, which offsets such as 8 * 50 + 26 address. Inside an account, the reals at 26, 34
// and 42 are the year to date, the budget and the month balance.
std::string AccountFile() {
  return Rec(Int3(1), 50) + AccountRec("Salary", "SA", 3000, 2500, 1000) +  //
         Rec(Int3(2), 50) + AccountRec("Food", "FD", 600, 250, 200) + AccountRec("Rent", "RE", 2400, 800, 800) +
         Rec(Int3(0), 50) + Rec(Int3(0), 50) +  //
         Rec(Int3(1), 50) + AccountRec("Checking", "CH", 5000, 0, -100) +  //
         Rec(Int3(0), 50);
}

TEST_F(StoreTest, AccountsReadByTypeAndHeading) {
  data.Write("MarBUD.DAT", AccountFile());
  // With working month 3 the accounts come from MarBUD.DAT.
  st.WorkingMonth = 3;
  store.ReadDataSet(DataSet::Accounts);
  EXPECT_EQ(st.AccountCount[1], 1);
  EXPECT_EQ(st.AccountCount[2], 2);
  EXPECT_EQ(st.AccountCount[5], 1);
  EXPECT_EQ(st.Accounts[2][2].Name, Text("Rent", 24));
  EXPECT_EQ(st.Accounts[5][1].Code, "CH");
  EXPECT_DOUBLE_EQ(st.Accounts[5][1].MonthBalance, -100);
  EXPECT_DOUBLE_EQ(st.Accounts[2][1].MonthlyBudget, 250);
  store.StoreDataSet(DataSet::Accounts);
  EXPECT_EQ(data.Read("MarBUD.DAT"), AccountFile());
}

TEST_F(StoreTest, HeadingWrittenAfterShrinkingKeepsTheOldBytes) {
  data.Write("JanBUD.DAT", AccountFile());
  store.ReadDataSet(DataSet::Accounts);
  st.AccountCount[1] = 0;  // Salary removed: Food's heading moves to record 2
  store.StoreDataSet(DataSet::Accounts);
  std::string file = data.Read("JanBUD.DAT");
  std::string old = AccountFile();
  EXPECT_EQ(file.size(), old.size());
  EXPECT_EQ(RecordOf(file, 50, 1), Rec(Int3(0), 50));
  // Record 2 held Salary's account; its heading now takes the first three bytes only.
  EXPECT_EQ(RecordOf(file, 50, 2), Int3(2) + RecordOf(old, 50, 2).substr(3));
  // Reading back finds type 2's two accounts and Checking, so the headings stayed in step with the
  // records.
  store.ReadDataSet(DataSet::Accounts);
  EXPECT_EQ(st.AccountCount[2], 2);
  EXPECT_EQ(st.Accounts[5][1].Code, "CH");
}

TEST_F(StoreTest, BudgetsChangeOnlyTheBudgetField) {
  std::vector<std::string> before;
  for (int m = 1; m <= 12; ++m) {
    std::string file = AccountFile();
    file.replace(4 * 50 + 34, 8, Real(m));  // Rent's budget differs by month
    data.Write(MonthNames[static_cast<size_t>(m)].substr(0, 3) + "BUD.DAT", file);
    before.push_back(file);
  }
  store.ReadDataSet(DataSet::Accounts);
  store.ReadDataSet(DataSet::Budgets, "REEXP");
  EXPECT_DOUBLE_EQ(st.BudgetTable[1][7], 800);
  EXPECT_DOUBLE_EQ(st.BudgetTable[2][7], 7);
  // Row 2 holds Rent's budget by month, as the 7 read from July's file shows. Storing must touch
  // only that field in each of the twelve files.
  for (int m = 1; m <= 12; ++m) st.BudgetTable[2][m] = 1000 + m;
  store.StoreDataSet(DataSet::Budgets, "REEXP");
  for (int m = 1; m <= 12; ++m) {
    std::string after = data.Read(MonthNames[static_cast<size_t>(m)].substr(0, 3) + "BUD.DAT");
    std::string expected = before[static_cast<size_t>(m - 1)];
    expected.replace(4 * 50 + 34, 8, Real(1000 + m));
    EXPECT_EQ(after, expected) << m;
  }
}

TEST_F(StoreTest, CarryBalancesCopiesYearToDateOnly) {
  std::string mar = AccountFile();
  mar.replace(8 * 50 + 26, 8, Real(600));  // Checking: 500 in February plus a March deposit of 100
  std::string apr = AccountFile();
  apr.replace(8 * 50 + 26, 8, Real(0));
  apr.replace(8 * 50 + 34, 8, Real(12));
  apr.replace(8 * 50 + 42, 8, Real(34));
  data.Write("MarBUD.DAT", mar);
  data.Write("AprBUD.DAT", apr);
  // March's year to date for Checking, 600, replaces April's 0. April's 12 and 34 at offsets 34
  // and 42 stay, and March is not rewritten.
  store.CarryBalances(3);
  std::string after = data.Read("AprBUD.DAT");
  std::string expected = apr;
  expected.replace(8 * 50 + 26, 8, Real(600));
  EXPECT_EQ(after, expected);
  EXPECT_EQ(data.Read("MarBUD.DAT"), mar);
  EXPECT_EQ(feedback.status.back(), "Transferring March Data to April");
}

TEST_F(StoreTest, CarryingIntoAnEmptyMonthWritesNothing) {
  data.Write("MarBUD.DAT", AccountFile());
  store.CarryBalances(3);
  // April's file is missing, so carrying creates no file.
  EXPECT_FALSE(data.Exists("AprBUD.DAT"));
}

// A deposit of 100 and a check of 40, both uncleared.
TEST_F(StoreTest, ClearingListAndBankBalance) {
  std::string accounts = AccountFile();
  accounts.replace(8 * 50 + 26, 8, Real(1000));  // Checking's year to date in April
  data.Write("AprBUD.DAT", accounts);
  data.Write("JanBUD.DAT", AccountFile());
  auto month = [&](const std::string& prefix) {
    data.Write(prefix + "DAY.DAT", TrnCount(4) + TrnRec(" ", " ", "03", "SA", "CH", "", "Deposit", "49", 100, " 0") +
                                       TrnRec(" ", " ", "04", "CH", "FD", "0101", "Check", "37", 40) +
                                       TrnRec("c", " ", "05", "CH", "FD", "0102", "Cleared", "37", 7) +
                                       TrnRec(" ", " ", "06", "SA", "FD", "", "Other", "37", 9));
  };
  month("Feb");
  month("Mar");
  st.CurrentMonth = 4;
  st.WorkingMonth = 3;
  store.ReadDataSet(DataSet::Accounts);  // March's file is missing; the table comes from January's
  data.Write("MarBUD.DAT", AccountFile());
  store.ReadDataSet(DataSet::Accounts);
  store.ReadDataSet(DataSet::Recon, "CH");
  // The balance starts from Checking's April year to date of 1000. For each of February and March
  // it takes away the uncleared deposit of 100 and adds back the uncleared check of 40: 1000 + 2 *
  // (-100 + 40) = 880. The cleared 7 and the item not touching CH are left out.
  EXPECT_NEAR(st.BankBalance, 1000 + 2 * (-100 + 40), 1e-9);
  // Only two lines are listed, so the list comes from the working month's file alone, while the
  // balance covered both months.
  ASSERT_EQ(st.ClearingCount, 2);
  EXPECT_EQ(Columns(st.ClearingLines[1], 55, 11), FormatMoney(100));
  EXPECT_EQ(Columns(st.ClearingLines[2], 43, 11), FormatMoney(40));
  EXPECT_EQ(st.ClearingLines[2].substr(0, 17), "    04 CH FD 0101");

  // Clearing the check marks only its record's first byte.
  std::string before = data.Read("MarDAY.DAT");
  st.ClearingLines[2][0] = 'C';
  store.StoreDataSet(DataSet::Recon, "CH");
  std::string after = data.Read("MarDAY.DAT");
  std::string expected = before;
  // Record 2 of MarDAY.DAT, the check, starts at byte 100, and only that byte changes.
  expected[2 * 50] = 'C';
  EXPECT_EQ(after, expected);
}

TEST_F(StoreTest, ClearingListHoldsTheFirstHundredAndCountsTheRest) {
  data.Write("JanBUD.DAT", AccountFile());
  std::string file = TrnCount(104);
  for (int i = 1; i <= 104; ++i) file += TrnRec(" ", " ", "01", "CH", "FD", "", "Check " + std::to_string(i), "37", i);
  data.Write("JanDAY.DAT", file);
  store.ReadDataSet(DataSet::Accounts);
  store.ReadDataSet(DataSet::Recon, "CH");
  EXPECT_EQ(st.ClearingCount, 100);
  // 104 uncleared checks: the list stops at 100 and the other 4 are only counted.
  EXPECT_EQ(st.ClearingOverflow, 4);
  for (int n = 1; n <= 100; ++n) st.ClearingLines[n][0] = 'C';
  store.StoreDataSet(DataSet::Recon, "CH");
  std::string after = data.Read("JanDAY.DAT");
  // Byte 100 * 50 is the first byte of record 100, the last check in the list.
  EXPECT_EQ(after[100 * 50], 'C');
  EXPECT_EQ(after[101 * 50], ' ');  // the 101st was not in the list and stays uncleared
}

TEST_F(StoreTest, ReadLaterBalanceAndLastCheckScan) {
  std::string apr = AccountFile();
  apr.replace(3 * 50 + 26, 8, Real(777));  // Food in April
  data.Write("JanBUD.DAT", AccountFile());
  data.Write("AprBUD.DAT", apr);
  data.Write("FebDAY.DAT", TrnCount(2) + TrnRec(" ", " ", "01", "CH", "FD", "0042", "a", "37", 1) +
                               TrnRec(" ", " ", "02", "CH", "FD", "    ", "b", "37", 1));
  data.Write("MayDAY.DAT", TrnCount(1) + TrnRec(" ", " ", "01", "CH", "FD", "0099", "later", "37", 1));
  store.ReadDataSet(DataSet::Accounts);
  // The value comes from the year-to-date real at offset 26 of that month's file. A missing month
  // file or an unknown code gives 0.
  EXPECT_DOUBLE_EQ(store.ReadLaterBalance("FD", 4), 777);
  EXPECT_DOUBLE_EQ(store.ReadLaterBalance("FD", 6), 0);  // no such file
  EXPECT_DOUBLE_EQ(store.ReadLaterBalance("ZZ", 4), 0);
  st.CurrentMonth = 4;
  // With CurrentMonth 4 May's file is not scanned, so February's 0042 gives 42 and the blank
  // number is passed over. At 5, May's 0099 gives 99.
  EXPECT_EQ(store.LastCheckScan(), 42);
  st.CurrentMonth = 5;
  EXPECT_EQ(store.LastCheckScan(), 99);
}

}  // namespace
}  // namespace fin
