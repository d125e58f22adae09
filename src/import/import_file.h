#pragma once
// "IMPORT.DAT" in the data directory: what statement import remembers between
// runs. Text lines ending in CR LF, fields split by tabs, texts in code page 437:
//   RULE    payee (upper case)   account code     "always post this payee to"
//   ACCOUNT OFX account id       entry account    the statement's account, once matched
//   CSV     entry account  delimiter (its byte as a number)  header Y/N  date  description
//           amount  debit  credit  check (column numbers, 0 none)  MDY/DMY/YMD  decimal mark
//   SEEN    entry account        FITID            a bank transaction id recorded before

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "import/csv_reader.h"

namespace fin {

inline constexpr const char* kImportFile = "IMPORT.DAT";

struct ImportSettings {
  std::map<std::string, std::string> payeeRules;  // payee, trimmed and upper-cased -> account code
  std::map<std::string, std::string> accountIds;  // OFX account id -> entry account code
  std::map<std::string, CsvMapping> csvMappings;  // entry account code -> mapping
  std::map<std::string, std::set<std::string>> seen;  // entry account code -> FITIDs recorded
};

// The key a payee rule is found by.
std::string PayeeKey(std::string_view payee);

std::string EncodeImportSettings(const ImportSettings& s);
// Throws AppError naming the file and the first line that cannot be read.
ImportSettings DecodeImportSettings(std::string_view bytes, const std::string& name);

}  // namespace fin
