/*
 * Builds the row-2 heading of the main list and the printout title for each report kind, and
 * starts or fills a report in LedgerState's buffer. StartReport resets the buffer and its top line
 * only when the kind changes. It then redraws and blanks the panel, sets the line count to 1,
 * sounds a tone and draws the heading. ShowReportLines runs StartReport first, then copies a
 * producer's lines into the buffer and redraws.
 */
#include "ui/report_heading.h"

#include "base/dates.h"
#include "base/text.h"
#include "ui/colours.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace fin {

namespace {

const char kTransactionHeading[] = "C T Dt Sr To Chck Description                 Expense      Income    Transfer";

// A month outside 1-12 gives only blanks of the given width, so the heading's later columns keep
// their places.
std::string MonthIn(int month, size_t width) {
  return RightAlign(month >= 1 && month <= 12 ? MonthNames[static_cast<size_t>(month)] : "", width);
}

}  // namespace

std::string ReportHeading(ReportKindNumber kind, int workingMonth) {
  switch (kind) {
    case kBanner:
      return Pad(" F I N O R A M A   Version 2.31     Household finance and budgets", 78);
    case kTransactionList:
    case kClearingList:
    case kSearchResults:
      return kTransactionHeading;
    case kYearSearchResults:
      // The transaction columns with month-day for the day and the amount
      // columns closed up (the search's YearSearchLine).
      return Pad("C T Date  Sr To Chck Description", 49) + "Expense" + RightAlign("Income", 11) +
             RightAlign("Transfer", 11);
    case kIncomeStatement:
      return "Income and Expenses          " + MonthIn(workingMonth, 11) + "        Y-T-D";
    case kNetWorth:
      return "Personal Net Worth";
    case kAccountBalances:
      return "Account Name             Type       Code      Y-T-D" + MonthIn(workingMonth, 11);
    case kPaymentReminders:
      return "Payment Reminder              JFMAMJJASOND  Due Ntc Code     Amount  Source";
    case kCostBudgets:
      return "Cost Budget               Actual      Budget    Variance";
    case kProfitBudget:
      return "Budgeted Income and Expense  " + MonthIn(workingMonth, 11) + "       Budget     Variance";
    case kCashBudget: {
      std::string s = "Cash Budget                  ";
      // At most four month columns from the open month, stopping at December: month 11 gives
      // November and December only, month 3 gives March to June.
      for (int m = workingMonth; m <= workingMonth + 3 && m <= 12; ++m) s += MonthIn(m, 12);
      return s;
    }
    case kBudgetedCashFlow:
      return "Budgeted Cash Flow           " + MonthIn(workingMonth, 12) + "      Budget    Variance";
    case kLoanSchedule:
      return "  Num     Payment    Interest   Principal     Balance";
    case kAccumulationSchedule:
      return " Future Value            Initial Deposit  Annual Deposits       Total";
    case kTaxEstimate:
      return "Personal Income Tax Estimator";
    case kMailingList:
      return "Mailing List";
    default:
      return "";
  }
}

std::string ReportTitle(ReportKindNumber kind) {
  switch (kind) {
    case kTransactionList: return "Transaction List";
    case kIncomeStatement: return "Income and Expenses";
    case kNetWorth: return "Personal Net Worth";
    case kAccountBalances: return "Account Balances";
    case kPaymentReminders: return "Payment Reminders";
    case kClearingList: return "Clearing Transactions";
    case kCostBudgets: return "Cost Budgets";
    case kProfitBudget: return "Budgeted Income and Expense";
    case kCashBudget: return "Cash Budget";
    case kBudgetedCashFlow: return "Budgeted Cash Flow";
    case kLoanSchedule: return "Loan Amortization";
    case kAccumulationSchedule: return "Accumulation Schedule";
    case kTaxEstimate: return "Personal Income Tax Estimator";
    case kSearchResults:
    case kYearSearchResults: return "Search for Item";
    case kMailingList: return "Mailing List";
    default: return "";
  }
}

void DrawListHeading(Ui& ui, ReportKindNumber kind) {
  Colours c = MainColours(ui.Roles());
  // The leading blank puts the heading over the list's interior, which starts at column 2. Padding
  // to the screen width blanks whatever a longer earlier heading left.
  ui.Screen().Write(2, 1, Pad(" " + ReportHeading(kind, ui.state.WorkingMonth), kScreenCols), c.fg, c.bg);
}

void StartReport(Ui& ui, ReportKindNumber kind) {
  LedgerState& st = ui.state;
  // The same kind keeps its top line and buffer, so a report rebuilt in place stays on the page
  // the user had scrolled to.
  if (kind != st.ReportKind) {
    st.ReportKind = kind;
    st.ReportTopLine = 1;
    st.ReportBuffer.Fill(std::string());
  }
  ScrollMainList(ui, "");
  // The scroll leaves the rows past a list's end as they were: a new report
  // must not show a longer earlier one's lines under its own.
  ClearMainList(ui);
  // The count of 1 makes the panel hold one line until a producer sets its own count.
  st.ReportLineCount = 1;
  ui.platform.speaker.Tone(1000, 0.2);
  DrawListHeading(ui, kind);
}

void ShowReportLines(Ui& ui, ReportKindNumber kind, const std::vector<std::string>& lines) {
  LedgerState& st = ui.state;
  StartReport(ui, kind);
  // Lines past the buffer's capacity kReportLines are dropped. An empty vector sets the count to
  // 0, and the redraw then puts the list at its top.
  int n = static_cast<int>(std::min<size_t>(lines.size(), kReportLines));
  // Buffer lines are numbered from 1, so buffer line i takes vector element i-1.
  for (int i = 1; i <= n; ++i) st.ReportBuffer[i] = Pad(lines[static_cast<size_t>(i - 1)], kReportWidth);
  st.ReportLineCount = n;
  // A second redraw is needed, since StartReport's redraw ran before these lines were in the
  // buffer.
  ScrollMainList(ui, "");
}

}  // namespace fin
