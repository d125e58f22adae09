/*
 * Tests account lookup and sorting on a LedgerState filled by Add, which appends to a type's
 * 1-based slots. FindAccount is checked for the type, slot and heading row it reports and for
 * telling reserved codes from unknown ones; SortAccounts and SortList are checked for the order
 * they leave and for counts outside the arrays' bounds.
 */
#include "model/accounts.h"

#include <gtest/gtest.h>

namespace fin {
namespace {

void Add(LedgerState& st, int type, const std::string& name, const std::string& code) {
  // Pre-increment makes the first account of a type slot 1.
  int j = ++st.AccountCount[type];
  st.Accounts[type][j].Name = name;
  st.Accounts[type][j].Code = code;
}

TEST(FindAccount, FindsTypeSlotAndHeadingRow) {
  LedgerState st;
  Add(st, 1, "Salary", "SA");
  Add(st, 2, "Food", "FD");
  Add(st, 2, "Rent", "RE");
  Add(st, 5, "Checking", "CH");
  AccountRef r = FindAccount(st, "RE");
  EXPECT_EQ(r.kind, CodeKind::Account);
  EXPECT_EQ(r.type, 2);
  EXPECT_EQ(r.typeCode, "EXP");
  EXPECT_EQ(r.slot, 2);
  EXPECT_EQ(r.headingRow, 3);  // heading of type 1 is row 1, its one account row 2
  // Rows: type 1's heading and SA, type 2's heading, FD and RE, then the headings of types 3 and
  // 4, so type 5's heading is row 8.
  EXPECT_EQ(FindAccount(st, "CH").headingRow, 5 + 3);
}

TEST(FindAccount, ReservedCodesAreToldApartFromUnknownOnes) {
  LedgerState st;
  Add(st, 5, "Checking", "CH");
  struct Case {
    const char* code;
    CodeKind kind;
  };
  // G0 to G5 and L1 to L8 are reserved; codes just past either range and the lower-case form of a
  // real code are unknown, so matching is case-sensitive.
  const Case cases[] = {{"G0", CodeKind::Reserved}, {"G5", CodeKind::Reserved}, {"L1", CodeKind::Reserved},
                        {"L8", CodeKind::Reserved}, {"G6", CodeKind::Unknown},  {"L0", CodeKind::Unknown},
                        {"L9", CodeKind::Unknown},  {"ch", CodeKind::Unknown},  {"XX", CodeKind::Unknown}};
  for (const Case& c : cases) {
    AccountRef r = FindAccount(st, c.code);
    EXPECT_EQ(r.kind, c.kind) << c.code;
    // Neither kind is an account, so every lookup gives type 0, slot 0 or a null pointer.
    EXPECT_FALSE(r.IsAccount()) << c.code;
    EXPECT_EQ(r.type, 0) << c.code;
    EXPECT_EQ(r.slot, 0) << c.code;
    EXPECT_EQ(AccountByCode(st, c.code), nullptr) << c.code;
    EXPECT_EQ(AccountTypeOfCode(st, c.code), 0) << c.code;
  }
  EXPECT_EQ(AccountByCode(st, "CH"), &st.Accounts[5][1]);
  EXPECT_EQ(AccountTypeOfCode(st, "CH"), 5);
}

TEST(SortList, AccountsByNameTransactionsByDayStable) {
  LedgerState st;
  Add(st, 2, "Rent", "RE");
  Add(st, 2, "Food", "FD");
  Add(st, 2, "Auto", "AU");
  st.Accounts[2][1].YearToDate = 5;
  SortAccounts(st, 2);
  EXPECT_EQ(st.Accounts[2][1].Code, "AU");
  EXPECT_EQ(st.Accounts[2][3].Code, "RE");
  // Figures move with their account when sorted by name.
  EXPECT_EQ(st.Accounts[2][3].YearToDate, 5);

  st.TransactionCount = 4;
  st.Transactions[1] = "    12 first";
  st.Transactions[2] = "     3 second";
  st.Transactions[3] = "    12 third";
  st.Transactions[4] = "    03 fourth";
  st.Transactions[5] = "    01 beyond the count";
  // Days " 3" and "03" sort equal and keep their order, as do the two 12s; slot 5 lies beyond the
  // count and is not touched.
  SortList(st, SortKind::Transactions);
  EXPECT_EQ(st.Transactions[1], "     3 second");
  EXPECT_EQ(st.Transactions[2], "    03 fourth");
  EXPECT_EQ(st.Transactions[3], "    12 first");
  EXPECT_EQ(st.Transactions[4], "    12 third");
  EXPECT_EQ(st.Transactions[5], "    01 beyond the count");
}

TEST(SortList, CountsBeyondTheBoundAreClamped) {
  LedgerState st;
  st.TransactionCount = 5000;
  st.ReminderCount = -3;
  // Counts above the array size or below zero must not throw.
  EXPECT_NO_THROW(SortList(st, SortKind::Transactions));
  EXPECT_NO_THROW(SortList(st, SortKind::Reminders));
}

}  // namespace
}  // namespace fin
