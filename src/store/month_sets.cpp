// The data sets and operations of the month files: Accounts, Trn,
// Budgets, Recon, CarryBalances, ReadLaterBalance and LastCheckScan.

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"
#include "model/accounts.h"
#include "store/account_file.h"
#include "store/atomic_store.h"
#include "store/data_store.h"
#include "store/file_names.h"
#include "store/transaction_file.h"
#include "store/year_files.h"

namespace fin {

namespace {


// Any mark other than "C" in either case, a blank included, counts as uncleared.
bool Uncleared(const TransactionRecord& t) { return Upper(t.cleared) != "C"; }

// Matches the account on either side of the transaction.
bool Touches(const TransactionRecord& t, std::string_view code) { return t.source == code || t.destination == code; }

}  // namespace

// Problems go into the caller's FileProblems rather than being thrown, so a caller can read
// several months and report them all once.
AccountFileLayout DataStore::ReadMonthAccounts(int month, FileProblems& problems) {
  std::string name = MonthFileName(month, kAccountSuffix);
  return DecodeAccountFile(LoadRecordFile(DataFile(name), kMonthRecord), name, problems);
}

// Gives a missing file an empty image, whose count record reads as zero bytes and so as count 0.
RecordImage DataStore::LoadTransactionFile(const std::string& name, FileProblems& problems) {
  std::optional<std::string> bytes = LoadBytes(DataFile(name));
  // An existing file too short for its count record is damaged; a missing one
  // has no transactions yet.
  if (bytes && bytes->size() < kMonthRecord)
    problems.Note(err::kInputPastEnd, name + ": the file ends before its count record.");
  return RecordImage(bytes.value_or(std::string()), kMonthRecord);
}

std::vector<TransactionRecord> DataStore::ReadMonthTransactions(int month, FileProblems& problems) {
  std::string name = MonthFileName(month, kTransactionSuffix);
  return DecodeTransactionFile(LoadTransactionFile(name, problems), name, problems);
}

void DataStore::ReadAccounts() { ReadAccountsInto(st_.WorkingMonth, st_); }

void DataStore::ReadTransactions() { ReadTransactionsInto(st_.WorkingMonth, st_); }

// Throws after decoding when any problem was noted, leaving whatever was decoded in `into`.
void DataStore::ReadAccountsInto(int month, LedgerState& into) {
  // Cleared first so that a file that cannot be read leaves no other month's accounts.
  for (int t = 1; t <= kAccountTypes; ++t) into.AccountCount[t] = 0;
  std::string name = MonthFileName(month, kAccountSuffix);
  FileProblems problems;
  DecodeAccounts(LoadRecordFile(DataFile(name), kMonthRecord), name, into, problems);
  problems.ThrowIfAny();
}

// The count is zeroed first so that an unreadable file shows no transactions.
void DataStore::ReadTransactionsInto(int month, LedgerState& into) {
  into.TransactionCount = 0;
  std::string name = MonthFileName(month, kTransactionSuffix);
  FileProblems problems;
  DecodeTransactions(LoadTransactionFile(name, problems), name, into, problems);
  problems.ThrowIfAny();
}

// Row 1 of BudgetTable gets each month's balance and row 2 its budget. A month whose file lacks
// the account keeps its old column, and an unknown code leaves the table untouched. All months'
// problems are thrown together after the table is filled.
void DataStore::ReadBudgets(std::string_view key) {
  // Only the first two characters form the code: "ABC" uses "AB", and a shorter key is padded to
  // two.
  std::string code = Pad(key.substr(0, std::min<size_t>(2, key.size())), 2);
  int type = AccountTypeOfCode(st_, code);
  if (type == 0) return;
  FileProblems problems;
  for (int m = 1; m <= 12; ++m) {
    AccountFileLayout layout = ReadMonthAccounts(m, problems);
    if (const AccountEntry* e = FindAccountEntry(layout, type, code)) {
      st_.BudgetTable[1][m] = e->account.MonthBalance;
      st_.BudgetTable[2][m] = e->account.MonthlyBudget;
    }
  }
  problems.ThrowIfAny();
}

// Writes row 2 of BudgetTable, the budgets, into each month's file; the balances in row 1 are not
// written.
void DataStore::StoreBudgets(std::string_view key) {
  std::string code = Pad(key.substr(0, std::min<size_t>(2, key.size())), 2);
  int type = AccountTypeOfCode(st_, code);
  if (type == 0) return;
  actionName_ = "budgets of " + code;
  FileProblems problems;
  for (int m = 1; m <= 12; ++m) {
    std::string name = MonthFileName(m, kAccountSuffix);
    std::string path = DataFile(name);
    RecordImage before = LoadRecordFile(path, kMonthRecord);
    FileProblems monthProblems;
    AccountFileLayout layout = DecodeAccountFile(before, name, monthProblems);
    // Each month is stored on its own, so months before and after a damaged one are still written;
    // the error is thrown after the loop.
    if (monthProblems.Any()) {  // a damaged file is left alone and reported
      problems.Note(monthProblems.Code(), monthProblems.Message());
      continue;
    }
    const AccountEntry* e = FindAccountEntry(layout, type, code);
    if (!e) continue;
    // A copy of the loaded image, so StoreRecordFile gets both the old and the new bytes.
    RecordImage after = before;
    std::string rec = after.Get(e->record);
    // The budget is the 8-byte real at bytes 34-41; the rest of the record keeps its bytes.
    rec.replace(34, 8, RealField(st_.BudgetTable[2][m]));
    after.Put(e->record, rec);
    StoreRecordFile(path, before, after);
  }
  problems.ThrowIfAny();
}

// The balance starts from the account's year-to-date in the CurrentMonth file. It then adds every
// uncleared transaction touching the code in months 1 through CurrentMonth. Only WorkingMonth's
// transactions are listed, and each list entry keeps its record number for StoreClearing.
void DataStore::ReadClearing(std::string_view codeParameter) {
  std::string code = Pad(codeParameter, 2);
  int type = AccountTypeOfCode(st_, code);
  double balance = ReadLaterBalance(code, st_.CurrentMonth);
  int n = 0;
  int overflow = 0;
  FileProblems problems;
  // A CurrentMonth above 12 reads twelve files; one below 1 reads none.
  int lastMonth = std::clamp(st_.CurrentMonth, 0, 12);
  for (int m = 1; m <= lastMonth; ++m) {
    std::vector<TransactionRecord> records = ReadMonthTransactions(m, problems);
    for (size_t r = 0; r < records.size(); ++r) {
      const TransactionRecord& t = records[r];
      if (!Touches(t, code) || !Uncleared(t)) continue;
      double a = t.amount;
      // For example, with bank account "BK", an uncleared 50 into BK lowers the balance by 50 and
      // one out of BK raises it by 50. For a credit card the signs are reversed. Any other type
      // adds the amount as it is.
      if (type == kBankAccount && t.destination == code) a = -a;
      if (type == kCreditCard && t.source == code) a = -a;
      balance += a;
      if (m != st_.WorkingMonth) continue;
      // The list holds the first 100; the rest are counted so the caller can say so.
      if (n < kMaxClearingLines) {
        // The record number is r + 2 because record 1 holds the count; the first transaction, r =
        // 0, is record 2. StoreClearing maps it back with record - 2.
        st_.ClearingLines[++n] = TransactionText(t, std::fabs(a), problems);
        st_.ClearingRecords[n] = static_cast<int>(r) + 2;
      } else
        ++overflow;
    }
  }
  // The results are set even when problems are then thrown.
  st_.BankBalance = balance;
  st_.ClearingCount = n;
  st_.ClearingOverflow = overflow;
  problems.ThrowIfAny();
}

// Writes the cleared marks of the shown list into the WorkingMonth file. A damaged file throws
// before anything is stored.
void DataStore::StoreClearing(std::string_view codeParameter) {
  std::string code = Pad(codeParameter, 2);
  std::string name = MonthFileName(st_.WorkingMonth, kTransactionSuffix);
  std::string path = DataFile(name);
  FileProblems problems;
  RecordImage before = LoadTransactionFile(name, problems);
  std::vector<TransactionRecord> records = DecodeTransactionFile(before, name, problems);
  problems.ThrowIfAny();
  RecordImage after = before;
  // Clamped so the loop never reads past the list's table.
  int count = std::clamp(st_.ClearingCount, 0, kMaxClearingLines);
  for (int n = 1; n <= count; ++n) {
    // Each line goes back to the record it was read from; the marks may be
    // stored several times while the list is shown.
    const int record = st_.ClearingRecords[n];
    const size_t i = static_cast<size_t>(record - 2);
    // Skips record numbers outside the file's transactions, such as 1, the count record, and
    // records that no longer touch the account.
    if (record < 2 || i >= records.size() || !Touches(records[i], code)) continue;
    const std::string& line = st_.ClearingLines[n];
    FileProblems ignored;
    // Characters 1-41 of the record's text must equal the shown line; character 0, the clear mark,
    // is excluded. A record whose text no longer matches is left unmarked.
    if (TransactionText(records[i], 0, ignored).substr(1, 41) != Pad(line, 42).substr(1, 41)) continue;
    // Only the cleared mark, the record's first byte, is written.
    after.Put(record, !line.empty() && line[0] == 'C' ? "C" : " ");
  }
  // The file is stored even when no mark changed.
  StoreRecordFile(path, before, after);
}

void DataStore::CarryBalances(int month) {
  // Only months 1-11 are accepted; month 12 has no next month in the year.
  if (month < 1 || month > 11) throw AppError(err::kBadRecordNumber, "No month follows month " + std::to_string(month) + ".");
  feedback_.ShowStatusLine("Transferring " + MonthNames[static_cast<size_t>(month)] + " Data to " +
                           MonthNames[static_cast<size_t>(month + 1)]);
  actionName_ = "carry " + MonthNames[static_cast<size_t>(month)] + " balances to " +
                MonthNames[static_cast<size_t>(month + 1)];
  std::string toName = MonthFileName(month + 1, kAccountSuffix);
  FileProblems problems;
  AccountFileLayout from = ReadMonthAccounts(month, problems);
  std::string toPath = DataFile(toName);
  RecordImage before = LoadRecordFile(toPath, kMonthRecord);
  AccountFileLayout to = DecodeAccountFile(before, toName, problems);
  problems.ThrowIfAny();  // nothing is carried from or into a damaged file
  // The twelve files hold the same accounts in the same order; each account is
  // matched by type and code, which gives the same records when they do.
  RecordImage after = before;
  // An account in the next month with no match keeps its own year-to-date.
  for (int t = 1; t <= kAccountTypes; ++t) {
    for (const AccountEntry& e : to.accounts[static_cast<size_t>(t)]) {
      const AccountEntry* source = FindAccountEntry(from, t, e.account.Code);
      if (!source) continue;
      std::string rec = after.Get(e.record);
      // Only the year-to-date at bytes 26-33 is carried; the month balance and budget stay as they
      // were.
      rec.replace(26, 8, RealField(source->account.YearToDate));
      after.Put(e.record, rec);
    }
  }
  StoreRecordFile(toPath, before, after);
}

// Returns 0 for an unknown code or an account absent from the month's file, and throws when that
// file is damaged.
double DataStore::ReadLaterBalance(std::string_view codeParameter, int month) {
  std::string code = Pad(codeParameter, 2);
  int type = AccountTypeOfCode(st_, code);
  if (type == 0) return 0;
  FileProblems problems;
  AccountFileLayout layout = ReadMonthAccounts(month, problems);
  problems.ThrowIfAny();
  const AccountEntry* e = FindAccountEntry(layout, type, code);
  return e ? e->account.YearToDate : 0;
}

// Returns the highest check number across months 1 through CurrentMonth, or 0 when no month is
// read. Problems from all months are thrown together.
int DataStore::LastCheckScan() {
  int highest = 0;
  FileProblems problems;
  int lastMonth = std::clamp(st_.CurrentMonth, 0, 12);
  for (int m = 1; m <= lastMonth; ++m)
    highest = std::max(highest, HighestCheckNumber(ReadMonthTransactions(m, problems)));
  problems.ThrowIfAny();
  return highest;
}

}  // namespace fin
