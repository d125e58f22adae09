#pragma once
// Looking up accounts by code, and the one ordering operation of the ledger's lists.

#include <string>
#include <string_view>

#include "model/ledger_state.h"

namespace fin {

// What FindAccount learns of a code. When no account has the code, the first
// four fields keep the values they had, as callers rely on.
struct AccountRef {
  std::string typeCode;  // "INC" ... "AST"
  int type = 0;          // 1-6
  int slot = 0;          // 1-40
  int headingRow = 0;    // row of the type's heading in the combined list
  int notFound = 1;      // 1 when the code is neither an account nor reserved
};

// The posting rule's signs: how a transaction's amount moves the balance of
// an account of type t as the counterpart and as the entry account. +1 or -1;
// 0 outside 1-6.
int CounterpartSign(int type);
int EntrySign(int type);

// "G0"-"G5" and "L1"-"L8": group and loan codes, never account codes.
bool IsReservedCode(std::string_view code);

// Scans types 1-6 and their slots in order for the first account whose code is
// exactly `code`.
void FindAccount(const LedgerState& st, std::string_view code, AccountRef& ref);
AccountRef FindAccount(const LedgerState& st, std::string_view code);

// Row of type t's heading in the combined account list (and record number in a month account file).
int HeadingRow(const LedgerState& st, int type);

// Sorts one of the ledger's lists, keeping equal keys in their order:
// " 1".." 6" accounts of a type by name, "TRAN" transactions by day,
// "REMIND" reminders by bill name, "MLIST" mailing entries by first line,
// "CATS" the report buffer's lines by columns 26-38 then 1-24.
void SortList(LedgerState& st, std::string_view kind);

}  // namespace fin
