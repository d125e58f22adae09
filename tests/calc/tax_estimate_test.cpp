/*
 * Checks the tax estimate. ComputeTax turns tax line amounts, a rate table, a filing status and
 * exemptions into income, deductions, taxable income and tax, either at year end or scaled to a
 * day of the year. TaxLineStartAmount seeds a line from an account, and TaxReportLines lays the
 * estimate out as fixed-width report lines. Most cases use a small made-up table with round
 * thresholds, and one reads the shipped table file.
 */
#include "calc/tax_estimate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/money.h"
#include "base/text.h"

namespace fin {
namespace {

// Every schedule: 10 % from 0, 20 % from 20000 (tax 2000 up to it), 30 % from
// 50000 (8000), 40 % from 100000 (23000). Exemption 2000; standard deduction
// 5000, except 7000 for qualified widowers, whose schedule is doubled.
TaxTable TestTable() {
  TaxTable t;
  t.name = "Test rates";
  t.exemptionAmount = 2000;
  // Statuses index from 1, and status 5 alone gets the larger standard deduction.
  for (int s = 1; s <= 5; ++s) t.standardDeduction[static_cast<size_t>(s)] = 5000;
  t.standardDeduction[5] = 7000;
  for (int s = 1; s <= 4; ++s) {
    // Only status 2 gets doubled thresholds and base taxes, and status 5 gets no schedule here;
    // the bracket test still expects the doubled figures for status 5.
    const double k = s == 2 ? 2 : 1;
    // Each bracket holds its rate, its threshold and the tax owed up to that threshold, so income
    // of 30000 at status 1 owes 2000 + 20 % of 10000 = 4000.
    t.schedules[static_cast<size_t>(s)] = {TaxBracket{0.10, 0, 0}, TaxBracket{0.20, 20000 * k, 2000 * k},
                                           TaxBracket{0.30, 50000 * k, 8000 * k}, TaxBracket{0.40, 100000 * k, 23000 * k}};
  }
  return t;
}

TaxLineValues Lines(std::initializer_list<std::pair<int, double>> values) {
  TaxLineValues v;
  // Every line starts at zero, so a line left out of the list adds nothing.
  v.Fill(0);
  for (auto [line, amount] : values) v[line] = amount;
  return v;
}

TaxEstimate YearEnd(const TaxLineValues& v, int status = 1, int exemptions = 0) {
  // The day number goes unused for scaling at year end; deductions and thresholds stay whole-year
  // figures.
  return ComputeTax(v, TestTable(), status, exemptions, TaxPeriod::YearEnd, 73);
}

TEST(TaxEstimate, MedicalExpensesCountAbove7Point5PercentOfAdjustedGrossIncome) {
  struct Case {
    double medical, allowed;
  } cases[] = {{3000, 900}, {1500, 0}, {2100, 0}};
  // Wages 25000 and other income 5000 make 30000, and the 2000 adjustment leaves 28000, whose 7.5
  // % is 2100. So 3000 of medical costs allows 900, and 1500 allows nothing rather than a negative
  // amount.
  for (const Case& c : cases) {
    TaxEstimate e = YearEnd(Lines({{1, 25000}, {3, 5000}, {15, 2000}, {21, c.medical}}));
    EXPECT_DOUBLE_EQ(e.totalIncome, 30000);
    EXPECT_DOUBLE_EQ(e.totalAdjustments, 2000);
    // The floor is taken with the single-precision 0.075: a hair above 2100.
    EXPECT_NEAR(e.medicalFloor, 2100, 0.001);
    EXPECT_GT(e.medicalFloor, 2100);
    EXPECT_NEAR(e.allowed[21], c.allowed, 0.001) << c.medical;
    // With the floor a hair above 2100, medical costs of exactly 2100 must still give zero, not a
    // tiny negative figure.
    EXPECT_GE(e.allowed[21], 0);
    EXPECT_NEAR(e.itemizedTotal, c.allowed, 0.001);
  }
}

TEST(TaxEstimate, PersonalInterestAndTaxesPaidAreNoDeduction) {
  TaxEstimate e = YearEnd(Lines({{1, 40000}, {25, 1000}, {28, 800}, {29, 300}, {34, 3000}}));
  EXPECT_DOUBLE_EQ(e.itemizedTotal, 1300);
  EXPECT_DOUBLE_EQ(e.allowed[28], 0);
  EXPECT_DOUBLE_EQ(e.taxesPaid, 3000);
}

TEST(TaxEstimate, TheLargerOfStandardAndItemizedDeductionsIsTaken) {
  struct Case {
    int status;
    double itemized, deduction;
  } cases[] = {{1, 4000, 5000}, {1, 6000, 6000}, {1, 5000, 5000}, {5, 6000, 7000}};
  // Itemized 4000 loses to the standard 5000 and 6000 beats it; a tie gives 5000 either way. At
  // status 5, 6000 loses to that status's 7000. The two exemptions of 2000 make 4000.
  for (const Case& c : cases) {
    TaxEstimate e = YearEnd(Lines({{1, 60000}, {15, 1000}, {22, c.itemized}}), c.status, 2);
    EXPECT_DOUBLE_EQ(e.deduction, c.deduction) << c.itemized;
    EXPECT_DOUBLE_EQ(e.exemptionTotal, 4000);
    EXPECT_DOUBLE_EQ(e.taxableIncome, 60000 - 1000 - c.deduction - 4000);
  }
}

TEST(TaxEstimate, TheBracketIsTheLastWhoseThresholdIsNotAboveTaxableIncome) {
  struct Case {
    int status;
    double taxable, tax;
  } cases[] = {
      {1, 10000, 1000},    {1, 20000, 2000},  {1, 30000, 4000},   {1, 150000, 43000},
      {2, 30000, 3000},    {5, 50000, 6000},  {4, 99999, 22999.7},
      // Nothing to tax: no bracket applies below the first threshold.
      {1, 0, 0},           {1, -2500, 0},
  };
  // Status 1 at 150000 owes 23000 + 40 % of 50000 = 43000. Status 2 at 30000 is still below its
  // doubled 40000 threshold, so it owes 10 %. Status 4 at 99999 owes 8000 + 30 % of 49999 =
  // 22999.7.
  for (const Case& c : cases) {
    // Taxable income = wages - standard deduction (no exemptions).
    const double standard = c.status == 5 ? 7000 : 5000;
    TaxEstimate e = YearEnd(Lines({{1, c.taxable + standard}}), c.status);
    EXPECT_DOUBLE_EQ(e.taxableIncome, c.taxable);
    EXPECT_NEAR(e.tax, c.tax, 1e-6) << c.status << " " << c.taxable;
  }
}

// The shipped 2026 schedules for each filing status, worked by hand: inside
// the first bracket, on a bracket's edge, and in the top bracket. Wages are
// the only income; the standard deduction applies and there is no
// personal exemption, so one exemption changes nothing.
TEST(TaxEstimate, The2026SchedulesOfEveryFilingStatus) {
  // The table file is read as raw bytes and handed whole to ReadTaxTables; the assertion stops the
  // test if no table is for 2026.
  std::ifstream in(std::string(FINORAMA_SOURCE_DIR) + "/share/TAX.TBL", std::ios::binary);
  const std::vector<TaxTable> tables =
      ReadTaxTables(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  const TaxTable* table = TableForYear(tables, 2026);
  ASSERT_NE(table, nullptr);
  struct Case {
    int status;
    double wages, taxable, tax;
  } cases[] = {
      // Single, standard deduction 16,100.
      {1, 20000, 3900, 390},  // 10 % of 3,900
      {1, 80000, 63900, 8770},  // 1,240 + 4,560 + 22 % of 13,500 (2,970)
      {1, 66500, 50400, 5800},  // on the 22 % edge: 1,240 + 12 % of 38,000 (4,560)
      // 5,800 + 12,166 + 23,058 + 17,424 + 134,531.25 + 37 % of 359,400 (132,978)
      {1, 1016100, 1000000, 325957.25},
      // Married filing jointly, standard deduction 32,200.
      {2, 42200, 10000, 1000},
      {2, 133000, 100800, 11600},  // on the 22 % edge: 2,480 + 12 % of 76,000 (9,120)
      // 11,600 + 24,332 + 46,116 + 34,848 + 89,687.50 + 37 % of 231,300 (85,581)
      {2, 1032200, 1000000, 292164.5},
      // Married filing separately, standard deduction 16,100.
      {3, 21100, 5000, 500},
      {3, 272325, 256225, 58448},  // on the 35 % edge: 5,800 + 12,166 + 23,058 + 17,424
      // 58,448 + 35 % of 128,125 (44,843.75) + 37 % of 115,650 (42,790.50)
      {3, 516100, 500000, 146082.25},
      // Head of household, standard deduction 24,150.
      {4, 41850, 17700, 1770},  // on the 12 % edge
      {4, 84150, 60000, 6846},  // 1,770 + 12 % of 42,300 (5,076)
      // 1,770 + 5,970 + 8,415 + 23,052 + 17,424 + 134,540 + 37 % of 59,400 (21,978)
      {4, 724150, 700000, 213149},
      // Qualifying widow(er): the joint brackets and deduction.
      {5, 133000, 100800, 11600},
  };
  for (const Case& c : cases) {
    // Comparing through FormatMoney checks the tax to the cent, so differences below half a cent
    // do not fail a case.
    TaxEstimate e = ComputeTax(Lines({{1, c.wages}}), *table, c.status, 1, TaxPeriod::YearEnd, 73);
    EXPECT_DOUBLE_EQ(e.exemptionTotal, 0) << c.status << " " << c.wages;
    EXPECT_DOUBLE_EQ(e.taxableIncome, c.taxable) << c.status << " " << c.wages;
    EXPECT_EQ(FormatMoney(e.tax), FormatMoney(c.tax)) << c.status << " " << c.wages;
  }
}

TEST(TaxEstimate, ToDateScalesDeductionsExemptionsAndBracketsByTheDayNumber) {
  // Day 73 counts 31 + 28 + 14 days, with February at 28 days, so December 31 is day 365.
  EXPECT_EQ(DayNumber(3, 14), 73);
  EXPECT_EQ(DayNumber(1, 1), 1);
  EXPECT_EQ(DayNumber(12, 31), 365);
  // Day 73 is a fifth of the year: standard deduction 1000, exemption 400,
  // thresholds 4000 / 10000 / 20000 with their taxes 400 / 1600 / 4600.
  TaxEstimate e = ComputeTax(Lines({{1, 14400}}), TestTable(), 1, 2, TaxPeriod::ToDate, 73);
  EXPECT_DOUBLE_EQ(e.standardDeduction, 1000);
  EXPECT_DOUBLE_EQ(e.exemptionTotal, 800);
  EXPECT_DOUBLE_EQ(e.taxableIncome, 12600);
  EXPECT_NEAR(e.tax, 1600 + (12600 - 10000) * 0.30, 1e-6);
}

TEST(TaxEstimate, LinesStartFromTheLinkedAccountsYearToDate) {
  LedgerState st;
  st.AccountCount[kIncome] = 1;
  st.Accounts[kIncome][1] = Account{"Wages", "WG", 7300, 0, 0};
  // At year end the 7300 taken by day 73 is projected to a full year, 7300 × 365 / 73 = 36500,
  // while to date it is used as it is. A blank code or a code that matches no account starts the
  // line at 0.
  EXPECT_DOUBLE_EQ(TaxLineStartAmount(st, "WG", TaxPeriod::YearEnd, 73), 36500);
  EXPECT_DOUBLE_EQ(TaxLineStartAmount(st, "WG", TaxPeriod::ToDate, 73), 7300);
  EXPECT_DOUBLE_EQ(TaxLineStartAmount(st, "  ", TaxPeriod::YearEnd, 73), 0);
  EXPECT_DOUBLE_EQ(TaxLineStartAmount(st, "ZZ", TaxPeriod::YearEnd, 73), 0);
  EXPECT_DOUBLE_EQ(TaxLineStartAmount(st, "G0", TaxPeriod::YearEnd, 73), 0);
}

class TaxReport : public ::testing::Test {
 protected:
  // The report facts name status 2 with three exemptions, and ComputeTax is given the same, so the
  // printed facts and the figures agree. The estimate is kept so tests can check its numbers
  // beside the lines.
  std::vector<std::string> Report(const TaxLineValues& v, TaxPeriod period = TaxPeriod::YearEnd) {
    TaxReportFacts f;
    f.nameAndAddress[1] = Pad("Pat Doe", 24);
    f.nameAndAddress[2] = Pad("1 Main St", 24);
    f.period = period;
    f.workingMonth = 3;
    f.today = 14;
    f.tableName = "Test rates";
    f.filingStatus = 2;
    f.exemptions = 3;
    estimate = ComputeTax(v, TestTable(), 2, 3, period, 73);
    return TaxReportLines(f, v, estimate);
  }
  // Line n of the report without its indent and trailing blanks.
  static std::string At(const std::vector<std::string>& r, int n) {
    std::string s = TrimRight(r.at(static_cast<size_t>(n - 1)));
    return n >= 5 && s.size() >= 5 ? s.substr(5) : s;
  }
  TaxEstimate estimate;
};

TEST_F(TaxReport, TheRefundLineShowsAPaymentInParentheses) {
  struct Case {
    double paid;
    std::string text;
  } cases[] = {{3000, "(" + FormatMoney(500) + ")"}, {4000, " " + FormatMoney(500)}, {3500, " " + FormatMoney(0)}};
  // The tax is 3500, so paying 3000 leaves 500 owed, shown in parentheses. Paying 4000 gives a 500
  // refund with a leading blank, and paying exactly 3500 gives 0.00.
  for (const Case& c : cases) {
    // Joint, three exemptions: 46000 - 5000 - 6000 = 35000 taxable at 10 %.
    std::vector<std::string> r = Report(Lines({{1, 46000}, {34, c.paid}}));
    ASSERT_NEAR(estimate.tax, 3500, 1e-6);
    EXPECT_EQ(At(r, 27), "Estimated tax refund/(payment)   " + c.text) << c.paid;
  }
}

TEST_F(TaxReport, SummaryLines) {
  std::vector<std::string> r = Report(Lines({{1, 36000}, {15, 1000}, {34, 3000}}));
  // Every line, blank ones included, is padded to 78 columns.
  for (const std::string& line : r) EXPECT_EQ(line.size(), 78u);
  EXPECT_EQ(r[0], Pad("Pat Doe", 78));
  EXPECT_EQ(r[4], std::string(78, ' '));
  EXPECT_EQ(r[5], Pad("     Income Taxes computed to year end.", 78));
  EXPECT_EQ(At(r, 7), "Using Test rates.");
  EXPECT_EQ(At(r, 8), "Filing status : Married filing jointly");
  EXPECT_EQ(At(r, 9), "Number of personal exemptions : 3");
  // 36000 less the 1000 adjustment is 35000. With no itemized lines the standard 5000 applies, and
  // three exemptions of 2000 make 6000. That leaves 24000 taxable, at 10 % under the doubled first
  // bracket: 2400.
  EXPECT_EQ(At(r, 12), "Gross Income                      " + FormatMoney(36000));
  EXPECT_EQ(At(r, 13), "Total Adjustments to Gross Income " + FormatMoney(1000));
  EXPECT_EQ(At(r, 14), "Adjusted Gross Income             " + FormatMoney(35000));
  EXPECT_EQ(At(r, 16), "Standard Deduction amount         " + FormatMoney(5000));
  EXPECT_EQ(At(r, 18), "Personal Exemption amount         " + FormatMoney(6000));
  EXPECT_EQ(At(r, 19), "Total deductions                  " + FormatMoney(11000));
  EXPECT_EQ(At(r, 21), "Taxable Income                    " + FormatMoney(24000));
  // The rule under the money column starts at column 34 and is 11 bytes wide, as wide as a
  // FormatMoney field.
  EXPECT_EQ(At(r, 22), std::string(34, ' ') + std::string(11, '\xC4'));
  EXPECT_EQ(At(r, 23), "Estimated income tax              " + FormatMoney(2400));
  EXPECT_EQ(At(r, 25), "Estimated Federal taxes paid      " + FormatMoney(3000));
  EXPECT_EQ(At(r, 28), std::string(34, ' ') + std::string(11, '\xCD'));
  EXPECT_EQ(At(r, 29), "");

  std::vector<std::string> toDate = Report(Lines({{1, 36000}}), TaxPeriod::ToDate);
  // The to-date heading names the working month and today's day, and the standard deduction is
  // scaled to a fifth, 1000.
  EXPECT_EQ(At(toDate, 6), "Income Taxes computed through March 14.");
  EXPECT_EQ(At(toDate, 16), "Standard Deduction amount         " + FormatMoney(1000));
}

TEST_F(TaxReport, DetailListsEachSectionWithTheMoneyUnderOneRule) {
  std::vector<std::string> r = Report(Lines({{1, 25000}, {3, 5000}, {15, 2000}, {21, 3000}, {28, 800}, {34, 3000}}));
  EXPECT_EQ(At(r, 30), "INCOME");
  EXPECT_EQ(At(r, 32), RightAlign("Gross Income from your W2 :", 45) + FormatMoney(25000));
  // An unlinked line adds nothing and shows 0.00.
  EXPECT_EQ(At(r, 33), RightAlign("Gross Income from other W2 :", 45) + FormatMoney(0));
  EXPECT_EQ(At(r, 36), "Taxable refunds of state/local income taxes :" + FormatMoney(0));
  EXPECT_EQ(At(r, 46), std::string(45, ' ') + std::string(11, '\xC4'));
  EXPECT_EQ(At(r, 47), std::string(31, ' ') + "Total Income  " + FormatMoney(30000));
  EXPECT_EQ(At(r, 48), std::string(45, ' ') + std::string(11, '\xCD'));
  EXPECT_EQ(At(r, 50), "ADJUSTMENTS TO INCOME");
  EXPECT_EQ(At(r, 52), std::string(8, ' ') + RightAlign("Deductible IRA contribution :", 37) + FormatMoney(2000));
  EXPECT_EQ(At(r, 59), std::string(16, ' ') + "Total Adjustments to Income  " + FormatMoney(2000));
  EXPECT_EQ(At(r, 62), "ITEMIZED DEDUCTIONS");
  EXPECT_EQ(At(r, 64), "Prescriptions, medicines, Doctors, Dentists");
  EXPECT_EQ(At(r, 65), "hospitals, medical ins., premiums paid, etc :" + FormatMoney(3000));
  // The adjusted gross income is 30000 − 2000 = 28000, whose 7.5 % is 2100, leaving 3000 − 2100 =
  // 900 allowed.
  EXPECT_EQ(At(r, 66), "         Less 7.5% of adjusted Gross Income :" + FormatMoney(2100));
  EXPECT_EQ(At(r, 67), "                 Total allowable deductions :" + FormatMoney(900));
  EXPECT_EQ(At(r, 68), "");
  EXPECT_EQ(At(r, 69), RightAlign("State and local taxes you paid :", 45) + FormatMoney(0));
  EXPECT_EQ(At(r, 72), "");
  EXPECT_EQ(At(r, 76), "  Personal interest deduction (not allowed) :" + FormatMoney(0));
  EXPECT_EQ(At(r, 77), "");
  EXPECT_EQ(At(r, 80), "");
  EXPECT_EQ(At(r, 83), RightAlign("Other misc deductions :", 45) + FormatMoney(0));
  // The federal tax paid is not a deduction: it is not listed above the total.
  EXPECT_EQ(At(r, 84), std::string(45, ' ') + std::string(11, '\xC4'));
  EXPECT_EQ(At(r, 85), std::string(18, ' ') + "Total Itemized Deductions  " + FormatMoney(900));
  EXPECT_EQ(r.size(), 86u);
  for (size_t n = 29; n < r.size(); ++n) EXPECT_EQ(r[n].find("Federal Income Taxes"), std::string::npos) << n;
  for (int n = 5; n <= 86; ++n) {
    if (!Trim(r[static_cast<size_t>(n - 1)]).empty()) {
      EXPECT_EQ(r[static_cast<size_t>(n - 1)].substr(0, 5), "     ") << n;
    }
  }
}

}  // namespace
}  // namespace fin
