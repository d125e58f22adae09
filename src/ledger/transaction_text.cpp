/*
 * Builds and reads the 84-character transaction text. AmountColumnFor picks the amount column,
 * CompleteTransactionText adds the amount and the hidden bookkeeping after a 42-character head,
 * and ReadTransactionFields turns a text back into fields.
 */
#include "ledger/transaction_text.h"

#include "base/money.h"
#include "base/text.h"

namespace fin {

int AmountColumnFor(int counterpartType, int entryType, int direction) {
  if (counterpartType == kIncome || entryType == kIncome) return kIncomeColumn;
  if (counterpartType == kExpense && direction == 1) return kExpenseColumn;
  return kTransferColumn;
}

void CompleteTransactionText(std::string& text, double amount, int column, int direction, int bankFlag) {
  // With column 49 and kExpenseColumn 37, 12 blanks follow column 42, so the money text starts at
  // column 55.
  text = Pad(text, 42) + std::string(static_cast<size_t>(column - kExpenseColumn), ' ') + FormatMoney(amount);
  // Taking % 10 keeps each of the last two to one digit, so the text ends at column 84.
  text = Pad(text, 78) + Pad(std::to_string(column), 2) + " " + std::to_string(direction % 10) + " " +
         std::to_string(bankFlag % 10);
}

TransactionFields ReadTransactionFields(std::string_view text) {
  const TransactionColumns t = ReadTransactionColumns(text);
  TransactionFields f;
  f.cleared = t.cleared;
  f.tax = t.tax;
  f.day = t.day;
  f.from = t.from;
  f.to = t.to;
  f.check = t.check;
  f.memo = t.memo;
  f.direction = static_cast<int>(ParseNumber(t.direction));
  f.bankFlag = static_cast<int>(ParseNumber(t.bank));
  f.amount = t.amount;
  return f;
}

}  // namespace fin
