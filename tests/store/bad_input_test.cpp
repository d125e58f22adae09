// Damaged files are read as far as they go and reported; nothing is trusted.

#include "base/money.h"
#include "store_fixture.h"

#include <limits>

#include "base/text.h"
#include "store/file_problems.h"

namespace fin {
namespace {

using namespace bytes;

// When these are written as amounts, they must be read as type mismatches and replaced by 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Builds a transaction file whose 50-byte count record may claim more or fewer records than
// follow. The memos T1, T2 and so on let the first record be found at columns 19 and 20.
std::string Trns(int count, int records, double amount = 1) {
  std::string file = TrnCount(count);
  for (int i = 1; i <= records; ++i) file += TrnRec(" ", " ", "01", "CH", "FD", "", "T" + std::to_string(i), "37", amount);
  return file;
}

struct CountCase {
  const char* what;
  std::string file;
  int code;
  int count;  // what the table holds afterwards
};

class TransactionCounts : public StoreTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TransactionCounts, AreClampedAndReported) {
  const CountCase& c = GetParam();
  data.Write("JanDAY.DAT", c.file);
  // Starting from 77 shows that, in every case below, the count is replaced by what was really
  // read.
  st.TransactionCount = 77;
  ExpectError(c.code, [&] { store.ReadDataSet(DataSet::Trn); });
  EXPECT_EQ(st.TransactionCount, c.count);
  if (c.count > 0) {
    EXPECT_EQ(Columns(st.Transactions[1], 19, 2), "T1");
  }
}

// A negative count reads nothing, and a count past 360 stops at 360. A count beyond the records,
// or a trailing part record, stops at the last whole record. Bad numbers keep every record. A file
// shorter than its count record reads none.
INSTANTIATE_TEST_SUITE_P(
    Damage, TransactionCounts,
    ::testing::Values(CountCase{"negative count", Trns(-5, 2), err::kBadRecordNumber, 0},
                      CountCase{"count beyond 360", Trns(361, 361), err::kBadRecordNumber, 360},
                      CountCase{"count beyond the file", Trns(5, 2), err::kInputPastEnd, 2},
                      CountCase{"count beyond a part record", Trns(3, 2) + "xx", err::kInputPastEnd, 2},
                      CountCase{"not a number", Trns(2, 2, kNaN), kTypeMismatch, 2},
                      CountCase{"infinite", Trns(1, 1, -kInf), kTypeMismatch, 1},
                      CountCase{"beyond the money limit", Trns(2, 2, 1e308), kTypeMismatch, 2},
                      CountCase{"an empty file", "", err::kInputPastEnd, 0},
                      CountCase{"shorter than its count record", TrnCount(0).substr(0, 49), err::kInputPastEnd, 0},
                      CountCase{"bad amount column", TrnCount(1) + TrnRec("", "", "01", "CH", "FD", "", "T1", "99", 1),
                                kTypeMismatch, 1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(StoreTest, AmountsThatAreNotNumbersReadAsZero) {
  data.Write("JanDAY.DAT", Trns(2, 2, kNaN));
  ExpectError(kTypeMismatch, [&] { store.ReadDataSet(DataSet::Trn); });
  // The NaN amount shows as 0 in the line's money columns, 43 to 53.
  EXPECT_EQ(Columns(st.Transactions[2], 43, 11), FormatMoney(0));
}

TEST_F(StoreTest, AnAmountBeyondTheMoneyLimitIsNamedByFileAndRecordAndReadsAsZero) {
  data.Write("JanDAY.DAT", Trns(1, 1, 9999999.99) + TrnRec(" ", " ", "02", "CH", "FD", "", "T2", "37", -1e308));
  // Replaces the first 50 bytes with a count of 2 so that the second transaction is read. The
  // message counts the count record as record 1, hence record 3.
  data.Write("JanDAY.DAT", TrnCount(2) + data.Read("JanDAY.DAT").substr(50));
  try {
    store.ReadDataSet(DataSet::Trn);
    ADD_FAILURE() << "no error";
  } catch (const AppError& e) {
    EXPECT_STREQ(e.what(), "JanDAY.DAT, record 3: the amount -1e+308 lies beyond the money limit; it reads as 0.");
  }
  // 9999999.99 lies inside the limit and is kept as it is.
  EXPECT_EQ(Columns(st.Transactions[1], 43, 11), FormatMoney(9999999.99));
  EXPECT_EQ(Columns(st.Transactions[2], 43, 11), FormatMoney(0));
}

TEST_F(StoreTest, AccountCountsBeyondTheBoundOrTheFile) {
  // Each of the six types has its own count record. Type 1's -1 reads as 0, and type 2's 500 stops
  // at the one account present, whose NaN figure reads as 0. The types with no block, 3 to 6, stay
  // empty.
  data.Write("JanBUD.DAT", Rec(Int3(-1), 50) + Rec(Int3(500), 50) + AccountRec("Food", "FD", kNaN, 1, 2));
  ExpectError(err::kBadRecordNumber, [&] { store.ReadDataSet(DataSet::Accounts); });
  EXPECT_EQ(st.AccountCount[1], 0);
  EXPECT_EQ(st.AccountCount[2], 1);  // the one account the file holds
  EXPECT_DOUBLE_EQ(st.Accounts[2][1].YearToDate, 0);
  for (int t = 3; t <= 6; ++t) EXPECT_EQ(st.AccountCount[t], 0);
}

TEST_F(StoreTest, AFailedMonthLoadLeavesNoOtherMonthsTables) {
  st.AccountCount[5] = 3;
  st.TransactionCount = 9;
  // Type 1 claims three accounts that are not there, and type 5's earlier count of 3 is cleared as
  // well.
  data.Write("JanBUD.DAT", Rec(Int3(3), 50));
  data.Write("JanDAY.DAT", Trns(1, 1));
  ExpectError(err::kInputPastEnd, [&] { store.LoadMonthData(); });
  EXPECT_EQ(st.AccountCount[1], 0);
  EXPECT_EQ(st.AccountCount[5], 0);
  EXPECT_EQ(st.TransactionCount, 1) << "the other sets are still read";
}

TEST_F(StoreTest, ShortCountedFiles) {
  // A mailing entry spans six 30-byte fields, so 180 bytes make one entry of the three claimed. A
  // count of 76 lies past the bound and reads none.
  data.Write("MLIST.DAT", Rec(Int3(3), 30) + std::string(30 * 6, 'a'));
  ExpectError(err::kInputPastEnd, [&] { store.ReadDataSet(DataSet::Mlist); });
  EXPECT_EQ(st.MailingCount, 1);
  data.Write("MLIST.DAT", Rec(Int3(76), 30));
  ExpectError(err::kBadRecordNumber, [&] { store.ReadDataSet(DataSet::Mlist); });
  EXPECT_EQ(st.MailingCount, 0);

  // Reminder records here are 53 bytes long, and only one follows a count of 4.
  data.Write("REMIND.DAT", Rec(Int3(4), 53, ' ') + std::string(53, ' '));
  ExpectError(err::kInputPastEnd, [&] { store.ReadDataSet(DataSet::Remind); });
  EXPECT_EQ(st.ReminderCount, 1);
}

TEST_F(StoreTest, ADamagedOlderReminderFileIsNotConverted) {
  // A 40-byte count record marks the older reminder layout, and with a NaN in it the file is left
  // byte for byte unconverted.
  std::string file = Rec(Int3(1), 40) + Text("Rent", 24) + Int3(1) + " 3" + Real(kNaN) + "RE" + " ";
  data.Write("REMIND.DAT", file);
  ExpectError(kTypeMismatch, [&] { store.ReadDataSet(DataSet::Remind); });
  EXPECT_EQ(data.Read("REMIND.DAT"), file);
}

TEST_F(StoreTest, UnusualNumbersInGroupsLoansAndTaxIds) {
  data.Write("GROUP.DAT", Text("G", 24) + Text("", 30) + Real(kInf));
  ExpectError(kTypeMismatch, [&] { store.ReadDataSet(DataSet::Group); });
  EXPECT_DOUBLE_EQ(st.Groups[1].GroupAmounts[1], 0);
  // A tax record that cannot be parsed leaves filing status 1 and exemptions 0.
  data.Write("TAXID.DAT", " 9-2");
  ExpectError(kTypeMismatch, [&] { store.ReadDataSet(DataSet::Taxid); });
  EXPECT_EQ(st.FilingStatus, 1);
  EXPECT_EQ(st.Exemptions, 0);
}

TEST_F(StoreTest, DamagedMonthFilesAreReportedByTheOperationsThatScanThem) {
  data.Write("JanBUD.DAT", Rec(Int3(0), 50) + Rec(Int3(1), 50) + AccountRec("Food", "FD", 1, 2, 3));
  data.Write("FebBUD.DAT", Rec(Int3(0), 50) + Rec(Int3(9), 50));
  data.Write("FebDAY.DAT", Trns(400, 2));
  store.ReadDataSet(DataSet::Accounts);
  st.CurrentMonth = 2;
  // FebDAY.DAT's count of 400 is past the bound. FebBUD.DAT's type 2 claims nine accounts but
  // holds none, which the balance lookup, the carry and the budget store each report.
  ExpectError(err::kBadRecordNumber, [&] { store.LastCheckScan(); });
  ExpectError(err::kInputPastEnd, [&] { store.ReadLaterBalance("FD", 2); });
  ExpectError(err::kInputPastEnd, [&] { store.CarryBalances(1); });
  // The failed carry leaves February's file at its original 100 bytes.
  EXPECT_EQ(data.Read("FebBUD.DAT").size(), 100u);
  st.BudgetTable[2][1] = 55;
  ExpectError(err::kInputPastEnd, [&] { store.StoreDataSet(DataSet::Budgets, "FDEXP"); });
  // Offset 100 is Food's record in January, after the two 50-byte count records.
  EXPECT_DOUBLE_EQ(RealAt(data.Read("JanBUD.DAT"), 100 + 34), 55) << "the sound month is still stored";
}

}  // namespace
}  // namespace fin
