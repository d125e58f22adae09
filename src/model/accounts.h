#pragma once
// Looking up accounts by code, and the one ordering operation of the ledger's lists.

#include <string>
#include <string_view>

#include "model/ledger_state.h"

namespace fin {

// What a code names: an account, a reserved group or loan code, or nothing.
enum class CodeKind { Account, Reserved, Unknown };

// What FindAccount learns of a code. The type, slot and heading row are 0
// unless the code is an account's.
struct AccountRef {
  CodeKind kind = CodeKind::Unknown;
  std::string typeCode;  // "INC" ... "AST"
  int type = 0;          // 1-6
  int slot = 0;          // 1-40
  int headingRow = 0;    // row of the type's heading in the combined list
  bool IsAccount() const { return kind == CodeKind::Account; }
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
AccountRef FindAccount(const LedgerState& st, std::string_view code);

// The account whose code is `code`, or null when the code names none (a group
// or loan code names none).
Account* AccountByCode(LedgerState& st, std::string_view code);
const Account* AccountByCode(const LedgerState& st, std::string_view code);

// The type 1-6 of the account whose code is `code`, 0 when it names none.
int AccountTypeOfCode(const LedgerState& st, std::string_view code);

// The count of type t's accounts, kept within 0 and the table's 40 slots.
int AccountCountOf(const LedgerState& st, int type);

// Row of type t's heading in the combined account list (and record number in a month account file).
int HeadingRow(const LedgerState& st, int type);

// The ledger's sortable lists, each with its key: transactions by day,
// reminders by bill name, mailing entries by first line, the report buffer's
// lines by columns 26-38 then 1-24.
enum class SortKind { Transactions, Reminders, MailingList, ReportByCategory };

// Sorts one of the ledger's lists, keeping equal keys in their order.
void SortList(LedgerState& st, SortKind kind);
// Sorts the accounts of type 1-6 by name, keeping equal names in their order.
void SortAccounts(LedgerState& st, int type);

}  // namespace fin
