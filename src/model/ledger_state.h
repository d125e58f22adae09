#pragma once
// The ledger tables: the open year's data for one month at a time plus the
// year-wide tables, the settings, the change flags and the shared report buffer.
// One object holds them all; commands take it by reference. Every table has a
// fixed bound and a count beside it; entries beyond the count are never read.

#include <string>

#include "model/indexed.h"
#include "model/report_kind.h"

namespace fin {

constexpr int kAccountTypes = 6;
constexpr int kMaxAccountsPerType = 40;
constexpr int kMaxTransactions = 360;
constexpr int kMaxReminders = 100;
constexpr int kMaxClearingLines = 100;
constexpr int kMaxMailingEntries = 75;
constexpr int kGroupSlots = 6;  // groups 1-5; slot 6 is never used
constexpr int kGroupItems = 15;
constexpr int kLoanSlots = 9;   // loans 1-8; slot 9 is the amortization report's
constexpr int kTaxIdCodes = 34;
constexpr int kReportLines = 385;
constexpr int kReportWidth = 78;
constexpr int kTransactionWidth = 84;
constexpr int kReminderWidth = 72;

// Account types, numbered as the user types them.
enum AccountType { kIncome = 1, kExpense = 2, kCreditCard = 3, kLiability = 4, kBankAccount = 5, kAsset = 6 };

struct Settings {
  int MenuBarBackground = 0;
  int MainBackground = 0;
  int MenuBarForeground = 0;
  int MainForeground = 0;
  int ReservedSetting = 0;
  int MenuBarHighlight = 0;
  int MenuHelpBackground = 0;
  int EntryBackground = 0;
  int EntryForeground = 0;
  std::string CheckAccountCode;   // text 2
  std::string MainCheckingCode;   // text 2
  std::string ReturnAddressFlag;  // text 1, "Y" or "N"
};

struct Account {
  std::string Name;  // text 24
  std::string Code;  // text 2
  double YearToDate = 0;
  double MonthlyBudget = 0;
  double MonthBalance = 0;
};

struct Group {
  std::string GroupName;   // text 24; 24 code-0 bytes when never set up
  std::string GroupCodes;  // text 30: fifteen 2-character codes
  Indexed<double, kGroupItems> GroupAmounts;
};

struct Loan {
  std::string LoanText;  // text 34: description 24 + five codes of 2
  double LoanAmount = 0;
  Indexed<double, 3> OtherAmounts;
  double PaymentAmount = 0;
  double InterestRate = 0;
  int Years = 0;
  int PaymentsPerYear = 0;
  int PaymentsMade = 0;
};

struct LedgerState {
  LedgerState();

  // Calendar and directory globals.
  std::string TodayDate;  // MM-DD-YYYY
  int CurrentMonth = 1;
  int WorkingMonth = 1;
  std::string DataPath;  // the open data directory on this machine
  // The data directory as the user gave it (a drive letter stays a letter),
  // which the data-file list keeps; DataPath is what it stood for at opening.
  std::string DataPathGiven;
  std::string BackupTarget;
  int DataOpen = 0;
  int DataChanged = 0;
  int LastCheckNumber = 0;

  // Change flags.
  bool LedgerChanged = false;
  bool ClearingChanged = false;
  bool RemindersChanged = false;
  bool MailingChanged = false;
  bool GroupsChanged = false;
  bool LoansChanged = false;
  std::string ClearingCode;  // text 2

  Settings settings;

  // Accounts of the working month, by type 1-6 and slot 1-40.
  Indexed<int, kAccountTypes> AccountCount;
  Indexed<Indexed<Account, kMaxAccountsPerType>, kAccountTypes> Accounts;

  // Transactions of the working month: 84-character texts in order of day.
  int TransactionCount = 0;
  Indexed<std::string, kMaxTransactions> Transactions;

  // Payment reminders: 72-character texts in order of bill name.
  int ReminderCount = 0;
  Indexed<std::string, kMaxReminders> Reminders;

  // Clearing list of one account.
  int ClearingCount = 0;
  Indexed<std::string, kMaxClearingLines> ClearingLines;
  // The transaction file record each clearing line came from, so that its
  // mark can be stored again and again while the list is shown.
  Indexed<int, kMaxClearingLines> ClearingRecords;
  double BankBalance = 0;
  // The balance of the statement being reconciled, when the clearing list was
  // opened from a statement's import: shown beside the bank balance.
  bool HasStatementBalance = false;
  double StatementBalance = 0;
  // Uncleared transactions of the working month that did not fit the list.
  int ClearingOverflow = 0;

  // Budget table of one account: row 1 month balances, row 2 monthly budgets.
  Indexed<Indexed<double, 12>, 2> BudgetTable;

  Indexed<Group, kGroupSlots> Groups;
  Indexed<Loan, kLoanSlots> Loans;

  Indexed<std::string, 4> NameAndAddress;  // text 24 each

  int MailingCount = 0;
  Indexed<Indexed<std::string, 4>, kMaxMailingEntries> MailingEntries;  // entry, line; text 30

  int FilingStatus = 1;
  int Exemptions = 1;
  Indexed<std::string, kTaxIdCodes> TaxIdCodes;  // text 2

  // The shared list and report buffer.
  Indexed<std::string, kReportLines> ReportBuffer;  // text 78
  int ReportLineCount = 0;
  int ReportTopLine = 1;
  ReportKindNumber ReportKind = kBanner;
};

// Whether the list or report shown holds no line but blanks (a report just
// started counts one blank line): there is nothing in it to edit or delete.
bool ReportListsNothing(const LedgerState& st);

// The names of the account types.
const char* AccountTypeCode(int type);  // "INC" ... "AST"; "" outside 1-6
const char* AccountTypeName(int type);  // "Income" ... "Asset"

}  // namespace fin
