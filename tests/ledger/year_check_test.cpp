/*
 * Tests the year check, which compares each month's account figures with the transactions in that
 * month's files, and the rebuild that recomputes those figures. Year data is assembled in memory
 * by SetMonth, one month of accounts and transactions at a time, and BalancedYear gives three
 * months whose figures agree; each case damages a copy of that year and reads CheckYear's findings
 * through Named as one string. Find throws for a missing code, so a mistyped code fails the test
 * instead of changing nothing. The last test runs the check on a demo year written to disk and
 * read back through the data store.
 */
#include "ledger/year_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "base/feedback.h"
#include "base/money.h"
#include "base/text.h"
#include "ledger/account_types.h"
#include "ledger/demo_year.h"
#include "ledger/posting.h"
#include "model/accounts.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

struct Figures {
  int type;
  const char* code;
  double yearToDate;
  double monthBalance;
};

// A transaction between two codes; direction goes into the record as a blank followed by its
// digit.
struct Moved {
  const char* from;
  const char* to;
  int direction;
  double amount;
};

// Replaces month m wholesale; the record number grows once for each type's heading and once per
// account, so with one account per type the records run 2, 4, 6 and so on.
void SetMonth(YearMonths& year, int m, const std::vector<Figures>& accounts, const std::vector<Moved>& moved) {
  MonthFiles& month = year[static_cast<size_t>(m)];
  month = MonthFiles{};
  int record = 0;
  for (int t = 1; t <= kAccountTypes; ++t) {
    ++record;
    for (const Figures& f : accounts) {
      if (f.type != t) continue;
      AccountEntry e;
      e.record = ++record;
      e.account.Name = Pad(std::string("Account ") + f.code, 24);
      e.account.Code = f.code;
      e.account.YearToDate = f.yearToDate;
      e.account.MonthBalance = f.monthBalance;
      month.accounts.accounts[static_cast<size_t>(t)].push_back(e);
    }
  }
  for (const Moved& mv : moved) {
    TransactionRecord t;
    t.source = mv.from;
    t.destination = mv.to;
    t.direction = " " + std::to_string(mv.direction);
    t.amount = mv.amount;
    month.transactions.push_back(t);
  }
}

// January: 1000.00 in checking, 100.00 of groceries paid from it.
// February: a pay of 500.00 into checking. March: 40.00 of groceries.
YearMonths BalancedYear() {
  YearMonths year;
  // January's checking holds 900 after a 100.00 payment, so its opening is 1000; February adds 500
  // (1400) and March takes 40 (1360), while groceries go 100, 100, 140.
  SetMonth(year, 1, {{kIncome, "SA", 0, 0}, {kExpense, "GR", 100, 100}, {kBankAccount, "CH", 900, -100}},
           {{"CH", "GR", 1, 100}});
  SetMonth(year, 2, {{kIncome, "SA", 500, 500}, {kExpense, "GR", 100, 0}, {kBankAccount, "CH", 1400, 500}},
           {{"SA", "CH", 1, 500}});
  SetMonth(year, 3, {{kIncome, "SA", 500, 0}, {kExpense, "GR", 140, 40}, {kBankAccount, "CH", 1360, -40}},
           {{"CH", "GR", 1, 40}});
  return year;
}

// Returns the account by reference so cases can change figures in place; throws when the month
// holds no such code under that type.
Account& Find(YearMonths& year, int m, int type, const std::string& code) {
  for (AccountEntry& e : year[static_cast<size_t>(m)].accounts.accounts[static_cast<size_t>(type)])
    if (e.account.Code == code) return e.account;
  throw std::runtime_error("no account " + code);
}

// Joins findings in CheckYear's order as "month code month|ytd;", so an empty string means nothing
// was named.
std::string Named(const std::vector<BalanceMismatch>& found) {
  std::string out;
  for (const BalanceMismatch& w : found)
    out += std::to_string(w.month) + " " + w.code + (w.figure == BalanceFigure::MonthBalance ? " month" : " ytd") + ";";
  return out;
}

TEST(YearCheck, ThePostingsOfEveryPairOfTypesFollowThePostingRule) {
  // Index 0 is unused, so codes[t] is the code of type t.
  const char* codes[] = {"", "T1", "T2", "T3", "T4", "T5", "T6"};
  for (int entry = 1; entry <= kAccountTypes; ++entry) {
    for (int counterpart = 1; counterpart <= kAccountTypes; ++counterpart) {
      if (entry == counterpart) continue;
      for (int direction : {0, 1}) {
        SCOPED_TRACE(std::to_string(entry) + " " + std::to_string(counterpart) + " " + std::to_string(direction));
        LedgerState st;
        for (int t = 1; t <= kAccountTypes; ++t) {
          st.AccountCount[t] = 1;
          st.Accounts[t][1].Code = codes[t];
        }
        // Posts 123.45 between the entry's and the counterpart's single accounts; the same move is
        // then written as a transaction, with direction 1 making the entry the source.
        PostToWorkingMonth(st, 123.45, codes[counterpart], codes[entry], direction);
        YearMonths year;
        const char* from = direction == 1 ? codes[entry] : codes[counterpart];
        const char* to = direction == 1 ? codes[counterpart] : codes[entry];
        std::vector<Figures> accounts;
        for (int t = 1; t <= kAccountTypes; ++t) accounts.push_back({t, codes[t], 0, 0});
        SetMonth(year, 1, accounts, {{from, to, direction, 123.45}});
        // MonthPostings over that one transaction must give both accounts the month balance the
        // posting produced.
        for (int t : {entry, counterpart})
          EXPECT_DOUBLE_EQ(MonthPostings(year[1], t, codes[t]), st.Accounts[t][1].MonthBalance) << t;
      }
    }
  }
}

TEST(YearCheck, NamesTheMonthWhereAFigureStopsFollowingTheTransactions) {
  struct Case {
    const char* what;
    std::function<void(YearMonths&)> damage;
    const char* named;
  } cases[] = {
      {"balanced", [](YearMonths&) {}, ""},
      // A February grocery payment reached March's file but no transaction file.
      {"a posting without its transaction in later months",
       [](YearMonths& y) {
         // The two changes cancel in total, yet each figure is named, since each is checked
         // against its own account's transactions.
         Find(y, 3, kExpense, "GR").YearToDate += 77.77;
         Find(y, 3, kBankAccount, "CH").YearToDate -= 77.77;
       },
       "3 GR ytd;3 CH ytd;"},
      {"the month's account file saved, its transaction file not",
       [](YearMonths& y) {
         Find(y, 2, kExpense, "GR").YearToDate += 10;
         Find(y, 2, kExpense, "GR").MonthBalance += 10;
         // February's figures are named; March is not, since its year-to-date still equals
         // February's plus March's postings (110 + 40 = 150).
         Find(y, 3, kExpense, "GR").YearToDate += 10;
       },
       "2 GR month;2 GR ytd;"},
      {"January's own figures are an opening",
       [](YearMonths& y) {
         // Adding 250 to every month leaves January taken as the opening and each later month
         // still consistent with it.
         for (int m = 1; m <= 3; ++m) Find(y, m, kBankAccount, "CH").YearToDate += 250;
       },
       ""},
      {"within the tolerance", [](YearMonths& y) { Find(y, 2, kBankAccount, "CH").YearToDate += 0.004; }, ""},
      // One figure off breaks its link to the month before and to the month after.
      {"just beyond it",
       [](YearMonths& y) { Find(y, 2, kBankAccount, "CH").YearToDate += 0.006; },
       "2 CH ytd;3 CH ytd;"},
      {"months after the last are not looked at", [](YearMonths& y) {
         // Month 4's figures and transaction disagree, yet CheckYear(year, 3) looks only at months
         // 1 to 3.
         SetMonth(y, 4, {{kBankAccount, "CH", 99, 99}}, {{"CH", "GR", 1, 5}});
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YearMonths year = BalancedYear();
    c.damage(year);
    // The tolerance lies between 0.004, which passes, and 0.006, which names February and March.
    EXPECT_EQ(Named(CheckYear(year, 3)), c.named);
  }
}

TEST(YearCheck, AnAccountOpenedLaterStartsFromItsOpening) {
  YearMonths year = BalancedYear();
  // Savings created in February with 300.00: nothing before, the opening in
  // February, carried to March; the months before hold zeros.
  for (int m = 1; m <= 3; ++m) {
    AccountEntry e;
    e.account.Code = "SV";
    e.account.YearToDate = m == 1 ? 0 : 300;
    year[static_cast<size_t>(m)].accounts.accounts[kBankAccount].push_back(e);
  }
  // Savings going from 0 in January to 300 in February with no transaction is not named.
  EXPECT_EQ(Named(CheckYear(year, 3)), "");
  Find(year, 3, kBankAccount, "SV").YearToDate = 0;  // the carry into March lost it
  EXPECT_EQ(Named(CheckYear(year, 3)), "3 SV ytd;");
}

TEST(YearCheck, TheRebuildMakesTheFiguresFollowTheTransactionsFromTheOpenings) {
  YearMonths good = BalancedYear();
  YearMonths year = good;
  // January saved with a transaction its file does not hold; February's and
  // March's year-to-date hold it too, and March one that nothing holds.
  Find(year, 1, kExpense, "GR").YearToDate += 10;
  Find(year, 1, kExpense, "GR").MonthBalance += 10;
  Find(year, 2, kExpense, "GR").YearToDate += 10;
  Find(year, 3, kExpense, "GR").YearToDate += 30;
  Find(year, 3, kBankAccount, "CH").YearToDate -= 20;
  ASSERT_NE(Named(CheckYear(year, 3)), "");

  YearMonths rebuilt = RebuildYear(year, 3);
  EXPECT_EQ(Named(CheckYear(rebuilt, 3)), "");
  // Every figure returns to the undamaged value, January's groceries included: 100 and 100, though
  // the damaged file held 110 and 110.
  for (int m = 1; m <= 3; ++m) {
    for (auto [type, code] : {std::pair{kExpense, "GR"}, std::pair{kBankAccount, "CH"}, std::pair{kIncome, "SA"}}) {
      EXPECT_NEAR(Find(rebuilt, m, type, code).YearToDate, Find(good, m, type, code).YearToDate, 1e-9) << m << code;
      EXPECT_NEAR(Find(rebuilt, m, type, code).MonthBalance, Find(good, m, type, code).MonthBalance, 1e-9) << m << code;
    }
  }
}

TEST(YearCheck, MismatchRowsFitAMessageWindow) {
  std::vector<BalanceMismatch> found(11, {7, kExpense, "GR", Pad("Groceries and household", 24),
                                          BalanceFigure::YearToDate, 2615.11, 2537.34});
  // All eleven findings are identical, so only the row count and layout are under test.
  std::vector<std::string> rows = MismatchRows(found, 8);
  ASSERT_EQ(rows.size(), 10u);  // heading, eight, the rest
  // Month 7 shows as Jul, the padded name is trimmed before its code in brackets, and both amounts
  // follow in money format.
  EXPECT_EQ(rows[1], " Jul Groceries and household (GR)  year to date  " + FormatMoney(2615.11) + FormatMoney(2537.34));
  EXPECT_EQ(rows[9], " . . . and 3 more.");
  // Every row stays within 72 characters.
  for (const std::string& row : rows) EXPECT_LE(row.size(), 72u) << row;
}

TEST(YearCheck, TheDemoYearIsInBalanceThroughDecember) {
  TempDir dir;
  CreateDemoYear(dir.Path(), 2026, 12, 31);
  LedgerState st;
  st.DataPath = dir.Path();
  DataStore ds(st, dir.Path(), RealFileSystem(), SilentFeedback());
  // The months are loaded back from disk through the data store before the check over December.
  EXPECT_EQ(Named(CheckYear(ReadYearMonths(ds, 12, 12), 12)), "");
}

}  // namespace
}  // namespace fin
