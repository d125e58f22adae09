/*
 * Converts each year-wide record file between a RecordImage and the tables of LedgerState. The
 * Decode functions read fixed-width records out of an image into the state, and the Encode
 * functions write the state back record by record. Records and table slots are both numbered from
 * 1, so record g holds group g and record l holds loan l. Decoders that take FileProblems pass
 * each number they read through it, so a damaged field is noted against its file and record while
 * decoding carries on. SmallNumber turns the short tax records into integers.
 */
#include "store/year_files.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/money.h"
#include "base/text.h"

namespace fin {

// A text that parses to no finite number gives 0. Otherwise the value is cut toward zero before
// clamping, so a parsed 40000.7 becomes 32767 and -2.5 becomes -2.
int SmallNumber(std::string_view text) {
  double v = ParseNumber(text);
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::trunc(v), -32768.0, 32767.0));
}

void DecodePerson(const RecordImage& image, LedgerState& st) {
  // Records 1-4 are the four lines, read back with their padding; encoding pads each line to
  // kPersonRecord.
  for (int i = 1; i <= 4; ++i) st.NameAndAddress[i] = image.Get(i);
}

void EncodePerson(const LedgerState& st, RecordImage& image) {
  for (int i = 1; i <= 4; ++i) image.Put(i, Pad(st.NameAndAddress[i], kPersonRecord));
}

void DecodeGroups(const RecordImage& image, LedgerState& st, FileProblems& problems) {
  // Record layout: the name in bytes 0-23, the codes in bytes 24-53, then eight-byte reals from
  // byte 54.
  for (int g = 1; g <= kStoredGroups; ++g) {
    std::string rec = image.Get(g);
    Group& group = st.Groups[g];
    group.GroupName = FieldText(rec, 0, 24);
    group.GroupCodes = FieldText(rec, 24, 30);
    // Item i starts at 54 + 8(i-1), so item 3 starts at byte 70. Each item is checked against this
    // group's record.
    for (int i = 1; i <= kGroupItems; ++i)
      group.GroupAmounts[i] = problems.Real(FieldReal(rec, 54 + 8 * static_cast<size_t>(i - 1)), kGroupFile, g);
  }
}

void EncodeGroups(const LedgerState& st, RecordImage& image) {
  for (int g = 1; g <= kStoredGroups; ++g) {
    const Group& group = st.Groups[g];
    // Built in the order decode reads, so the offsets match: 24 + 30 bytes of text, then the reals
    // appended.
    std::string rec = Pad(group.GroupName, 24) + Pad(group.GroupCodes, 30);
    for (int i = 1; i <= kGroupItems; ++i) rec += RealField(group.GroupAmounts[i]);
    image.Put(g, rec);  // bytes 174-189 are not significant and stay as they were
  }
}

void DecodeLoans(const RecordImage& image, LedgerState& st, FileProblems& problems) {
  for (int l = 1; l <= kLoanSlots; ++l) {
    std::string rec = image.Get(l);
    Loan& loan = st.Loans[l];
    // Reads an eight-byte real at an offset and notes any damage against this loan's record.
    auto real = [&](size_t offset) { return problems.Real(FieldReal(rec, offset), kLoansFile, l); };
    loan.LoanText = FieldText(rec, 0, 34);
    loan.LoanAmount = problems.Finite(FieldReal(rec, 34), kLoansFile, l);
    // The three other amounts start at bytes 42, 50 and 58; the payment is at 66 and the rate at
    // 74.
    for (int i = 1; i <= 3; ++i) loan.OtherAmounts[i] = real(42 + 8 * static_cast<size_t>(i - 1));
    loan.PaymentAmount = real(66);
    loan.InterestRate = real(74);
    // Three integer fields of three bytes each, at 82, 85 and 88, end the record at 91 bytes
    // (kLoanRecord).
    loan.Years = FieldInt(rec, 82);
    loan.PaymentsPerYear = FieldInt(rec, 85);
    loan.PaymentsMade = FieldInt(rec, 88);
  }
}

void EncodeLoans(const LedgerState& st, RecordImage& image) {
  for (int l = 1; l <= kLoanSlots; ++l) {
    const Loan& loan = st.Loans[l];
    std::string rec = Pad(loan.LoanText, 34) + RealField(loan.LoanAmount);
    for (int i = 1; i <= 3; ++i) rec += RealField(loan.OtherAmounts[i]);
    rec += RealField(loan.PaymentAmount) + RealField(loan.InterestRate) + IntField(loan.Years) +
           IntField(loan.PaymentsPerYear) + IntField(loan.PaymentsMade);
    image.Put(l, rec);
  }
}

void DecodeMailingList(const RecordImage& image, LedgerState& st, FileProblems& problems) {
  // Record 1 holds the entry count, checked against kMaxMailingEntries; each entry then takes four
  // records.
  int count = problems.Count(image.GetCount(1), kMaxMailingEntries, kMailingFile);
  // The entries that fit are the whole records after the count record, four to an entry. A file of
  // 10 whole records holds (10-1)/4 = 2 entries.
  int whole = std::max(0, image.WholeRecords() - 1) / 4;
  // A count larger than the file holds is noted and cut down, so only entries that are fully
  // present are read.
  if (count > whole) {
    problems.Note(err::kInputPastEnd, std::string(kMailingFile) + ": the file ends before its " +
                                          std::to_string(count) + " entries.");
    count = whole;
  }
  // Line k of entry i is record 4(i-1)+1+k: entry 1 takes records 2-5 and entry 2 takes records
  // 6-9.
  for (int i = 1; i <= count; ++i)
    for (int line = 1; line <= 4; ++line) st.MailingEntries[i][line] = image.Get(4 * (i - 1) + 1 + line);
  st.MailingCount = count;
}

void EncodeMailingList(const LedgerState& st, RecordImage& image) {
  // A count outside 0..kMaxMailingEntries is written as the nearest bound, and only that many
  // entries are written.
  int count = std::clamp(st.MailingCount, 0, kMaxMailingEntries);
  image.PutCount(1, count);
  for (int i = 1; i <= count; ++i)
    for (int line = 1; line <= 4; ++line)
      image.Put(4 * (i - 1) + 1 + line, Pad(st.MailingEntries[i][line], kMailingRecord));
}

void DecodeTaxId(const RecordImage& image, LedgerState& st, FileProblems& problems) {
  int status = SmallNumber(image.Get(1));
  int exemptions = SmallNumber(image.Get(2));
  // A stored status of 0 becomes status 1 with one exemption, whatever exemptions were stored.
  if (status == 0) {
    status = 1;
    exemptions = 1;
  } else if (status < 1 || status > 5) {
    problems.Note(kTypeMismatch, std::string(kTaxIdFile) + ": the filing status " + std::to_string(status) +
                                     " lies outside 1-5.");
    status = 1;
  }
  if (exemptions < 0) {
    problems.Note(kTypeMismatch, std::string(kTaxIdFile) + ": the number of exemptions is negative.");
    exemptions = 0;
  }
  st.FilingStatus = status;
  st.Exemptions = exemptions;
  for (int i = 1; i <= kTaxIdCodes; ++i) {
    std::string code = image.Get(i + 2);
    // A code made of two code-0 bytes reads as two blanks; any other code is kept as stored.
    st.TaxIdCodes[i] = code == std::string(2, '\0') ? "  " : code;
  }
}

void EncodeTaxId(const LedgerState& st, RecordImage& image) {
  // Only one digit of each number fits: 12 exemptions are written " 1".
  image.Put(1, Pad(NumberText(static_cast<long long>(st.FilingStatus)), kTaxIdRecord));
  image.Put(2, Pad(NumberText(static_cast<long long>(st.Exemptions)), kTaxIdRecord));
  for (int i = 1; i <= kTaxIdCodes; ++i) image.Put(i + 2, Pad(st.TaxIdCodes[i], kTaxIdRecord));
}

}  // namespace fin
