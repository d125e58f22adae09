#include "ledger/loan_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/money.h"

namespace fin {
namespace {

TEST(LoanMath, TheTwelvePaymentExampleToTheCent) {
  const double i = RatePerPayment(12, 12);
  EXPECT_DOUBLE_EQ(i, 0.01);
  EXPECT_NEAR(LoanPayment(10000, i, 12), 888.4878868, 1e-7);

  std::vector<AmortizationLine> s = Amortize(10000, 12, 12, 1, 1);
  ASSERT_EQ(s.size(), 12u);
  EXPECT_EQ(AmortizationLineText(s[0]), "   1       888.49      100.00      788.49     9211.51");
  EXPECT_EQ(FormatMoney(s[1].interest), "      92.12");
  EXPECT_EQ(s[11].number, 12);
  EXPECT_EQ(FormatMoney(s[11].interest), "       8.80");
  EXPECT_NEAR(s[11].balance, 0.005, 0.001);
  EXPECT_EQ(FormatMoney(s[11].balance), "       0.01");
}

TEST(LoanMath, TheLoanAmountFollowsFromThePayment) {
  EXPECT_NEAR(LoanAmountFromPayment(888.49, RatePerPayment(12, 12), 12), 10000.0238, 0.00005);
}

TEST(LoanMath, HalfACentGoesUp) {
  EXPECT_DOUBLE_EQ(PaymentInterest(1234.5, 0.01), 12.35);  // 12.345
  EXPECT_DOUBLE_EQ(PaymentInterest(1234.4, 0.01), 12.34);
  EXPECT_DOUBLE_EQ(PaymentInterest(10000, 0.01), 100.00);
}

TEST(LoanMath, TheLimits) {
  struct Case {
    double rate;
    int perYear, years;
    double amount;
    bool valid;
  };
  const Case cases[] = {
      {0.5, 12, 1, 1000, false}, {100, 12, 1, 1000, false}, {12, 0, 1, 1000, false}, {12, 12, 0, 1000, false},
      {12, 12, 1, 0.99, false},  {1, 12, 1, 1, true},       {99, 1, 1, 1000, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LoanTermsValid(c.rate, c.perYear, c.years, c.amount), c.valid)
        << c.rate << " " << c.perYear << " " << c.years << " " << c.amount;
  EXPECT_TRUE(Amortize(1000, 0.5, 12, 1, 1).empty());
}

TEST(LoanMath, TheScheduleStartsWhereAskedAndStopsAt361Payments) {
  std::vector<AmortizationLine> from13 = Amortize(100000, 8, 12, 30, 13);
  ASSERT_EQ(from13.size(), 348u);
  EXPECT_EQ(from13.front().number, 13);
  EXPECT_EQ(from13.back().number, 360);
  // The balances are those of the whole loan: payment 13 of the full schedule.
  EXPECT_DOUBLE_EQ(from13.front().balance, Amortize(100000, 8, 12, 30, 1)[12].balance);

  std::vector<AmortizationLine> forty = Amortize(100000, 8, 12, 40, 1);
  ASSERT_EQ(forty.size(), 361u);
  EXPECT_EQ(forty.back().number, 361);
  std::vector<AmortizationLine> fortyFrom100 = Amortize(100000, 8, 12, 40, 100);
  ASSERT_EQ(fortyFrom100.size(), 361u);
  EXPECT_EQ(fortyFrom100.back().number, 460);
}

// An independent check: the closed-form annuity. After k - 1 payments the
// balance is L(1+i)^(k-1) - P((1+i)^(k-1) - 1)/i, payment k's interest is that
// balance times i, and its principal the rest of the payment. Every payment's
// interest and principal agree within a cent. The balance differs from the
// exact one only by the cents' rounding carried forward with interest: at most
// half a cent per payment, grown at the loan's rate.
TEST(LoanMath, AThirtyYearMortgageAgreesWithTheAnnuityFormula) {
  const double amount = 250000, rate = 6.5;
  const double i = rate / 1200;
  const double payment = amount * i / (1 - std::pow(1 + i, -360));
  std::vector<AmortizationLine> s = Amortize(amount, rate, 12, 30, 1);
  ASSERT_EQ(s.size(), 360u);
  double roundingBound = 0;
  for (const AmortizationLine& line : s) {
    const double g = std::pow(1 + i, line.number - 1);
    const double before = amount * g - payment * (g - 1) / i;
    const double after = before * (1 + i) - payment;
    roundingBound = roundingBound * (1 + i) + 0.005;
    EXPECT_NEAR(line.payment, payment, 1e-9) << line.number;
    EXPECT_NEAR(line.interest, before * i, 0.01) << line.number;
    EXPECT_NEAR(line.principal, payment - before * i, 0.01) << line.number;
    EXPECT_NEAR(line.balance, after, roundingBound) << line.number;
  }
  EXPECT_EQ(FormatMoney(s.front().interest), "    1354.17");
  EXPECT_NEAR(s.back().balance, 0, 1);
}

TEST(LoanMath, ThePaymentSplitOfAStoredLoan) {
  Loan loan;
  loan.LoanAmount = 10000;
  loan.InterestRate = 12;
  loan.Years = 1;
  loan.PaymentsPerYear = 12;
  loan.PaymentsMade = 1;
  LoanPaymentParts first = LoanPaymentSplit(loan);
  ASSERT_TRUE(first.valid);
  EXPECT_DOUBLE_EQ(first.interest, 100);
  EXPECT_NEAR(first.principal, 788.4878868, 1e-7);
  loan.PaymentsMade = 12;
  EXPECT_DOUBLE_EQ(LoanPaymentSplit(loan).interest, 8.80);
  // No payment before the first; a loan whose amount is below 1 cannot be computed.
  loan.PaymentsMade = 0;
  EXPECT_FALSE(LoanPaymentSplit(loan).valid);
  loan.PaymentsMade = 1;
  loan.LoanAmount = 0.5;
  EXPECT_FALSE(LoanPaymentSplit(loan).valid);
}

TEST(LoanMath, TheRateTextFitsItsField) {
  EXPECT_EQ(RateText(12), "12");
  EXPECT_EQ(RateText(8.5), "8.5");
  EXPECT_EQ(RateText(8.333333333), "8.3333");
  EXPECT_EQ(RateText(0), "0");
}

}  // namespace
}  // namespace fin
