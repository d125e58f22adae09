#pragma once
// A month's account file MMM + "BUD.DAT": for each type 1-6 a heading record
// (a count record holding the type's count) followed by one 50-byte record per
// account of the type: name 24, code 2, year-to-date, monthly budget and month
// balance as reals.

#include <array>
#include <string_view>
#include <vector>

#include "model/ledger_state.h"
#include "store/file_problems.h"
#include "store/record_image.h"

namespace fin {

struct AccountEntry {
  int record = 0;  // its record number in the file
  Account account;
};

// The accounts of one file as the file itself lays them out, by type 1-6.
struct AccountFileLayout {
  std::array<int, kAccountTypes + 1> heading{};  // record of each type's heading
  std::array<std::vector<AccountEntry>, kAccountTypes + 1> accounts;
};

Account DecodeAccountRecord(std::string_view record);
std::string EncodeAccountRecord(const Account& account);

// Walks the file type by type. A count outside 0-40, a file that ends before
// the accounts its headings announce and figures that are not numbers (read
// as 0) are noted.
AccountFileLayout DecodeAccountFile(const RecordImage& image, std::string_view file, FileProblems& problems);

// The entry of the account of `type` whose code is `code`, or nullptr.
const AccountEntry* FindAccountEntry(const AccountFileLayout& layout, int type, std::string_view code);

// Fills the accounts table; slots beyond a count keep what they held.
void DecodeAccounts(const RecordImage& image, std::string_view file, LedgerState& st, FileProblems& problems);
// Writes headings and account records. A heading write sets only its integer
// field; the rest of the record keeps the bytes that were there.
void EncodeAccounts(const LedgerState& st, RecordImage& image);

}  // namespace fin
