#include "calc/loan_setup.h"

#include "ledger/ledger_fixture.h"
#include "ui/report_heading.h"

namespace fin {
namespace {

class LoanSetupTest : public LedgerTest {
 protected:
  LoanSetupTest() {
    Add(kExpense, "Loan interest", "MI");
    Add(kExpense, "Groceries", "GR");
    Add(kLiability, "Car loan", "MO");
  }
  // The set-up form typed from its first row: description, the two account
  // codes, three blank codes, then payments made, payment, per year, years, rate.
  static std::string Form(const std::string& principal, const std::string& rate) {
    return "Car loan<Down>" + principal + "MI<Down><Down><Down>" + "0  " + Pad("888.49", 11) + "12" + " 1" +
           Pad(rate, 6) + "<F9>";
  }
  int Beeps() {
    int n = 0;
    for (auto [hz, ticks] : h.Tones()) n += hz == 349;
    return n;
  }
};

TEST_F(LoanSetupTest, TheLoanAmountIsDerivedFromThePayment) {
  Type("9<F9>1<F9>" + Form("MO", "12"));
  LoanSetup(ui, ds);
  EXPECT_TRUE(h.ScriptDone());
  const Loan& loan = st.Loans[1];
  EXPECT_EQ(loan.LoanText, Pad("Car loan", 24) + "MOMI      ");
  EXPECT_NEAR(loan.LoanAmount, 10000.0238, 0.00005);
  EXPECT_DOUBLE_EQ(loan.PaymentAmount, 888.49);
  EXPECT_EQ(loan.PaymentsPerYear, 12);
  EXPECT_EQ(loan.Years, 1);
  EXPECT_DOUBLE_EQ(loan.InterestRate, 12);
  EXPECT_EQ(loan.PaymentsMade, 0);
  EXPECT_TRUE(st.LoansChanged);
  EXPECT_EQ(Beeps(), 1);  // loan number 9
  EXPECT_TRUE(ui.alerts.empty());
}

TEST_F(LoanSetupTest, RefusalsBeepAndTheAccountTypesAreChecked) {
  // A rate of 0.5 is refused with a beep only; then the principal account is an
  // Expense account: the loan is stored, the alert shown, and Esc leaves it so.
  Type("2<F9>" + Form("GR", "0.5") + "<Up>" + Pad("12", 6) + "<F9><Esc><Esc>");
  LoanSetup(ui, ds);
  EXPECT_TRUE(h.ScriptDone());
  EXPECT_EQ(Beeps(), 2);  // the rate, then the alert's own
  EXPECT_EQ(ui.alerts, std::vector<std::string>{"Principal Loan account must be a liability account."});
  EXPECT_EQ(Columns(st.Loans[2].LoanText, 25, 4), "GRMI");
}

TEST_F(LoanSetupTest, WithoutADataDirectoryHelpIsShown) {
  st.DataOpen = 0;
  LoanSetup(ui, ds);
  EXPECT_EQ(tools.helpShown, std::vector<int>{20});
}

TEST_F(LoanSetupTest, TheScheduleReportWorksWithoutData) {
  st.DataOpen = 0;
  Type("<Down>" + Pad("10000", 11) + "12" + " 1" + Pad("12", 6) + "<F9>");
  AmortizationSchedule(ui);
  EXPECT_TRUE(h.ScriptDone());
  EXPECT_EQ(st.ReportKind, kLoanSchedule);
  ASSERT_EQ(st.ReportLineCount, 17);
  EXPECT_EQ(Trim(st.ReportBuffer[1]), "Beginning Balance  $ 10000");
  EXPECT_EQ(Trim(st.ReportBuffer[2]), "Interest Rate 12 %");
  EXPECT_EQ(Trim(st.ReportBuffer[3]), "Length of Loan 1 years");
  EXPECT_EQ(Trim(st.ReportBuffer[4]), "Number of Annual Payments 12");
  EXPECT_EQ(Trim(st.ReportBuffer[5]), "");
  EXPECT_EQ(TrimRight(st.ReportBuffer[6]), "   1       888.49      100.00      788.49     9211.51");
  EXPECT_EQ(Columns(st.ReportBuffer[17], 1, 4), "  12");
  EXPECT_EQ(h.RowBytes(2).substr(1, 53), "  Num     Payment    Interest   Principal     Balance");
  // Nothing is kept.
  EXPECT_DOUBLE_EQ(st.Loans[9].LoanAmount, 0);
}

TEST_F(LoanSetupTest, TheScheduleRefusesAZeroRateWithABeep) {
  Type("<Down>" + Pad("10000", 11) + "12" + " 1" + Pad("0", 6) + "<F9><Esc>");
  AmortizationSchedule(ui);
  EXPECT_TRUE(h.ScriptDone());
  EXPECT_EQ(Beeps(), 1);
  EXPECT_NE(st.ReportKind, kLoanSchedule);
}

}  // namespace
}  // namespace fin
