#pragma once
// CSV statements (RFC 4180: quoted fields, doubled quotes inside them, line
// breaks inside quotes), in any delimiter, with or without a header row,
// UTF-8 or Latin-1. Which column holds what is the user's mapping.

#include <string>
#include <string_view>
#include <vector>

#include "import/statement.h"
#include "import/statement_values.h"

namespace fin {

struct CsvMapping {
  char delimiter = ',';
  bool header = true;
  // Columns numbered from 1; 0 when the file has none. Either the amount
  // column (with its sign) or the debit and credit pair (money out, money in).
  int dateColumn = 0;
  int descriptionColumn = 0;
  int amountColumn = 0;
  int debitColumn = 0;
  int creditColumn = 0;
  int checkColumn = 0;
  int balanceColumn = 0;  // the account's balance after the row, when the bank gives it
  DateOrder dates = DateOrder::MonthDayYear;
  char decimalMark = '.';
};

// The delimiter of a CSV file, from its first rows: of comma, semicolon, tab
// and bar, the one found the same number of times (outside quotes) in each
// row, the most often; a comma when none is.
char DetectDelimiter(std::string_view bytes);

// What is wrong with a mapping, or empty when it can be used.
std::string MappingProblem(const CsvMapping& m);

// The rows of a CSV file, each a list of raw fields. Throws StatementError
// when a quoted field never ends.
std::vector<std::vector<std::string>> SplitCsv(std::string_view bytes, char delimiter, const std::string& name);

// Throws StatementError for a file with no rows or a mapping that cannot be used.
// With a balance column, the statement's balance is that of its latest row.
Statement ReadCsv(std::string_view bytes, const CsvMapping& mapping, const std::string& name);

}  // namespace fin
