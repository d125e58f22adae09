#pragma once
// What the report buffer holds: the kind of the list on the main screen.

namespace fin {

// Report kinds: what the report buffer holds.
enum ReportKindNumber : int {
  kBanner = 0,
  kTransactionList = 1,
  kIncomeStatement = 2,
  kNetWorth = 3,
  kAccountBalances = 4,
  kPaymentReminders = 5,
  kClearingList = 6,
  kCostBudgets = 7,
  kProfitBudget = 8,
  kCashBudget = 9,
  kBudgetedCashFlow = 10,
  kLoanSchedule = 11,
  kAccumulationSchedule = 12,
  kTaxEstimate = 13,
  kSearchResults = 14,
  kMailingList = 15,
  kYearSearchResults = 16,  // the whole year's search, each line dated
};

}  // namespace fin
