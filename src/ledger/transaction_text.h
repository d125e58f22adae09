#pragma once
// The 84-character transaction text: its first 42 columns (flags, day, codes,
// check number, memo), the amount in one of three columns, and the hidden
// bookkeeping of columns 79-84 (column number, direction, bank flag).

#include <string>
#include <string_view>

#include "model/ledger_state.h"
#include "model/transaction_layout.h"

namespace fin {

// The amount column: 49 when either account is an Income account, else 37 when
// the counterpart is an Expense account and the money leaves the entry account
// (direction 1), else 61. Types are 0 for codes that are no account.
int AmountColumnFor(int counterpartType, int entryType, int direction);

// Columns 43-84 after the head: the money text after (column - 37) blanks,
// blanks to column 78, then the column number, the direction and the bank flag
// (the last two with a leading blank).
void CompleteTransactionText(std::string& text, double amount, int column, int direction, int bankFlag);

// The fields of a transaction text.
struct TransactionFields {
  std::string cleared;  // column 1
  std::string tax;      // 3
  std::string day;      // 5-6
  std::string from;     // 8-9
  std::string to;       // 11-12
  std::string check;    // 14-17
  std::string memo;     // 19-42
  int direction = 1;    // 81-82
  int bankFlag = 1;     // 83-84
  double amount = 0;    // the number in columns 43-78
};
TransactionFields ReadTransactionFields(std::string_view text);

}  // namespace fin
