#pragma once
// The year-wide record files of a data directory and their tables: the owner's
// name and address, the groups, the loans, the mailing list and the tax
// settings. Decoding fills the tables from a file image and notes damage;
// encoding writes the tables into an image that holds the old file's bytes.

#include <string_view>

#include "model/ledger_state.h"
#include "store/file_problems.h"
#include "store/record_image.h"

namespace fin {

constexpr const char* kPersonFile = "PERSON.DAT";
constexpr const char* kGroupFile = "GROUP.DAT";
constexpr const char* kLoansFile = "LOANS.DAT";
constexpr const char* kMailingFile = "MLIST.DAT";
constexpr const char* kTaxIdFile = "TAXID.DAT";
constexpr const char* kLastFile = "LAST.DAT";

constexpr size_t kPersonRecord = 24;
constexpr size_t kGroupRecord = 190;
constexpr size_t kLoanRecord = 91;
constexpr size_t kMailingRecord = 30;
constexpr size_t kTaxIdRecord = 2;
constexpr size_t kLastRecord = 10;
constexpr int kStoredGroups = 5;

void DecodePerson(const RecordImage& image, LedgerState& st);
void EncodePerson(const LedgerState& st, RecordImage& image);

void DecodeGroups(const RecordImage& image, LedgerState& st, FileProblems& problems);
void EncodeGroups(const LedgerState& st, RecordImage& image);

void DecodeLoans(const RecordImage& image, LedgerState& st, FileProblems& problems);
void EncodeLoans(const LedgerState& st, RecordImage& image);

void DecodeMailingList(const RecordImage& image, LedgerState& st, FileProblems& problems);
void EncodeMailingList(const LedgerState& st, RecordImage& image);

// Filing status 0 (never stored) reads as status 1 and 1 exemption. A status
// outside 0-5 or a negative number of exemptions is noted and read as 1 and 0.
void DecodeTaxId(const RecordImage& image, LedgerState& st, FileProblems& problems);
void EncodeTaxId(const LedgerState& st, RecordImage& image);

// The numeric value of a short text field as an integer (blanks and code-0
// bytes hold no digits); values beyond 16 bits are clamped.
int SmallNumber(std::string_view text);

}  // namespace fin
