#pragma once
// The 84-character transaction text: its first 42 columns (flags, day, codes,
// check number, memo), the amount in one of three columns, and the hidden
// bookkeeping of columns 79-84 (column number, direction, bank flag).

#include <string>
#include <string_view>

#include "model/ledger_state.h"

namespace fin {

constexpr int kExpenseColumn = 37;
constexpr int kIncomeColumn = 49;
constexpr int kTransferColumn = 61;

// The amount column: 49 when either account is an Income account, else 37 when
// the counterpart is an Expense account and the money leaves the entry account
// (direction 1), else 61. Types are 0 for codes that are no account.
int AmountColumnFor(int counterpartType, int entryType, int direction);

// Columns 1-42: cleared, blank, tax, blank, day, blank, from, blank, to, blank,
// check number, blank, memo; each field cut or padded to its width.
std::string TransactionHead(std::string_view cleared, std::string_view tax, std::string_view day,
                            std::string_view from, std::string_view to, std::string_view check, std::string_view memo);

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
