#pragma once
// A bank or card statement as the readers give it: its lines, each with the
// reason it cannot be recorded when something in it could not be read, and
// what the statement says of its account. Texts are code page 437.

#include <string>
#include <vector>

#include "base/error.h"

namespace fin {

enum class StatementFormat { Ofx, Qif, Csv };

// What kind of account the statement says it is of, when it says.
enum class StatementAccountKind { Unknown, Bank, Card };

// One share of a split line (QIF "S", "E" and "$"): its category, memo and
// amount, with the sign the line's amount has.
struct StatementSplit {
  std::string category;
  std::string memo;
  double amount = 0;
};

struct StatementLine {
  int line = 0;  // where in the file the line starts (its row, record or transaction number)
  int year = 0, month = 0, day = 0;  // 0 when the date could not be read
  double amount = 0;  // with its sign: above 0 the money comes into the account
  std::string payee;
  std::string memo;
  std::string check;  // the check number as written, or empty
  std::string fitid;  // the bank's own id of the transaction, or empty
  std::string category;  // the category the file gives (QIF "L"), or empty
  std::vector<StatementSplit> splits;  // the shares of a split line, or none
  std::string problem;  // why the line cannot be recorded; empty when it was read whole
};

struct Statement {
  StatementFormat format = StatementFormat::Ofx;
  std::vector<StatementLine> lines;
  std::string accountId;  // the bank's account id (OFX), or empty
  StatementAccountKind accountKind = StatementAccountKind::Unknown;
  bool hasBalance = false;
  double balance = 0;     // the ledger balance the bank gives, as it gives it
  std::string balanceDate;  // MM-DD-YYYY, or empty
};

// A file refused whole: not a statement, cut off, or unreadable. Nothing of
// it is used.
class StatementError : public AppError {
 public:
  explicit StatementError(const std::string& what) : AppError(err::kInputPastEnd, what) {}
};

// The largest amount a line may have: the money text's limit.
constexpr double kLargestStatementAmount = 9999999.99;

}  // namespace fin
