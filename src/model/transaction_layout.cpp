/*
 * Splits an 84-character transaction text into its fields and builds its first 42 columns, all by
 * 1-based column positions. The amount is parsed from the whole 36-column money area, wherever in
 * it the number sits.
 */
#include "model/transaction_layout.h"

#include "base/money.h"
#include "base/text.h"

namespace fin {

TransactionColumns ReadTransactionColumns(std::string_view text) {
  TransactionColumns t;
  t.cleared = Columns(text, 1, 1);
  t.tax = Columns(text, 3, 1);
  t.day = Columns(text, 5, 2);
  t.from = Columns(text, 8, 2);
  t.to = Columns(text, 11, 2);
  t.check = Columns(text, 14, 4);
  t.memo = Columns(text, 19, 24);
  t.column = Columns(text, 79, 2);
  t.direction = Columns(text, 81, 2);
  t.bank = Columns(text, 83, 2);
  t.amount = ParseNumber(Columns(text, 43, 36));
  return t;
}

std::string TransactionHead(std::string_view cleared, std::string_view tax, std::string_view day,
                            std::string_view from, std::string_view to, std::string_view check, std::string_view memo) {
  // Seven fields with six single blanks: 1+1+1+1+2+1+2+1+2+1+4+1+24 = 42 columns.
  return Pad(cleared, 1) + " " + Pad(tax, 1) + " " + Pad(day, 2) + " " + Pad(from, 2) + " " + Pad(to, 2) + " " +
         Pad(check, 4) + " " + Pad(memo, 24);
}

}  // namespace fin
