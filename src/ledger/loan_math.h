#pragma once
// The arithmetic of loans: the payment of a loan, the loan amount that a
// payment pays off, the interest of one payment brought to whole cents, the
// amortization schedule and the split of one payment into principal and
// interest. Pure functions over numbers and the loan record; no screen, no files.

#include <string>
#include <vector>

#include "model/ledger_state.h"

namespace fin {

// Added before the interest is cut to whole cents: a hair above one half, so
// that half a cent goes up even when the product lands just below it.
constexpr double kInterestRounding = 0.5000000819563866;

// The schedule lists at most this many payments (report lines 6 to 366).
constexpr int kMaxScheduleLines = 361;

// Rate per payment: the annual rate in percent over the payments of a year.
double RatePerPayment(double annualRate, int paymentsPerYear);

// The periodic payment of a loan of `amount` at rate `i` per payment over `n` payments.
double LoanPayment(double amount, double i, int n);

// The loan amount that `n` payments of `payment` pay off at rate `i` per payment.
double LoanAmountFromPayment(double payment, double i, int n);

// Interest of one payment on balance B, in whole cents: INT(B * i * 100 + kInterestRounding) / 100.
double PaymentInterest(double balance, double i);

// The limits every loan computation checks: the rate from 1 to 99 percent, at
// least one payment in all, and the amount given (the payment in set-up, the
// loan amount otherwise) at least 1.
bool LoanTermsValid(double annualRate, int paymentsPerYear, int years, double amountGiven);

struct AmortizationLine {
  int number = 0;
  double payment = 0;
  double interest = 0;
  double principal = 0;
  double balance = 0;  // after the payment
};

// Payments `firstPayment` .. N of the loan, at most `maxLines` of them; every
// payment from the first is computed so the balances are those of the whole loan.
std::vector<AmortizationLine> Amortize(double amount, double annualRate, int paymentsPerYear, int years,
                                       int firstPayment, int maxLines = kMaxScheduleLines);

// The text of one schedule line: the number in 4 characters, two blanks, then
// payment, interest, principal and balance as money texts separated by blanks.
std::string AmortizationLineText(const AmortizationLine& line);

// Interest and principal of the payment numbered `loan.PaymentsMade`, computed
// from the loan amount with the payment formula; `valid` is false when the
// loan's terms fail the limits or the payment number is below 1.
struct LoanPaymentParts {
  bool valid = false;
  double payment = 0;
  double interest = 0;
  double principal = 0;
};
LoanPaymentParts LoanPaymentSplit(const Loan& loan);

// The rate as the forms show it: the shortest plain number that fits in six characters.
std::string RateText(double rate);

}  // namespace fin
