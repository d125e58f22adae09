#pragma once
// The year's transactions as other programs read them: CSV (RFC 4180, UTF-8)
// and a plain-text double-entry journal that hledger and ledger both accept.
// Pure functions over what the export read from a data directory.

#include <array>
#include <string>
#include <vector>

#include "store/account_file.h"
#include "store/transaction_file.h"

namespace fin {

struct ExportMonth {
  AccountFileLayout accounts;
  std::vector<TransactionRecord> transactions;
};

struct ExportData {
  int year = 0;
  // The month of the last run: the months up to it carry live year-to-date
  // figures; 0 when unknown (nothing is checked).
  int lastMonth = 0;
  std::array<ExportMonth, 13> months;  // 1-12
};

// One row per transaction after a header row: date, cleared, tax, from code,
// to code, check number, memo, amount, from name, to name. Texts that a
// spreadsheet would take for a formula (starting with =, +, -, @) get a
// leading apostrophe.
std::string ExportCsv(const ExportData& data);

// Every transaction moving its amount from the from-account to the
// to-account as the posting rule moves the two accounts' balances, and an
// opening transaction on the first of each month in which accounts open
// (against "Equity:Opening Balances"). An account opens in the first month
// whose file gives it a balance or whose transactions move it, at its balance
// before that month: the month's year-to-date less the month's postings.
// Accounts are named type:name (with the code added when two would share a
// name), with the signs of double-entry: income, credit cards and liabilities
// negative.
std::string ExportJournal(const ExportData& data);

// Where the journal would disagree with the account files: for each month up
// to the last run's month and each account of the month's file, the balance
// the journal's postings up to that month give the account, against the
// file's year-to-date figure. One line per disagreement, naming the file, the
// account and both figures; empty when they all agree.
std::vector<std::string> JournalDisagreements(const ExportData& data);

}  // namespace fin
