#include "ledger/transaction_text.h"

#include "base/money.h"
#include "base/text.h"
#include "store/transaction_file.h"

namespace fin {

int AmountColumnFor(int counterpartType, int entryType, int direction) {
  if (counterpartType == kIncome || entryType == kIncome) return kIncomeColumn;
  if (counterpartType == kExpense && direction == 1) return kExpenseColumn;
  return kTransferColumn;
}

std::string TransactionHead(std::string_view cleared, std::string_view tax, std::string_view day,
                            std::string_view from, std::string_view to, std::string_view check, std::string_view memo) {
  return Pad(cleared, 1) + " " + Pad(tax, 1) + " " + Pad(day, 2) + " " + Pad(from, 2) + " " + Pad(to, 2) + " " +
         Pad(check, 4) + " " + Pad(memo, 24);
}

void CompleteTransactionText(std::string& text, double amount, int column, int direction, int bankFlag) {
  text = Pad(text, 42) + std::string(static_cast<size_t>(column - kExpenseColumn), ' ') + FormatMoney(amount);
  text = Pad(text, 78) + Pad(std::to_string(column), 2) + " " + std::to_string(direction % 10) + " " +
         std::to_string(bankFlag % 10);
}

TransactionFields ReadTransactionFields(std::string_view text) {
  TransactionFields f;
  f.cleared = Columns(text, 1, 1);
  f.tax = Columns(text, 3, 1);
  f.day = Columns(text, 5, 2);
  f.from = Columns(text, 8, 2);
  f.to = Columns(text, 11, 2);
  f.check = Columns(text, 14, 4);
  f.memo = Columns(text, 19, 24);
  f.direction = static_cast<int>(ParseNumber(Columns(text, 81, 2)));
  f.bankFlag = static_cast<int>(ParseNumber(Columns(text, 83, 2)));
  f.amount = RecordOfText(text).amount;
  return f;
}

}  // namespace fin
