/*
 * Finds accounts by code in the six type tables, gives the posting rule's signs, and stable-sorts
 * the ledger's one-indexed lists. FindAccount scans the types, then the slots, and stops at the
 * first match. Both AccountByCode overloads and AccountTypeOfCode go through it, so when two
 * accounts share a code the later one is never returned. Every sort copies entries 1 to count out,
 * sorts the copy and writes it back.
 */
#include "model/accounts.h"

#include <algorithm>
#include <vector>

#include "base/text.h"

namespace fin {

int CounterpartSign(int type) {
  // Index 0 is not used. Next to EntrySign, type 4 is -1 in both roles and every other type has
  // opposite signs.
  static const int kSigns[] = {0, -1, +1, -1, -1, +1, +1};
  // A type outside 1-6, including 0 for a code that names no account, gets 0 instead of reading
  // past the table.
  return type >= 1 && type <= kAccountTypes ? kSigns[type] : 0;
}

int EntrySign(int type) {
  // Liability takes -1 in both roles; the others take the opposite of their counterpart sign.
  static const int kSigns[] = {0, +1, -1, +1, -1, -1, -1};
  return type >= 1 && type <= kAccountTypes ? kSigns[type] : 0;
}

bool IsReservedCode(std::string_view code) {
  // The test is case-sensitive and needs exactly two characters: "G5" is reserved, but "G6", "L0"
  // and "g1" are not.
  if (code.size() != 2) return false;
  if (code[0] == 'G') return code[1] >= '0' && code[1] <= '5';
  if (code[0] == 'L') return code[1] >= '1' && code[1] <= '8';
  return false;
}

int AccountCountOf(const LedgerState& st, int type) {
  return std::clamp(st.AccountCount[type], 0, kMaxAccountsPerType);
}

int HeadingRow(const LedgerState& st, int type) {
  // Each earlier type takes its heading row plus one row per account. With 3 accounts of type 1
  // and 5 of type 2, type 3's heading is row 3 + 3 + 5 = 11.
  int row = type;
  for (int t = 1; t < type; ++t) row += st.AccountCount[t];
  return row;
}

AccountRef FindAccount(const LedgerState& st, std::string_view code) {
  AccountRef ref;
  for (int t = 1; t <= kAccountTypes; ++t) {
    int count = std::clamp(st.AccountCount[t], 0, kMaxAccountsPerType);
    for (int j = 1; j <= count; ++j) {
      if (st.Accounts[t][j].Code == code) {
        ref.kind = CodeKind::Account;
        ref.typeCode = AccountTypeCode(t);
        ref.type = t;
        ref.slot = j;
        ref.headingRow = HeadingRow(st, t);
        return ref;
      }
    }
  }
  // A code counts as reserved only when no account holds it, because the scan above returns on the
  // first match.
  if (IsReservedCode(code)) ref.kind = CodeKind::Reserved;
  return ref;
}

const Account* AccountByCode(const LedgerState& st, std::string_view code) {
  AccountRef ref = FindAccount(st, code);
  return ref.IsAccount() ? &st.Accounts[ref.type][ref.slot] : nullptr;
}

Account* AccountByCode(LedgerState& st, std::string_view code) {
  AccountRef ref = FindAccount(st, code);
  return ref.IsAccount() ? &st.Accounts[ref.type][ref.slot] : nullptr;
}

int AccountTypeOfCode(const LedgerState& st, std::string_view code) { return FindAccount(st, code).type; }

namespace {

// Byte-wise comparison as the PC compares texts (bytes above 127 sort after ASCII).
bool TextLess(std::string_view a, std::string_view b) {
  // Plain char may be signed, which is why both bytes are cast to unsigned before comparing.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// The day of a transaction text: the number in columns 5-6, blanks skipped.
int DayOf(const std::string& text) {
  // Digits are joined and anything else is skipped, so " 7" gives 7 and a blank day gives 0, which
  // sorts first.
  int v = 0;
  for (char c : Columns(text, 5, 2))
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return v;
}

// Stable-sorts entries 1..count of an indexed table by a key.
template <class Table, class KeyFn>
void SortRange(Table& table, int count, KeyFn key) {
  using Item = std::decay_t<decltype(table[1])>;
  std::vector<Item> items;
  for (int i = 1; i <= count; ++i) items.push_back(table[i]);
  std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return key(a, b); });
  for (int i = 1; i <= count; ++i) table[i] = std::move(items[static_cast<size_t>(i - 1)]);
}

}  // namespace

void SortAccounts(LedgerState& st, int type) {
  if (type < 1 || type > kAccountTypes) return;
  SortRange(st.Accounts[type], std::clamp(st.AccountCount[type], 0, kMaxAccountsPerType),
            [](const Account& a, const Account& b) { return TextLess(a.Name, b.Name); });
}

void SortList(LedgerState& st, SortKind kind) {
  switch (kind) {
    case SortKind::Transactions:
      SortRange(st.Transactions, std::clamp(st.TransactionCount, 0, kMaxTransactions),
                [](const std::string& a, const std::string& b) { return DayOf(a) < DayOf(b); });
      break;
    case SortKind::Reminders:
      SortRange(st.Reminders, std::clamp(st.ReminderCount, 0, kMaxReminders),
                [](const std::string& a, const std::string& b) { return TextLess(Columns(a, 1, 24), Columns(b, 1, 24)); });
      break;
    case SortKind::MailingList:
      SortRange(st.MailingEntries, std::clamp(st.MailingCount, 0, kMaxMailingEntries),
                [](const Indexed<std::string, 4>& a, const Indexed<std::string, 4>& b) { return TextLess(a[1], b[1]); });
      break;
    case SortKind::ReportByCategory: {
      // Lines are grouped by columns 26-38 and, within a group, ordered by columns 1-24, the two
      // compared as one text.
      auto key = [](const std::string& s) { return Columns(s, 26, 13) + Columns(s, 1, 24); };
      SortRange(st.ReportBuffer, std::clamp(st.ReportLineCount, 0, kReportLines),
                [&](const std::string& a, const std::string& b) { return TextLess(key(a), key(b)); });
      break;
    }
  }
}

}  // namespace fin
