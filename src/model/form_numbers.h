#pragma once
// The form numbers: each window that takes keys has one, which brings its
// button bar, its status-line hint and its help. One list, so that no two
// windows take the same number by accident.

namespace fin {

enum FormNumber : int {
  kOpeningBalanceForm = -10,  // a new data file's opening balance and date
  kMainListForm = 1,
  kAccountForm = 2,
  kTransactionForm = 3,
  kFreeSplitForm = 4,
  kNewDataPathForm = 5,
  kMailingForm = 6,
  kReminderForm = 7,
  kNameAndAddressForm = 8,
  kAccumulationForm = 9,
  kMenuForm = 10,  // a pull-down menu or the text viewer: no cursor
  kBudgetAmountsForm = 11,
  kScheduleForm = 12,  // the loan's amortization schedule
  kMessageForm = 13,   // an alert: the error beep and one button
  kNoticeForm = 14,
  kBackupForm = 15,
  kDateForm = 16,  // today's date at start-up
  kColourForm = 17,
  kSearchForm = 18,
  kCheckPreviewForm = 19,
  kOverviewForm = 20,  // the first run: an overview or a new data file
  kCheckOptionsForm = 21,
  kReportFileForm = 22,
  kCalendarForm = 23,
  kCalculatorForm = 24,
  kTaxStatusForm = 25,
  kTaxAmountsForm = 26,
  kTaxCodesForm = 27,
  kGraphParametersForm = 28,
  kNewYearTransferForm = 29,
  kPeriodTransferForm = 30,
  kGroupNumberForm = 32,
  kGroupCodesForm = 33,
  kGroupForm = 34,
  kDiskRetryForm = 35,
  kDeviceRetryForm = 36,
  kMessage37Form = 37,  // message boxes with no caller today
  kMessage40Form = 40,
  kMessage47Form = 47,
  kNewMonthForm = 38,
  kNewYearForm = 39,
  kCreateDirectoryForm = 41,
  kTaxPeriodForm = 42,
  kEarlierDateForm = 43,
  kDeleteForm = 44,
  kFileCreatedForm = 45,
  kAddToRemindersForm = 46,
  kPrintQuestionForm = 48,
  kPrintWhenReadyForm = 49,
  kExistingDataPathForm = 50,
  kCreateAccountForm = 51,  // a code typed that no account has
  kLoanSetupForm = 52,
  kLoanNumberForm = 53,
  kLoanPaymentForm = 54,
  kFileExistsForm = 55,
  kFileNotFoundForm = 56,
  kRebuildForm = 60,
  kImportFileForm = 61,     // a statement's file and its entry account
  kImportLineForm = 62,     // one imported line's memo and account
  kImportColumnsForm = 63,  // a CSV statement's columns
  kImportDatesForm = 64,    // whether a statement's slash dates are month first
  kUndoForm = 65,           // undo back to an action of the history
  kRedoForm = 66,           // redo up to an action of the history
  kImportReconcileForm = 67,  // a statement's balance differs: reconcile the account now?
};

}  // namespace fin
