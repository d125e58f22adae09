#pragma once
// Whether a year's month files agree with its transactions, and the figures
// they should hold. For each live month (1 up to today's month) every
// account's month balance must be what that month's transactions post to it
// by the posting rule, and its year-to-date figure the previous month's plus
// those postings. January, and the month in which an account first holds a
// figure or moves, are openings: their year-to-date figures are taken as they
// stand. The check and the rebuild are plain computations over the decoded
// files; reading the year and storing rebuilt figures are the two functions
// at the end that touch files.

#include <array>
#include <string>
#include <vector>

#include "store/account_file.h"
#include "store/data_store.h"
#include "store/transaction_file.h"

namespace fin {

// Figures closer than this to what they should be agree.
constexpr double kBalanceTolerance = 0.005;

struct MonthFiles {
  AccountFileLayout accounts;
  std::vector<TransactionRecord> transactions;
};
// Months 1-12; entry 0 is not used.
using YearMonths = std::array<MonthFiles, 13>;

enum class BalanceFigure { MonthBalance, YearToDate };

struct BalanceMismatch {
  int month = 0;
  int type = 0;
  std::string code;
  std::string name;
  BalanceFigure figure = BalanceFigure::MonthBalance;
  double stored = 0;
  double expected = 0;
};

// What month m's transactions post to the account `code` of `type` in that
// month's file by the posting rule (codes are looked up as FindAccount does:
// the first account with the code, types 1 to 6).
double MonthPostings(const MonthFiles& month, int type, const std::string& code);

// The figures of months 1 to `lastMonth` that disagree with the transactions,
// by month, then in the files' account order. A year-to-date figure is
// compared with the stored figure of the month before plus the month's
// postings, so a posting that lost its transaction is named in the month where
// the chain breaks.
std::vector<BalanceMismatch> CheckYear(const YearMonths& year, int lastMonth);

// The year's account files with the month balances and year-to-date figures
// of months 1 to `lastMonth` recomputed from the transactions, each account
// starting from its opening (its year-to-date figure less its month balance
// in its opening month). Later months and all other fields are left as they are.
YearMonths RebuildYear(const YearMonths& year, int lastMonth);

// The rows that name the mismatches for a message (at most `rows` of them,
// then one row saying how many more), each under 72 characters.
std::vector<std::string> MismatchRows(const std::vector<BalanceMismatch>& mismatches, size_t rows);

// Reads the account files of months 1 to `accountMonths` and the transaction
// files of months 1 to `transactionMonths`, each once. Damage in any of them
// is thrown after all are read.
YearMonths ReadYearMonths(DataStore& ds, int accountMonths, int transactionMonths);

// Writes the month balances and year-to-date figures of `rebuilt` (from
// RebuildYear) into the account files of months 1 to `lastMonth`; a file whose
// figures already agree is not written.
void StoreRebuiltYear(DataStore& ds, const YearMonths& rebuilt, int lastMonth);

}  // namespace fin
