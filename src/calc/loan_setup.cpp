/*
 * Implements two loan commands that share the same parse and validate steps. LoanSetup asks for a
 * loan number, then fills an eleven-row form from that loan's stored text and terms. On F9 with
 * valid terms it writes the typed values back into st.Loans, then re-shows the form until the
 * principal and interest codes name a liability and an expense account. AmortizationSchedule
 * prefills its form from loan slot kLoanSlots, reads the terms the same way, and writes the
 * schedule into the report buffer. Every form loop ends on Esc or a menu key, and accepts only F9
 * with valid values.
 */
#include "calc/loan_setup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/money.h"
#include "base/text.h"
#include "ledger/loan_math.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "ui/form.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

namespace {

// A name that was never set up is code-0 characters; the form shows blanks.
std::string PrintableLoanText(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '\0', ' ');
  return s;
}

// Trims the formatted amount's leading blanks, then pads to 11 characters, the width of the money
// fields in both forms.
std::string MoneyField(double amount) { return Pad(TrimLeft(FormatMoney(amount)), 11); }
std::string WholeField(int value, size_t width) { return RightAlign(std::to_string(value), width); }
int WholeOf(const std::string& text) {
  double v = ParseNumber(text);
  // The negated test also rejects NaN. Anything outside the range gives 0, so the terms check that
  // follows rejects it.
  if (!(v > -100000 && v < 100000)) return 0;
  // The cast truncates toward zero: "12.9" gives 12 and "-3.7" gives -3.
  return static_cast<int>(v);
}

// The loan number (1-8) typed in the one-row form; 0 when the user cancelled.
int AskLoanNumber(Ui& ui) {
  // The field starts as one blank. On every retry it keeps the text typed last.
  std::string answer = " ";
  for (;;) {
    std::vector<std::string> labels{"Enter Loan number :"};
    std::vector<std::string> values{answer};
    std::string key;
    RunForm(ui, labels, values, key, kLoanNumberForm);
    // Returning 0 tells LoanSetup that no loan was chosen.
    if (ui.MenuKeyPressed != MenuExit::None || key == keys::kEsc) return 0;
    answer = values[0];
    // Any key but F9 re-shows the form with the typed text kept.
    if (key != keys::F(9)) continue;
    const std::string t = Trim(answer);
    // Only a single digit 1-8 is accepted after trimming, so "10" or "0" beeps and asks again.
    // Subtracting '0' turns the digit character into its value: '3' gives 3.
    if (t.size() == 1 && t[0] >= '1' && t[0] <= '8') return t[0] - '0';
    ui.ErrorBeep();
  }
}

}  // namespace

void LoanSetup(Ui& ui, DataStore&) {
  LedgerState& st = ui.state;
  if (st.DataOpen != 1) {
    ui.Tools().ShowHelp(ui, 20, 0);
    return;
  }
  const int number = AskLoanNumber(ui);
  if (number == 0) return;
  // Indexed directly by the loan number 1-8.
  Loan& loan = st.Loans[number];
  // The 34 characters are a 24-character description, then five 2-character account codes at
  // columns 25, 27, 29, 31 and 33.
  const std::string text = PrintableLoanText(Pad(loan.LoanText, 34));
  // Value rows 0-5 are the text fields and rows 6-10 the terms. The same vector persists across
  // passes, so a rejected entry stays on screen.
  std::vector<std::string> values{Columns(text, 1, 24),
                                  Columns(text, 25, 2),
                                  Columns(text, 27, 2),
                                  Columns(text, 29, 2),
                                  Columns(text, 31, 2),
                                  Columns(text, 33, 2),
                                  WholeField(loan.PaymentsMade, 3),
                                  MoneyField(loan.PaymentAmount),
                                  WholeField(loan.PaymentsPerYear, 2),
                                  WholeField(loan.Years, 2),
                                  RightAlign(RateText(loan.InterestRate), 6)};
  for (;;) {
    std::vector<std::string> labels{"Description :",
                                    "Principal Loan Account :",
                                    "Interest Expense Account :",
                                    "Other Account #1 :",
                                    "Other Account #2 :",
                                    "Other Account #3 :",
                                    "Payments made to date :",
                                    "Payment Amount :",
                                    "Number of Annual Payment :",
                                    "Length of Loan (years) :",
                                    "Annual Interest Rate :"};
    std::string key;
    // Form rows 7-11, that is values[6]..values[10], are the number fields.
    RunForm(ui, labels, values, key, kLoanSetupForm, NumberRows({7, 8, 9, 10, 11}));
    if (ui.MenuKeyPressed != MenuExit::None || key == keys::kEsc) return;
    if (key != keys::F(9)) continue;

    const int made = WholeOf(values[6]);
    const double payment = ParseNumber(values[7]);
    const int perYear = WholeOf(values[8]);
    const int years = WholeOf(values[9]);
    const double rate = ParseNumber(values[10]);
    // A negative count of payments made would leave no payment to split.
    if (!LoanTermsValid(rate, perYear, years, payment) || made < 0) {
      ui.ErrorBeep();
      continue;
    }
    std::string codes;
    // Each code is padded to two characters and upper-cased, so "a" becomes "A ". The five codes
    // give 10 characters, which with the 24-character description restores the 34-character
    // layout.
    for (int r = 1; r <= 5; ++r) codes += Upper(Pad(values[static_cast<size_t>(r)], 2));
    loan.LoanText = Pad(values[0], 24) + codes;
    loan.PaymentsMade = made;
    loan.PaymentAmount = payment;
    // The loan amount is derived rather than typed: the payment discounted at the per-payment rate
    // over perYear * years payments. For example, 12 a year for 30 years gives 360 payments.
    loan.LoanAmount = LoanAmountFromPayment(payment, RatePerPayment(rate, perYear), perYear * years);
    loan.PaymentsPerYear = perYear;
    loan.Years = years;
    loan.InterestRate = rate;
    // The loan is already updated and marked changed before the account checks below. A failing
    // check only re-shows the form.
    st.LoansChanged = true;

    // Columns 1-2 of the codes hold the principal account and columns 3-4 the interest account.
    if (AccountTypeOfCode(st, Columns(codes, 1, 2)) != kLiability) {
      ui.Alert("Principal Loan account must be a liability account.", kMessageForm);
      continue;
    }
    if (AccountTypeOfCode(st, Columns(codes, 3, 2)) != kExpense) {
      ui.Alert("Interest Expense must be an Expense account.", kMessageForm);
      continue;
    }
    // The command leaves here only after both account types match.
    return;
  }
}

void AmortizationSchedule(Ui& ui) {
  LedgerState& st = ui.state;
  const Loan& slot = st.Loans[kLoanSlots];
  // The starting payment defaults to 1. The other fields come from the last slot, kLoanSlots, not
  // from a numbered loan.
  std::vector<std::string> values{"1  ", MoneyField(slot.LoanAmount), WholeField(slot.PaymentsPerYear, 2),
                                  WholeField(slot.Years, 2), RightAlign(RateText(slot.InterestRate), 6)};
  double amount = 0, rate = 0;
  int perYear = 0, years = 0;
  for (;;) {
    std::vector<std::string> labels{"Starting Payment :", "Original Loan Amount :", "Number of Annual Payment :",
                                    "Length of Loan (years) :", "Annual Interest Rate :"};
    std::string key;
    RunForm(ui, labels, values, key, kScheduleForm, FieldKinds(values.size(), FieldKind::Number));
    if (ui.MenuKeyPressed != MenuExit::None || key == keys::kEsc) return;
    if (key != keys::F(9)) continue;
    amount = ParseNumber(values[1]);
    perYear = WholeOf(values[2]);
    years = WholeOf(values[3]);
    rate = ParseNumber(values[4]);
    // Here the second field is the loan amount itself, checked by the same terms test that
    // LoanSetup applies to the payment.
    if (LoanTermsValid(rate, perYear, years, amount)) break;
    ui.ErrorBeep();
  }

  StartReport(ui, kLoanSchedule);
  ui.ShowStatusLine("Calculating Amortization Schedule . . .");
  // The heading echoes the typed text trimmed, not the parsed numbers, and ends with a blank line.
  std::vector<std::string> lines{"Beginning Balance  $ " + Trim(values[1]), "Interest Rate " + Trim(values[4]) + " %",
                                 "Length of Loan " + Trim(values[3]) + " years",
                                 "Number of Annual Payments " + Trim(values[2]), ""};
  // The first payment number is typed as a whole number. "1" starts the schedule at the first
  // payment.
  for (const AmortizationLine& line : Amortize(amount, rate, perYear, years, WholeOf(values[0])))
    lines.push_back(AmortizationLineText(line));
  int n = 0;
  for (const std::string& line : lines) {
    // The buffer is filled from index 1. Lines beyond kReportLines are dropped, and
    // ReportLineCount records how many were kept.
    if (n >= kReportLines) break;
    st.ReportBuffer[++n] = Pad(line, kReportWidth);
  }
  st.ReportLineCount = n;
  ScrollMainList(ui, "");
}

}  // namespace fin
