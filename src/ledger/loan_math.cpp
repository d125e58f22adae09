/*
 * Computes loan figures with the annuity formula. RatePerPayment turns a yearly percent into a
 * per-payment fraction, LoanPayment and LoanAmountFromPayment apply the formula in each direction,
 * and PaymentInterest brings each period's interest to whole cents. Amortize and LoanPaymentSplit
 * both walk the balance from the loan amount one payment at a time, so cent rounding at each step
 * carries into later payments just as in a full schedule.
 */
#include "ledger/loan_math.h"

#include <cmath>
#include <cstdio>

#include "base/money.h"
#include "base/text.h"

namespace fin {

namespace {

// A payment number past this cannot be typed anywhere and would only come from
// a damaged file; it is refused rather than looped over.
constexpr int kLargestPaymentNumber = 9999;

}  // namespace

// 6 percent with 12 payments a year gives 6 / 1200 = 0.005.
double RatePerPayment(double annualRate, int paymentsPerYear) {
  return annualRate / (static_cast<double>(paymentsPerYear) * 100.0);
}

// Payment = A * i / (1 - (1 + i)^-n); a rate of 0 would divide zero by zero, which LoanTermsValid
// rules out by requiring at least 1 percent.
double LoanPayment(double amount, double i, int n) { return amount * i / (1.0 - 1.0 / std::pow(1.0 + i, n)); }

double LoanAmountFromPayment(double payment, double i, int n) {
  return (1.0 - 1.0 / std::pow(1.0 + i, n)) * payment / i;
}

// A balance of 1234.56 at 0.005 gives 617.28 cents, cut to 617, so 6.17.
double PaymentInterest(double balance, double i) { return std::floor(balance * i * 100.0 + kInterestRounding) / 100.0; }

bool LoanTermsValid(double annualRate, int paymentsPerYear, int years, double amountGiven) {
  const long long n = static_cast<long long>(paymentsPerYear) * years;
  // Payments per year must be positive on its own, so two negative factors cannot pass with a
  // positive product.
  return annualRate >= 1 && annualRate <= 99 && n >= 1 && amountGiven >= 1 && paymentsPerYear >= 1;
}

std::vector<AmortizationLine> Amortize(double amount, double annualRate, int paymentsPerYear, int years,
                                       int firstPayment, int maxLines) {
  std::vector<AmortizationLine> lines;
  if (!LoanTermsValid(annualRate, paymentsPerYear, years, amount)) return lines;
  const double i = RatePerPayment(annualRate, paymentsPerYear);
  const int n = paymentsPerYear * years;
  const double payment = LoanPayment(amount, i, n);
  double balance = amount;
  // With firstPayment 13 on a 360-payment loan, payments 1-12 move the balance without being kept;
  // the loop also ends once maxLines lines are held.
  for (int k = 1; k <= n && static_cast<int>(lines.size()) < maxLines; ++k) {
    const double interest = PaymentInterest(balance, i);
    balance = balance - payment + interest;
    if (k >= firstPayment) lines.push_back({k, payment, interest, payment - interest, balance});
  }
  return lines;
}

std::string AmortizationLineText(const AmortizationLine& line) {
  return RightAlign(std::to_string(line.number), 4) + "  " + FormatMoney(line.payment) + " " +
         FormatMoney(line.interest) + " " + FormatMoney(line.principal) + " " + FormatMoney(line.balance);
}

LoanPaymentParts LoanPaymentSplit(const Loan& loan) {
  LoanPaymentParts parts;
  if (!LoanTermsValid(loan.InterestRate, loan.PaymentsPerYear, loan.Years, loan.LoanAmount)) return parts;
  if (loan.PaymentsMade < 1 || loan.PaymentsMade > kLargestPaymentNumber) return parts;
  const double i = RatePerPayment(loan.InterestRate, loan.PaymentsPerYear);
  parts.payment = LoanPayment(loan.LoanAmount, i, loan.PaymentsPerYear * loan.Years);
  double balance = loan.LoanAmount;
  // After the loop, interest holds the interest of payment number PaymentsMade and balance the
  // balance after it.
  for (int k = 1; k <= loan.PaymentsMade; ++k) {
    parts.interest = PaymentInterest(balance, i);
    balance = balance - parts.payment + parts.interest;
  }
  parts.principal = parts.payment - parts.interest;
  parts.valid = true;
  return parts;
}

std::string RateText(double rate) {
  if (!std::isfinite(rate)) return "0";
  char buffer[64];
  // Tries 6 significant digits down to 1 and keeps the first %g text of at most six characters
  // with no exponent: 7.25 stays "7.25", while 12.345678 gives "12.3457" (seven characters) and so
  // falls to "12.346".
  for (int digits = 6; digits >= 1; --digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, rate);
    std::string text = buffer;
    if (text.size() <= 6 && text.find('e') == std::string::npos) return text;
  }
  // Reached when every precision gives an exponent, as for 1000000, whose %g text is "1e+06".
  return rate < 0 ? "-99999" : "999999";
}

}  // namespace fin
