/*
 * Converts a month's transaction file between fixed-width records and the ledger's table of
 * transaction texts. DecodeTransactionFile reads the count from record 1 and decodes records 2
 * onward, bounded by what the image holds. DecodeTransactions then renders each record as text
 * with TransactionText. EncodeTransactions goes the other way: it parses each text back with
 * RecordOfText and writes the count record followed by the records.
 */
#include "store/transaction_file.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/money.h"
#include "base/text.h"
#include "model/transaction_layout.h"
#include "store/year_files.h"

namespace fin {

TransactionRecord DecodeTransactionRecord(std::string_view rec) {
  TransactionRecord t;
  // The byte offsets run in the same order as the struct. The text fields fill bytes 0 to 41, and
  // the real amount starts at byte 42.
  t.cleared = FieldText(rec, 0, 1);
  t.tax = FieldText(rec, 1, 1);
  t.day = FieldText(rec, 2, 2);
  t.source = FieldText(rec, 4, 2);
  t.destination = FieldText(rec, 6, 2);
  t.check = FieldText(rec, 8, 4);
  t.memo = FieldText(rec, 12, 24);
  t.column = FieldText(rec, 36, 2);
  t.direction = FieldText(rec, 38, 2);
  t.bank = FieldText(rec, 40, 2);
  t.amount = FieldReal(rec, 42);
  return t;
}

std::string EncodeTransactionRecord(const TransactionRecord& t) {
  // The field order and widths must match DecodeTransactionRecord byte for byte. Changing one
  // without the other shifts every later field.
  return Pad(t.cleared, 1) + Pad(t.tax, 1) + Pad(t.day, 2) + Pad(t.source, 2) + Pad(t.destination, 2) +
         Pad(t.check, 4) + Pad(t.memo, 24) + Pad(t.column, 2) + Pad(t.direction, 2) + Pad(t.bank, 2) +
         RealField(t.amount);
}

int AmountColumn(std::string_view field) {
  // An exact two-character match, with no trimming, so " 37" or "3 " gives 0.
  if (field == "37") return 37;
  if (field == "49") return 49;
  if (field == "61") return 61;
  return 0;
}

std::string TransactionText(const TransactionRecord& t, double amount, FileProblems& problems) {
  int c = AmountColumn(t.column);
  if (c == 0) {
    problems.Note(kTypeMismatch, "A transaction's amount column \"" + t.column + "\" is not 37, 49 or 61.");
    // The problem is noted, and the amount is then shown as if the column were 37.
    c = 37;
  }
  std::string text = TransactionHead(t.cleared, t.tax, t.day, t.source, t.destination, t.check, t.memo);
  // The blanks before and after always total 25. For column 49 that is 12 before and 13 after, so
  // the column, direction and bank fields land in the same place whatever `c` is.
  text += std::string(static_cast<size_t>(c - 37), ' ') + FormatMoney(amount) +
          std::string(static_cast<size_t>(62 - c), ' ');
  return text + Pad(t.column, 2) + Pad(t.direction, 2) + Pad(t.bank, 2);
}

TransactionRecord RecordOfText(std::string_view text) {
  // The initializer follows TransactionRecord's member order. The amount is read back from the
  // text, so the stored amount is whatever the text shows.
  const TransactionColumns c = ReadTransactionColumns(text);
  return {c.cleared, c.tax, c.day, c.from, c.to, c.check, c.memo, c.column, c.direction, c.bank, c.amount};
}

std::vector<TransactionRecord> DecodeTransactionFile(const RecordImage& image, std::string_view file,
                                                     FileProblems& problems) {
  // problems.Count checks the stored count against kMaxTransactions and notes a bad value.
  int count = problems.Count(image.GetCount(1), kMaxTransactions, file);
  // Record 1 is the count, so the file holds one record fewer transactions than whole records. An
  // empty image gives 0. For example, 5 whole records with a count of 10 are noted and read as 4
  // transactions.
  int held = std::max(0, image.WholeRecords() - 1);
  if (count > held) {
    problems.Note(err::kInputPastEnd, std::string(file) + ": the file ends before its " + std::to_string(count) +
                                          " transactions.");
    count = held;
  }
  std::vector<TransactionRecord> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) {
    out.push_back(DecodeTransactionRecord(image.Get(i + 1)));
    // Record number `i + 1` is passed so that a bad amount is noted at its own record.
    out.back().amount = problems.Real(out.back().amount, file, i + 1);
  }
  return out;
}

int HighestCheckNumber(const std::vector<TransactionRecord>& records) {
  int highest = 0;
  // Starting from 0 makes an empty list give 0.
  for (const TransactionRecord& t : records) highest = std::max(highest, SmallNumber(t.check));
  return highest;
}

void DecodeTransactions(const RecordImage& image, std::string_view file, LedgerState& st, FileProblems& problems) {
  std::vector<TransactionRecord> records = DecodeTransactionFile(image, file, problems);
  int i = 0;
  // The table is 1-based: the first transaction goes to index 1, and TransactionCount ends at the
  // number stored.
  for (const TransactionRecord& t : records) st.Transactions[++i] = TransactionText(t, t.amount, problems);
  st.TransactionCount = i;
}

// Takes the first two bytes of the count's field and pads to the 50-byte record.
std::string TransactionCountRecord(int count) { return IntField(count).substr(0, 2) + std::string(48, ' '); }

void EncodeTransactions(const LedgerState& st, RecordImage& image) {
  // Clamped so that a negative count writes no transactions and a larger one writes at most
  // kMaxTransactions.
  int count = std::clamp(st.TransactionCount, 0, kMaxTransactions);
  image.Put(1, TransactionCountRecord(count));
  for (int i = 1; i <= count; ++i) image.Put(i + 1, EncodeTransactionRecord(RecordOfText(st.Transactions[i])));
}

}  // namespace fin
