/*
 * Converts between a month's account file and the accounts table. Each account record is a fixed
 * layout: a 24-byte name, a 2-byte code and three reals at offsets 26, 34 and 42.
 * DecodeAccountFile walks the records in file order, keeping each entry's record number and noting
 * problems instead of stopping. DecodeAccounts copies that layout into the 1-based table.
 * EncodeAccounts writes back in the same numbering: each heading, then its accounts, type by type.
 */
#include "store/account_file.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"

namespace fin {

Account DecodeAccountRecord(std::string_view rec) {
  Account a;
  a.Name = FieldText(rec, 0, 24);
  a.Code = FieldText(rec, 24, 2);
  a.YearToDate = FieldReal(rec, 26);
  a.MonthlyBudget = FieldReal(rec, 34);
  a.MonthBalance = FieldReal(rec, 42);
  return a;
}

std::string EncodeAccountRecord(const Account& a) {
  return Pad(a.Name, 24) + Pad(a.Code, 2) + RealField(a.YearToDate) + RealField(a.MonthlyBudget) +
         RealField(a.MonthBalance);
}

AccountFileLayout DecodeAccountFile(const RecordImage& image, std::string_view file, FileProblems& problems) {
  AccountFileLayout layout;
  int r = 0;
  for (int t = 1; t <= kAccountTypes; ++t) {
    // Record numbers run on across types. Type 1's heading is record 1; with 3 accounts, type 2's
    // heading is record 5.
    layout.heading[static_cast<size_t>(t)] = ++r;
    int count = problems.Count(image.GetCount(r), kMaxAccountsPerType, file);
    // With 10 whole records and a heading at record 1 announcing 12 accounts, held is 9, so only 9
    // are decoded and the shortfall is noted.
    int held = std::max(0, image.WholeRecords() - r);
    if (count > held) {
      problems.Note(err::kInputPastEnd, std::string(file) + ": the file ends before the " + std::to_string(count) +
                                            " accounts of type " + std::to_string(t) + ".");
      count = held;
    }
    auto& entries = layout.accounts[static_cast<size_t>(t)];
    for (int j = 1; j <= count; ++j) {
      ++r;
      AccountEntry e{r, DecodeAccountRecord(image.Get(r))};
      // Each real is passed through problems, which records a figure that is not a number against
      // this file and record.
      e.account.YearToDate = problems.Real(e.account.YearToDate, file, r);
      e.account.MonthlyBudget = problems.Real(e.account.MonthlyBudget, file, r);
      e.account.MonthBalance = problems.Real(e.account.MonthBalance, file, r);
      entries.push_back(std::move(e));
    }
  }
  return layout;
}

const AccountEntry* FindAccountEntry(const AccountFileLayout& layout, int type, std::string_view code) {
  if (type < 1 || type > kAccountTypes) return nullptr;
  // Returns the first entry with the code, so a duplicate code later in the same type is never
  // found.
  for (const AccountEntry& e : layout.accounts[static_cast<size_t>(type)])
    if (e.account.Code == code) return &e;
  return nullptr;
}

void DecodeAccounts(const RecordImage& image, std::string_view file, LedgerState& st, FileProblems& problems) {
  AccountFileLayout layout = DecodeAccountFile(image, file, problems);
  for (int t = 1; t <= kAccountTypes; ++t) {
    const auto& entries = layout.accounts[static_cast<size_t>(t)];
    int j = 0;
    // Slots are filled from 1 upward, and the count is set to how many were filled.
    for (const AccountEntry& e : entries) st.Accounts[t][++j] = e.account;
    st.AccountCount[t] = j;
  }
}

void EncodeAccounts(const LedgerState& st, RecordImage& image) {
  int r = 0;
  for (int t = 1; t <= kAccountTypes; ++t) {
    // The count is clamped, so the heading always announces exactly the records written after it.
    int count = std::clamp(st.AccountCount[t], 0, kMaxAccountsPerType);
    image.PutCount(++r, count);
    for (int j = 1; j <= count; ++j) image.Put(++r, EncodeAccountRecord(st.Accounts[t][j]));
  }
}

}  // namespace fin
