#pragma once
// A month's transaction file MMM + "DAY.DAT": record 1 the count, records 2 to
// count + 1 one transaction each, 50 bytes: 42 bytes of text fields and the
// amount as a real. The table holds each transaction as its 84-character text.

#include <string>
#include <string_view>
#include <vector>

#include "model/ledger_state.h"
#include "store/file_problems.h"
#include "store/record_image.h"

namespace fin {

constexpr size_t kMonthRecord = 50;

struct TransactionRecord {
  std::string cleared;      // 1: "C" or blank
  std::string tax;          // 1: "T" or blank
  std::string day;          // 2
  std::string source;       // 2: "Sr", where the money comes from
  std::string destination;  // 2: "To"
  std::string check;        // 4: check number or blanks
  std::string memo;         // 24
  std::string column;       // 2: "37", "49" or "61"
  std::string direction;    // 2
  std::string bank;         // 2
  double amount = 0;
};

TransactionRecord DecodeTransactionRecord(std::string_view record);
std::string EncodeTransactionRecord(const TransactionRecord& t);

// The amount column of a column field (37, 49 or 61), 0 for any other text.
int AmountColumn(std::string_view columnField);

// The 84-character text of a transaction with the given amount shown. A column
// field that names no amount column is noted and the amount shown in column 37.
std::string TransactionText(const TransactionRecord& t, double amount, FileProblems& problems);
// The record of a transaction text. The amount is the number in columns 43-78:
// column 43 belongs to an amount of eleven characters (a minus sign and seven
// digits) in the first column, which would otherwise lose its sign.
TransactionRecord RecordOfText(std::string_view text);

// The transactions of a month file. The count is clamped to 0-360 and to the
// records the file holds; amounts that are not numbers read as 0; each is noted.
std::vector<TransactionRecord> DecodeTransactionFile(const RecordImage& image, std::string_view file,
                                                     FileProblems& problems);

// The greatest check number (the numeric value of the check field) among the
// transactions, 0 when none has one.
int HighestCheckNumber(const std::vector<TransactionRecord>& records);

// Fills the transaction table from a month file image.
void DecodeTransactions(const RecordImage& image, std::string_view file, LedgerState& st, FileProblems& problems);
// Writes the transaction table into a month file image.
void EncodeTransactions(const LedgerState& st, RecordImage& image);

// The count record of a transaction file: the count's 2 bytes and 48 blanks.
std::string TransactionCountRecord(int count);

}  // namespace fin
