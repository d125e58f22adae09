#include "model/accounts.h"

#include <gtest/gtest.h>

namespace fin {
namespace {

void Add(LedgerState& st, int type, const std::string& name, const std::string& code) {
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
  EXPECT_EQ(r.notFound, 0);
  EXPECT_EQ(r.type, 2);
  EXPECT_EQ(r.typeCode, "EXP");
  EXPECT_EQ(r.slot, 2);
  EXPECT_EQ(r.headingRow, 3);  // heading of type 1 is row 1, its one account row 2
  EXPECT_EQ(FindAccount(st, "CH").headingRow, 5 + 3);
}

TEST(FindAccount, ReservedAndUnknownCodesLeaveTheRestAsItWas) {
  LedgerState st;
  Add(st, 5, "Checking", "CH");
  AccountRef r = FindAccount(st, "CH");
  for (const char* code : {"G0", "G5", "L1", "L8"}) {
    FindAccount(st, code, r);
    EXPECT_EQ(r.notFound, 0) << code;
    EXPECT_EQ(r.type, 5) << code;
  }
  for (const char* code : {"G6", "L0", "L9", "ch", "XX"}) {
    FindAccount(st, code, r);
    EXPECT_EQ(r.notFound, 1) << code;
    EXPECT_EQ(r.slot, 1) << code;
  }
}

TEST(SortList, AccountsByNameTransactionsByDayStable) {
  LedgerState st;
  Add(st, 2, "Rent", "RE");
  Add(st, 2, "Food", "FD");
  Add(st, 2, "Auto", "AU");
  st.Accounts[2][1].YearToDate = 5;
  SortList(st, " 2");
  EXPECT_EQ(st.Accounts[2][1].Code, "AU");
  EXPECT_EQ(st.Accounts[2][3].Code, "RE");
  EXPECT_EQ(st.Accounts[2][3].YearToDate, 5);

  st.TransactionCount = 4;
  st.Transactions[1] = "    12 first";
  st.Transactions[2] = "     3 second";
  st.Transactions[3] = "    12 third";
  st.Transactions[4] = "    03 fourth";
  st.Transactions[5] = "    01 beyond the count";
  SortList(st, "TRAN");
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
  EXPECT_NO_THROW(SortList(st, "TRAN"));
  EXPECT_NO_THROW(SortList(st, "REMIND"));
}

}  // namespace
}  // namespace fin
