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
  std::array<ExportMonth, 13> months;  // 1-12
};

// One row per transaction after a header row: date, cleared, tax, from code,
// to code, check number, memo, amount, from name, to name. Texts that a
// spreadsheet would take for a formula (starting with =, +, -, @) get a
// leading apostrophe.
std::string ExportCsv(const ExportData& data);

// An opening transaction on January 1 (each account's balance before January
// against "Equity:Opening Balances"), then every transaction moving its amount
// from the from-account to the to-account. Accounts are named type:name, with
// the signs of double-entry: income, credit cards and liabilities negative.
std::string ExportJournal(const ExportData& data);

}  // namespace fin
