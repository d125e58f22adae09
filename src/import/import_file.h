#pragma once
// "IMPORT.DAT" in the data directory: what statement import remembers between
// runs. Text lines ending in CR LF, fields split by tabs, texts in code page 437:
//   RULE    payee (upper case)   account code     "always post this payee to"
//   ACCOUNT OFX account id       entry account    the statement's account, once matched
//   CSV     entry account  delimiter (its byte as a number)  header Y/N  date  description
//           amount  debit  credit  check (column numbers, 0 none)  MDY/DMY/YMD  decimal mark
//   SEEN    entry account        FITID            a bank transaction id recorded before
//   TXN     entry account  FITID (may be empty)  month  day  from  to  check  cents  memo
//           a transaction recorded from a statement line or matched to one
//   WINDOW  days             how far apart a line and a typed transaction may be dated
//   FOLDER  path             the folder the last statement was read from

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "import/csv_reader.h"

namespace fin {

inline constexpr const char* kImportFile = "IMPORT.DAT";

// A transaction a statement line was recorded as or matched to: enough to
// know it again in the month's file (a transaction has no id of its own).
struct MatchedTransaction {
  std::string fitid;  // the line's bank id, or empty
  int month = 0, day = 0;
  std::string from, to;  // 2 each
  std::string check;     // as the transaction holds it, blanks trimmed
  long long cents = 0;   // the amount
  std::string memo;      // blanks trimmed
};

// Default of the date window: a line matches a transaction dated up to this
// many days before or after it.
inline constexpr int kDefaultDateWindow = 7;
inline constexpr int kLargestDateWindow = 60;

struct ImportSettings {
  std::map<std::string, std::string> payeeRules;  // payee, trimmed and upper-cased -> account code
  std::map<std::string, std::string> accountIds;  // OFX account id -> entry account code
  std::map<std::string, CsvMapping> csvMappings;  // entry account code -> mapping
  std::map<std::string, std::set<std::string>> seen;  // entry account code -> FITIDs recorded
  std::map<std::string, std::vector<MatchedTransaction>> matched;  // entry account code -> transactions
  int dateWindow = kDefaultDateWindow;
  std::string lastFolder;
};

// The key a payee rule is found by.
std::string PayeeKey(std::string_view payee);

std::string EncodeImportSettings(const ImportSettings& s);
// Throws AppError naming the file and the first line that cannot be read.
ImportSettings DecodeImportSettings(std::string_view bytes, const std::string& name);

}  // namespace fin
