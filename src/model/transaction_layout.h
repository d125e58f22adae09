#pragma once
// The columns of the 84-character transaction text the transaction table
// holds: cleared 1, tax 3, day 5-6, from 8-9, to 11-12, check number 14-17,
// memo 19-42, the money text in columns 43-78, the amount column 79-80, the
// direction 81-82 and the bank flag 83-84. Read and written here and nowhere else.

#include <string>
#include <string_view>

namespace fin {

constexpr int kExpenseColumn = 37;
constexpr int kIncomeColumn = 49;
constexpr int kTransferColumn = 61;

// The pieces of a transaction text as written in their columns.
struct TransactionColumns {
  std::string cleared;    // 1
  std::string tax;        // 1
  std::string day;        // 2
  std::string from;       // 2: where the money comes from
  std::string to;         // 2
  std::string check;      // 4
  std::string memo;       // 24
  std::string column;     // 2: "37", "49" or "61"
  std::string direction;  // 2
  std::string bank;       // 2
  double amount = 0;      // the number in columns 43-78
};
TransactionColumns ReadTransactionColumns(std::string_view text);

// Columns 1-42: cleared, blank, tax, blank, day, blank, from, blank, to, blank,
// check number, blank, memo; each field cut or padded to its width.
std::string TransactionHead(std::string_view cleared, std::string_view tax, std::string_view day,
                            std::string_view from, std::string_view to, std::string_view check, std::string_view memo);

}  // namespace fin
