/*
 * Maps a form number to its button bar, its status-line hint and the button selected first. The
 * account, transaction, reminder and group forms, and the message forms, are decided in code.
 * Every other form is looked up in the kForms table, and a form found in neither gets an empty bar
 * and an empty hint. The hints of the reminder and group forms are computed each time they are
 * asked for, from the ledger state or from the form's own labels and values.
 */
#include "ui/form_bars.h"

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "model/reminder_line.h"
#include "ui/ui.h"

namespace fin {

namespace {

// Appended to table hints whose addCancelHint is set, and to the hints of the account form and of
// the transaction form when it modifies an existing transaction; its leading space keeps it apart
// from the hint before it.
const char kCancelHint[] = " Press ESC to cancel.";
const char kRecordCancel[] = "<F9=RECORD>  <Esc=Cancel>";

// One table row: the bar ButtonBar answers, the hint FormStatusHint answers, and whether the
// cancel hint follows that hint. A null hint makes FormStatusHint answer empty, which leaves the
// status line as it is.
struct FormText {
  int form;
  const char* bar;
  const char* hint;  // nullptr: the status line is left alone
  bool addCancelHint;
};

// Forms whose bar and hint are fixed texts.
const FormText kForms[] = {
    {kOpeningBalanceForm, "<F9=ENTER>  <Esc=Cancel>", "F9=ENTER Checking Account Balance.  Press ALT-H for HELP", false},
    {kFreeSplitForm, kRecordCancel, "F9=RECORD Transaction.", true},
    {kNewDataPathForm, kRecordCancel, "F9=RECORD data file path.", true},
    {kExistingDataPathForm, kRecordCancel, "F9=RECORD data file path.", true},
    {kMailingForm, kRecordCancel, "F1=PRINT to Envelope  F5=PRINT to Label  F9=RECORD item.", true},
    {kNameAndAddressForm, kRecordCancel, "F9=RECORD name and address.", true},
    {kAccumulationForm, "<F9=COMPUTE>  <Esc=Cancel>", "F9=COMPUTE accumulation schedule.", true},
    {kBudgetAmountsForm, kRecordCancel, "F9=RECORD budget amounts.", true},
    {kScheduleForm, "<F9=COMPUTE>  <Esc=Cancel>", "F9=COMPUTE amortization schedule.", true},
    {kBackupForm, "<F9=BACKUP>  <Esc=Cancel>", "F9=BACKUP data file.", true},
    {kDateForm, "<F9=RECORD>  <Esc=DEFAULT>", "F9=RECORD date.", false},
    {kColourForm, kRecordCancel, "F1=VIEW new colors  F5=DEFAULT colors  F9=RECORD.", true},
    {kSearchForm, "<F5=TAX>  <F9=SEQUENCE>  <Esc=Cancel>", "F5=SEARCH for Tax items   F9=SEARCH for sequence.", true},
    {kCheckPreviewForm, "<F9=PRINT>  <Esc=Cancel>", "F9=PRINT CHECK.", true},
    {kOverviewForm, "<F5=OVERVIEW>  <F9=CREATE FILE>  <Esc=Cancel>", "F5=GET AN OVERVIEW OF FINORAMA  F9=CREATE Data File.",
     false},
    {kCheckOptionsForm, kRecordCancel, "F9=ENABLE/DISABLE check writing.", true},
    {kReportFileForm, kRecordCancel, "F9=RECORD file.", true},
    {kCalendarForm, "<F9=VIEW MONTH>  <Esc=Cancel>", "F9=VIEW NEW MONTH.", true},
    {kCalculatorForm, "<F9=ENTER>  <Esc=Cancel>", "F9=CALCULATE  + add, - subtract, * multiply, / divide.", true},
    {kTaxStatusForm, kRecordCancel, "F9=RECORD Filing Status and exemptions.", true},
    {kTaxAmountsForm, kRecordCancel, "F9=RECORD Taxable amounts.", true},
    {kTaxCodesForm, kRecordCancel, "F3=ACCOUNTS  F9=RECORD Tax ID Codes  ", true},
    {kGraphParametersForm, kRecordCancel, "F9=RECORD Bar Graph Parameters. ", true},
    {kNewYearTransferForm, "<F9=TRANSFER>  <Esc=Cancel>", "F9=TRANSFER data file for a new year.", true},
    {kPeriodTransferForm, "<F9=ENTER>  <Esc=Cancel>", "F9=TRANSFER to new period.", true},
    {kGroupNumberForm, kRecordCancel, "F9=ENTER Group number (1 to 5) to add or modify.", true},
    {kGroupCodesForm, kRecordCancel, "F9=RECORD Group name and codes.", true},
    {kDiskRetryForm, "<F9=RETRY>  <Esc=Cancel>", nullptr, false},
    {kDeviceRetryForm, "<F9=RETRY>  <Esc=Cancel>", nullptr, false},
    {kNewMonthForm, "<F9=NEW MONTH>  <Esc=Cancel>", nullptr, false},
    {kNewYearForm, "<F9=NEW YEAR>  <Esc=Cancel>", nullptr, false},
    {kCreateDirectoryForm, "<F9=CREATE>  <Esc=Cancel>", nullptr, false},
    {kCreateAccountForm, "<F9=CREATE>  <Esc=Cancel>", nullptr, false},
    {kTaxPeriodForm, "<F5=TO DATE>  <F9=YEAR END>  <Esc=Cancel>", nullptr, false},
    {kDeleteForm, "<F9=DELETE>  <Esc=Cancel>", nullptr, false},
    {kAddToRemindersForm, "<F9=ADD>  <Esc=Cancel>", nullptr, false},
    {kPrintQuestionForm, "<F9=PRINT>  <Esc=Cancel>", nullptr, false},
    {kPrintWhenReadyForm, "<F9=PRINT>  <Esc=Cancel>", nullptr, false},
    {kLoanSetupForm, kRecordCancel, "F9=RECORD", true},
    {kLoanNumberForm, kRecordCancel, "F9=ENTER Loan number (1 to 8) to add or modify.", true},
    {kLoanPaymentForm, "<F9=RECORD>  <F5=COMPUTE>  <Esc=Cancel>", "F9=RECORD  F5=COMPUTE with new Payment Number.", true},
    {kRebuildForm, "<F9=REBUILD>  <Esc=Cancel>", nullptr, false},
    {kImportFileForm, "<F9=READ>  <Esc=Cancel>", "F2=FILES  F3=ACCOUNTS  F9=READ the statement.", true},
    {kImportLineForm, kRecordCancel, "F3=ACCOUNTS  F9=RECORD the line's memo and account.", true},
    {kImportColumnsForm, kRecordCancel, "F9=RECORD the columns of the statement.", true},
    {kUndoForm, "<F9=UNDO>  <Esc=Cancel>", nullptr, false},
    {kRedoForm, "<F9=REDO>  <Esc=Cancel>", nullptr, false},
    {kImportDatesForm, "<F9=MONTH FIRST>  <F5=DAY FIRST>  <Esc=Cancel>",
     "F9=MONTH FIRST (12/31/2026)  F5=DAY FIRST (31/12/2026).", true},
    {kImportReconcileForm, "<F9=RECONCILE>  <Esc=Continue>", nullptr, false},
};

// Forms whose whole bar is <Esc=Continue>. ButtonBar runs this test before the table lookup, so a
// table row for one of these forms would never supply its bar.
bool IsMessageForm(int form) {
  for (int m : {kMessageForm, kNoticeForm, kMessage37Form, kMessage40Form, kEarlierDateForm, kFileCreatedForm,
                kMessage47Form, kFileExistsForm, kFileNotFoundForm})
    if (form == m) return true;
  return false;
}

// A linear search in table order: the first row with the form number wins, and an unknown number
// gives nullptr.
const FormText* Find(int form) {
  for (const FormText& f : kForms)
    if (f.form == form) return &f;
  return nullptr;
}

// FormatMoney's text with any leading blanks removed, so the amount follows the hint's preceding
// text directly.
std::string BarDollars(double v) { return TrimLeft(FormatMoney(v)); }

}  // namespace

// editingExisting matters only for the account form: nonzero gives MODIFY, zero gives CREATE.
// These special cases are checked before the table, so they take precedence over any row it may
// hold for the same forms.
std::string ButtonBar(int form, int editingExisting) {
  if (form == kAccountForm) return editingExisting ? "<F9=MODIFY>  <Esc=Cancel>" : "<F9=CREATE>  <Esc=Cancel>";
  if (form == kTransactionForm || form == kReminderForm || form == kGroupForm) return kRecordCancel;
  if (IsMessageForm(form)) return "<Esc=Continue>";
  const FormText* f = Find(form);
  return f ? f->bar : "";
}

std::string FormStatusHint(Ui& ui, int form, const std::vector<std::string>& labels,
                           const std::vector<std::string>& values) {
  const LedgerState& st = ui.state;
  // The name of the working month, or empty when WorkingMonth is outside 1 to 12, so MonthNames is
  // never indexed with such a value.
  auto month = [&] {
    return st.WorkingMonth >= 1 && st.WorkingMonth <= 12 ? MonthNames[static_cast<size_t>(st.WorkingMonth)]
                                                          : std::string();
  };
  switch (form) {
    case kAccountForm:
      return std::string(ui.EditingExisting ? "F9:MODIFY account." : "F9=CREATE an account.") + kCancelHint;
    case kTransactionForm:
      // A new transaction lists all of its function keys without the cancel hint; modifying one
      // shows fewer keys and appends the cancel hint.
      return ui.EditingExisting ? std::string("F1=Source/Paid To   F3=ACCOUNTS.  F9=RECORD Modify ") + kCancelHint
                                : "F1=Source/Paid To  F3=ACCOUNTS  F4=MEMORIZE  F5=INSERT  F6=UNPAID  F9=RECORD";
    case kReminderForm:
      return "F9=RECORD payment reminder.     Total Bills due in " + month() + " is " +
             BarDollars(BillsDueTotal(st));
    case kGroupForm: {
      double total = 0;
      for (const std::string& v : values) total += ParseNumber(v);
      // The group's amount is read from the first label, starting at its 30th character (index
      // 29); a missing label, or one shorter than 30 characters, counts as 0. Example: values "60"
      // and "30" with 100 at that place in the label give TOTAL $ 90 and DIFFERENCE $ 10, in
      // FormatMoney's format.
      double amount = labels.empty() || labels[0].size() < 30 ? 0 : ParseNumber(labels[0].substr(29));
      return "F9=RECORD Group  F5:TOTAL $ " + BarDollars(total) + "  DIFFERENCE $ " + BarDollars(amount - total);
    }
    default:
      break;
  }
  // Every other form takes its hint from the table.
  const FormText* f = Find(form);
  if (!f || !f->hint) return "";
  return std::string(f->hint) + (f->addCancelHint ? kCancelHint : "");
}

// The search form opens on the second button of its bar, <F9=SEQUENCE>; every other form opens on
// the first.
int FirstSelectedButton(int form) { return form == kSearchForm ? 2 : 1; }

}  // namespace fin
