/*
 * Builds the ledger's starting state and answers small questions about it: the three-letter code
 * and the name of an account type, and whether the report buffer holds nothing but blanks.
 */
#include "model/ledger_state.h"

#include <algorithm>

#include "base/text.h"

namespace fin {

// Text fields start at their fixed widths so that later column reads and writes find their full
// length. Group names start as code-0 bytes, which is how a group that was never set up is
// recognised.
LedgerState::LedgerState() {
  for (int t = 1; t <= kAccountTypes; ++t) AccountCount[t] = 0;
  for (int g = 1; g <= kGroupSlots; ++g) {
    Groups[g].GroupName = std::string(24, '\0');
    Groups[g].GroupCodes = std::string(30, ' ');
  }
  for (int l = 1; l <= kLoanSlots; ++l) Loans[l].LoanText = std::string(34, '\0');
  for (int i = 1; i <= 4; ++i) NameAndAddress[i] = std::string(24, ' ');
  for (int i = 1; i <= kTaxIdCodes; ++i) TaxIdCodes[i] = "  ";
}

const char* AccountTypeCode(int type) {
  static const char* const kCodes[] = {"", "INC", "EXP", "CRC", "LIA", "BAN", "AST"};
  // Entry 0 is a placeholder so that types 1-6 index the table directly; any other number gives
  // the empty text.
  return type >= 1 && type <= 6 ? kCodes[type] : "";
}

const char* AccountTypeName(int type) {
  static const char* const kNames[] = {"", "Income", "Expense", "Credit Card", "Liability", "Bank Account", "Asset"};
  return type >= 1 && type <= 6 ? kNames[type] : "";
}

bool ReportListsNothing(const LedgerState& st) {
  // Only lines up to both the count and the table bound are read, so a count above 385 never
  // reaches an index that would throw.
  for (int i = 1; i <= std::min(st.ReportLineCount, kReportLines); ++i)
    if (!Trim(st.ReportBuffer[i]).empty()) return false;
  return true;
}

}  // namespace fin
