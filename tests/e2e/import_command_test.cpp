// "finorama import" on a data directory: an OFX month brought in with the
// stored rules, each line in its month's file posted as the transaction form
// posts it, the export's own check agreeing afterwards, duplicates skipped on
// a second import, nothing recorded when a line cannot be placed, and the
// import killed at random instants leaving the year either as before or
// wholly imported.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "base/text.h"
#include "e2e/session.h"
#include "import/import_command.h"
#include "import/ofx_reader.h"
#include "import/statement_file.h"
#include "import/statement_import.h"
#include "ledger/record_transaction.h"
#include "model/accounts.h"
#include "store/export.h"
#include "store/journal.h"
#include "support/faulty_file_system.h"

namespace fin {
namespace {

// Ofx builds an OFX statement for bank account 987654: the fixed header, a sign-on block, the
// given transaction elements inside BANKTRANLIST, and a LEDGERBAL only when a balance is given.
std::string Ofx(const std::vector<std::string>& transactions, const std::string& balance = "",
                const std::string& balanceDate = "20260410") {
  // Lines end in CRLF. The DTSTART and DTEND range is fixed at 20260301 to 20260410, whatever
  // dates the transactions carry.
  std::string s =
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
      "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
      "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20260410<LANGUAGE>ENG"
      "</SONRS></SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
      "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>111000025<ACCTID>987654<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
      "<BANKTRANLIST><DTSTART>20260301<DTEND>20260410\r\n";
  // Each transaction element is appended as given, one per line. This lets a caller pass an
  // element it has edited, such as the memo test's inserted MEMO.
  for (const std::string& t : transactions) s += t + "\r\n";
  s += "</BANKTRANLIST>";
  // With an empty balance there is no LEDGERBAL, so the import has no statement balance to
  // compare. The default date of April 10 is the one the first test's "agrees with the statement's
  // on 04-10-2026" message expects.
  if (!balance.empty()) s += "<LEDGERBAL><BALAMT>" + balance + "<DTASOF>" + balanceDate + "</LEDGERBAL>";
  return s + "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

// Trn builds one STMTTRN of type OTHER. The CHECKNUM element is written only when check is
// non-empty, between FITID and NAME. The FITID is what IMPORT.DAT keeps for each line, as in the
// stored "B1" record checked below.
std::string Trn(const std::string& date, const std::string& amount, const std::string& fitid, const std::string& name,
                const std::string& check = "") {
  return "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>" + date + "<TRNAMT>" + amount + "<FITID>" + fitid +
         (check.empty() ? "" : "<CHECKNUM>" + check) + "<NAME>" + name + "</STMTTRN>";
}

// ImportRun holds RunImport's status and both captured streams. Statuses these tests use: 0 for
// done, 1 for a file or output refused, 2 for a wrong command line, 4 for lines that could not be
// placed.
struct ImportRun {
  int status = 0;
  std::string out, err;
};

// Import runs the command in this process with string streams, so a test can search the listing
// and the messages.
ImportRun Import(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ImportRun r;
  r.status = RunImport(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The month files and IMPORT.DAT of a directory, by name.
std::map<std::string, std::string> Files(const std::string& dir) {
  // Files reads each entry of the directory whole, keyed by file name. Comparing two such maps
  // checks the directory byte for byte, and a file added or removed also makes them differ.
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

// The directory's tables of month m, read as the program reads them.
LedgerState Month(Session& s, const std::string& dir, int m) {
  // Month loads month m into a fresh state with CurrentMonth fixed at 4, reading accounts and
  // transactions through DataStore as the program does. What it checks is therefore what is on
  // disk, not state left in memory by the import.
  LedgerState st;
  st.DataPath = dir;
  st.DataOpen = 1;
  st.CurrentMonth = 4;
  st.WorkingMonth = m;
  DataStore ds(st, s.home.Path(), s.files, SilentFeedback());
  ds.ReadDataSet(DataSet::Accounts);
  ds.ReadDataSet(DataSet::Trn);
  return st;
}

// Balance returns the account's year-to-date total as loaded for the state's working month. The
// code must name an existing account.
double Balance(const LedgerState& st, const std::string& code) {
  AccountRef ref = FindAccount(st, code);
  return st.Accounts[ref.type][ref.slot].YearToDate;
}

// MakeYear creates the data directory "year" dated April 15, 2026, with the two balance accounts
// CH and VI at zero and the codes SA, GR, RE and UT that the rules post to.
std::string MakeYear(Session& s) {
  std::string dir = s.MakeDataDirectory("year", "04-15-2026",
                                        {{5, "Checking Account", "CH", 0},
                                         {3, "VISA Card", "VI", 0},
                                         {1, "Salary", "SA"},
                                         {2, "Groceries", "GR"},
                                         {2, "Rent", "RE"},
                                         {2, "Utilities", "UT"}});
  return dir;
}

// Transactions typed into month m of the directory before any statement came.
TransactionInput Typed(const std::string& day, const std::string& to, const std::string& memo, double amount,
                       const std::string& check = "    ") {
  // Typed builds an entry from CH with the memo padded to 24 characters, the memo width of the
  // stored lines. The default check of four spaces stands for no check number. Tax and cleared are
  // blank, so a match can be seen afterwards as the leading "C" of the stored line.
  TransactionInput t;
  t.amount = amount;
  t.memo = Pad(memo, 24);
  t.counterpart = to;
  t.entry = "CH";
  t.check = check;
  t.day = day;
  t.tax = t.cleared = " ";
  return t;
}
void TypeIn(Session& s, const std::string& dir, int month, const std::vector<TransactionInput>& typed) {
  // TypeIn opens the month as of April 15, 2026, and records each transaction through
  // RecordTransaction, the form's own path. A failed ASSERT inside this void helper returns from
  // TypeIn only, and the calling test goes on.
  LedgerState st;
  st.DataPath = dir;
  st.DataOpen = 1;
  st.TodayDate = "04-15-2026";
  st.CurrentMonth = 4;
  st.WorkingMonth = month;
  DataStore ds(st, s.home.Path(), s.files, SilentFeedback());
  ds.ReadDataSet(DataSet::Accounts);
  ds.ReadDataSet(DataSet::Trn);
  for (const TransactionInput& t : typed) ASSERT_TRUE(RecordTransaction(st, ds, s.h.platform().speaker, t, false, t.memo));
  // Accounts and transactions are stored once, after every transaction of the call is recorded.
  ds.StoreDataSet(DataSet::Accounts);
  ds.StoreDataSet(DataSet::Trn);
}

// The rules a user made in the review list, stored as it stores them.
void StoreRules(Session& s, const std::string& dir, const std::map<std::string, std::string>& rules) {
  // StoreRules loads the stored import settings, sets each payee's rule under its PayeeKey, and
  // stores the settings back. A payee whose key is already present gets its rule replaced. The
  // first test gives "grocery mart" and "Rent Co" in other cases than the statement's names, and
  // its lines are still placed.
  LedgerState st;
  st.DataPath = dir;
  DataStore ds(st, s.home.Path(), s.files, SilentFeedback());
  ImportSettings settings = LoadImportSettings(ds);
  for (const auto& [payee, code] : rules) settings.payeeRules[PayeeKey(payee)] = code;
  StoreImportSettings(ds, settings);
}

// Four March lines and one of April 2 (F5). Negative amounts leave CH and positive ones come in.
// The rent line's check 318 is stored as 0318.
const std::vector<std::string> kMarch = {
    Trn("20260305", "-42.50", "F1", "GROCERY MART"),
    Trn("20260306", "-1200.00", "F2", "RENT CO", "318"),
    Trn("20260315", "1500.00", "F3", "PAYROLL"),
    Trn("20260320", "-200.00", "F4", "CARD PAYMENT"),
    Trn("20260402", "-3.00", "F5", "GROCERY MART"),
};

TEST(ImportCommand, AMonthIsRecordedAsTheFormRecordsItAndASecondImportRecordsNothing) {
  Session s;
  std::string dir = MakeYear(s);
  s.data.Write("march.ofx", Ofx(kMarch, "54.50"));
  const std::string file = s.data.File("march.ofx");
  // The snapshot taken before any import proves that a refused import writes no file at all.
  const auto pristine = Files(dir);

  // No rules yet: no line can be placed, and nothing is recorded.
  ImportRun first = Import({"--data", dir, "--account", "CH", file});
  // Status 4: at least one line had no account, so not even the placeable lines were written.
  EXPECT_EQ(first.status, 4) << first.out << first.err;
  EXPECT_NE(first.out.find("GROCERY MART"), std::string::npos);
  EXPECT_NE(first.out.find("cannot be recorded: No account to post it to."), std::string::npos);
  EXPECT_EQ(Files(dir), pristine);

  StoreRules(s, dir, {{"grocery mart", "GR"}, {"Rent Co", "RE"}, {"PAYROLL", "SA"}, {"CARD PAYMENT", "VI"}});
  // The lowercase account code "ch" is accepted here. A dry run lists what would be recorded and
  // returns 0.
  ImportRun dry = Import({"--data", dir, "--account", "ch", "--dry-run", file});
  EXPECT_EQ(dry.status, 0) << dry.out << dry.err;
  EXPECT_NE(dry.out.find("Dry run: nothing was recorded."), std::string::npos);

  ImportRun second = Import({"--data", dir, "--account", "CH", file});
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  // F1 to F4 are dated in March and F5 on April 2, which gives "4 in March, 1 in April".
  EXPECT_NE(second.out.find("5 lines recorded: 4 in March, 1 in April."), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("The balance agrees with the statement's on 04-10-2026: 54.50."), std::string::npos)
      << second.out;

  // Each line in its month's file, in the columns the form gives it.
  LedgerState march = Month(s, dir, 3);
  ASSERT_EQ(march.TransactionCount, 4);
  // Paid to an expense: the expense column; from income: the income column;
  // to the card: the transfer column. The bank flag is 0 for a bank account.
  EXPECT_EQ(march.Transactions[1], "C   05 CH GR      GROCERY MART                  42.50                         37 1 0");
  // The check 318 from CHECKNUM fills the four-character check column as 0318.
  EXPECT_EQ(march.Transactions[2], "C   06 CH RE 0318 RENT CO                     1200.00                         37 1 0");
  EXPECT_EQ(march.Transactions[3], "C   15 SA CH      PAYROLL                                 1500.00             49 0 0");
  EXPECT_EQ(march.Transactions[4], "C   20 CH VI      CARD PAYMENT                                         200.00 61 1 0");
  LedgerState april = Month(s, dir, 4);
  ASSERT_EQ(april.TransactionCount, 1);
  EXPECT_EQ(april.Transactions[1].substr(0, 42), "C   02 CH GR      GROCERY MART            ");
  // Worked: -42.50 - 1200 + 1500 - 200 = 57.50 by the end of March. April's -3.00 makes 54.50, the
  // statement's LEDGERBAL. GR gets 42.50 + 3.00 = 45.50 and VI gets -200.
  EXPECT_DOUBLE_EQ(Balance(march, "CH"), -42.50 - 1200 + 1500 - 200);
  EXPECT_DOUBLE_EQ(Balance(april, "CH"), 54.50);
  EXPECT_DOUBLE_EQ(Balance(april, "VI"), -200);
  EXPECT_DOUBLE_EQ(Balance(april, "GR"), 45.50);
  EXPECT_DOUBLE_EQ(Balance(april, "SA"), 1500);

  // The export's own check: its journal gives the account files' balances.
  std::ostringstream journal, err;
  // Status 0 here means the export's journal balances agreed with the account files.
  EXPECT_EQ(RunExport({"--data", dir, "--format", "journal"}, journal, err), 0) << err.str();
  EXPECT_NE(journal.str().find("GROCERY MART"), std::string::npos);

  // The same statement again: every line is a duplicate, nothing changes
  // but nothing is refused either.
  const auto imported = Files(dir);
  ImportRun again = Import({"--data", dir, "--account", "CH", file});
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_NE(again.out.find("0 lines recorded."), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("5 skipped: 5 duplicates."), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("duplicate, skipped"), std::string::npos);
  auto after = Files(dir);
  for (const char* f : {"MarDAY.DAT", "AprDAY.DAT", "MarBUD.DAT", "AprBUD.DAT"}) EXPECT_EQ(after[f], imported.at(f)) << f;

  // A statement of another bank account id is not taken into this account.
  s.data.Write("other.ofx", Ofx({Trn("20260407", "-1.00", "G1", "PAYROLL")}));
  std::string other = s.data.File("other.ofx");
  std::string otherOfx = s.data.Read("other.ofx");
  otherOfx.replace(otherOfx.find("987654"), 6, "555555");
  s.data.Write("other.ofx", otherOfx);
  EXPECT_EQ(Import({"--data", dir, "--account", "CH", "--dry-run", other}).status, 0);
  s.data.Write("card.ofx", Ofx({Trn("20260407", "-1.00", "G2", "GROCERY MART")}));
  // card.ofx carries account id 987654, which the earlier import tied to CH, so importing it into
  // VI is refused with status 1 and names CH.
  ImportRun wrongAccount = Import({"--data", dir, "--account", "VI", s.data.File("card.ofx")});
  EXPECT_EQ(wrongAccount.status, 1);
  EXPECT_NE(wrongAccount.err.find("987654 was imported into CH before, not VI"), std::string::npos) << wrongAccount.err;
}

// The bank's lines for transactions already typed clear them and record
// nothing new; a check number in use is left out; the balance is compared as
// of the statement's date; and the next import finds every line recorded.
TEST(ImportCommand, TypedTransactionsAreMatchedClearedAndNeverCountedTwice) {
  Session s;
  std::string dir = MakeYear(s);
  // A February rent entry with check 1048 for 900, and three March entries. The one on the 20th
  // falls after the statement's balance date.
  TypeIn(s, dir, 2, {Typed("01", "RE", "Rent", 900, "1048")});
  TypeIn(s, dir, 3,
         {Typed("05", "UT", "Phone service", 65.40, "1056"), Typed("10", "GR", "Safeway groceries", 58.80),
          Typed("20", "GR", "After the statement", 10)});
  StoreRules(s, dir, {{"PAYROLL", "SA"}, {"SAFEWAY #0001", "GR"}, {"CHECK 1048", "RE"}});
  // B1 has the same amount and check as the typed phone entry. B2 has the amount of the typed
  // Safeway entry. B3 reuses check 1048, already used by February's 900 rent, for another amount.
  // B4 is new income.
  s.data.Write("m.ofx", Ofx({Trn("20260309", "-65.40", "B1", "CHECK 1056", "1056"),
                             Trn("20260312", "-58.80", "B2", "SAFEWAY #1234"),
                             Trn("20260303", "-10.00", "B3", "CHECK 1048", "1048"),
                             Trn("20260315", "1500.00", "B4", "PAYROLL")},
                            "475.80", "20260315"));
  ImportRun r = Import({"--data", dir, "--account", "CH", s.data.File("m.ofx")});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("matches 03-05 1056 Phone service"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("matches 03-10 Safeway groceries"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("check number used by 02-01 1048 Rent 900.00, skipped"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 line recorded: 1 in March."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2 lines matched a transaction already recorded, now cleared."), std::string::npos) << r.out;
  // 1500 - 900 - 65.40 - 58.80 on March 15; the 10.00 of March 20 is after it.
  EXPECT_NE(r.out.find("The balance agrees with the statement's on 03-15-2026: 475.80."), std::string::npos) << r.out;

  LedgerState march = Month(s, dir, 3);
  ASSERT_EQ(march.TransactionCount, 4);
  EXPECT_EQ(march.Transactions[1].substr(0, 42), "C   05 CH UT 1056 Phone service           ");
  EXPECT_EQ(march.Transactions[2].substr(0, 42), "C   10 CH GR      Safeway groceries       ");
  EXPECT_EQ(march.Transactions[3].substr(0, 42), "C   15 SA CH      PAYROLL                 ");
  EXPECT_EQ(march.Transactions[4].substr(0, 42), "    20 CH GR      After the statement     ");
  // April's CH balance: 475.80 on March 15 less the 10.00 of March 20 gives 465.80.
  EXPECT_DOUBLE_EQ(Balance(Month(s, dir, 4), "CH"), 465.80);
  const std::string stored = s.data.Read("year/IMPORT.DAT");
  // The stored record is tab separated with a CRLF end: account, FITID, month 3, day 5, from CH to
  // UT, check 1056, the amount in cents (65.40 as 6540), then the memo.
  EXPECT_NE(stored.find("TXN\tCH\tB1\t3\t5\tCH\tUT\t1056\t6540\tPhone service\r\n"), std::string::npos) << stored;

  // Again: every line was recorded before, the skipped check line still skipped.
  const auto imported = Files(dir);
  ImportRun again = Import({"--data", dir, "--account", "CH", s.data.File("m.ofx")});
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_NE(again.out.find("0 lines recorded."), std::string::npos) << again.out;
  // B1, B2 and B4 count as duplicates now. B3, whose check number is in use, is left out again.
  EXPECT_NE(again.out.find("4 skipped: 3 duplicates, 1 left out."), std::string::npos) << again.out;
  auto after = Files(dir);
  for (const char* f : {"FebDAY.DAT", "MarDAY.DAT", "MarBUD.DAT", "AprBUD.DAT"})
    EXPECT_EQ(after[f], imported.at(f)) << f;
}

TEST(ImportCommand, LinesThatCannotBePlacedStopTheImportUnlessSkipped) {
  Session s;
  std::string dir = MakeYear(s);
  // The rule for GHOST points at ZZ, a code MakeYear never creates, so that line cannot be placed.
  StoreRules(s, dir, {{"GROCERY MART", "GR"}, {"GHOST", "ZZ"}});
  s.data.Write("m.ofx", Ofx({Trn("20260305", "-42.50", "F1", "GROCERY MART"),
                             Trn("20260505", "-1.00", "F2", "GROCERY MART"),   // after today's month
                             Trn("20250305", "-1.00", "F3", "GROCERY MART"),   // another year
                             Trn("20260306", "-1.00", "F4", "GHOST")}));       // no such account
  const auto before = Files(dir);
  ImportRun r = Import({"--data", dir, "--account", "CH", s.data.File("m.ofx")});
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("Its month is after today's month."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("is not in 2026, the year of the data directory."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("The Account 'ZZ' does not exist."), std::string::npos) << r.out;
  // Three lines cannot be placed, so F1 is not written either, though its rule and date are fine.
  EXPECT_NE(r.err.find("3 lines could not be placed; nothing was recorded"), std::string::npos) << r.err;
  EXPECT_EQ(Files(dir), before);

  // --skip-unplaced records only F1 and counts the other three as skipped.
  ImportRun skip = Import({"--data", dir, "--account", "CH", "--skip-unplaced", s.data.File("m.ofx")});
  EXPECT_EQ(skip.status, 0) << skip.err;
  EXPECT_NE(skip.out.find("1 line recorded: 1 in March."), std::string::npos) << skip.out;
  EXPECT_NE(skip.out.find("3 skipped: 3 could not be recorded."), std::string::npos) << skip.out;

  // Files refused whole, and wrong command lines.
  s.data.Write("cut.ofx", Ofx(kMarch).substr(0, 700));
  ImportRun cut = Import({"--data", dir, "--account", "CH", s.data.File("cut.ofx")});
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("ends before its closing tags"), std::string::npos) << cut.err;
  EXPECT_EQ(Import({"--data", dir, "--account", "CH", s.data.File("missing.ofx")}).status, 1);
  // GR as the target account gives status 2, the status of a wrong command line, while CH is
  // accepted.
  EXPECT_EQ(Import({"--data", dir, "--account", "GR", s.data.File("m.ofx")}).status, 2);
  EXPECT_EQ(Import({"--data", dir, s.data.File("m.ofx")}).status, 2);
  // A CSV statement needs column settings stored for the account. With none stored for CH, it is
  // refused with status 1.
  s.data.Write("x.csv", "03/05/2026,Shop,-1.00\n");
  ImportRun csv = Import({"--data", dir, "--account", "CH", s.data.File("x.csv")});
  EXPECT_EQ(csv.status, 1);
  EXPECT_NE(csv.err.find("no CSV columns are stored for CH"), std::string::npos) << csv.err;
}

// What is not a statement file ends the import with a message naming it, at
// once and with nothing changed: a FIFO (which would block a plain open for
// good), /dev/zero (endless), a directory, a file over the size limit, a PDF.
TEST(ImportCommand, WhatIsNoStatementFileIsRefusedByName) {
  Session s;
  std::string dir = MakeYear(s);
  const auto before = Files(dir);
  // A FIFO named like an OFX file. Opening it for reading with no writer would wait forever.
  ASSERT_EQ(::mkfifo(s.data.File("fifo.ofx").c_str(), 0600), 0);
  std::filesystem::create_directory(s.data.File("folder.ofx"));
  s.data.Write("huge.ofx", "");
  // Truncating extends the empty file to one byte past kLargestStatement without writing any data.
  ASSERT_EQ(::truncate(s.data.File("huge.ofx").c_str(), static_cast<off_t>(kLargestStatement + 1)), 0);
  s.data.Write("statement.pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
  // The explicit length of 22 (17 header characters plus 5 binary bytes) keeps the two NULs, which
  // would end the string early if it were read as a C string.
  s.data.Write("binary.csv", std::string("Date,Text,Amount\n\0\0\x01\x02\x03", 22));
  struct Case {
    std::string file, message;
  } cases[] = {
      {s.data.File("fifo.ofx"), "The file " + s.data.File("fifo.ofx") + " is not an ordinary file."},
      {"/dev/zero", "The file /dev/zero is not an ordinary file."},
      {s.data.File("folder.ofx"), "The file " + s.data.File("folder.ofx") + " is not an ordinary file."},
      {s.data.File("huge.ofx"), "The file " + s.data.File("huge.ofx") + " is larger than 64 MB."},
      {s.data.File("statement.pdf"), "The file " + s.data.File("statement.pdf") +
                                         " is a PDF document, not a statement: FINORAMA imports OFX, QFX, QIF and CSV "
                                         "statements."},
      {s.data.File("binary.csv"), "The file " + s.data.File("binary.csv") + " is not a statement: its bytes are not text. FINORAMA imports OFX, QFX, QIF and CSV statements."},
      {s.data.File("missing.ofx"), "The file " + s.data.File("missing.ofx") + " was not found."},
  };
  // Every case must end with status 1, print nothing on the standard output, and give exactly the
  // named message as the first error line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ImportRun r = Import({"--data", dir, "--account", "CH", c.file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "finorama import: " + c.message);
  }
  // After all seven refusals, the data directory must be byte for byte as before.
  EXPECT_EQ(Files(dir), before);
}

// --help is an answer, not a mistake; a mistake names what is wrong; and the
// status says what the output said.
TEST(ImportCommand, HelpAndWrongCommandLines) {
  Session s;
  std::string dir = MakeYear(s);
  for (const char* help : {"--help", "-h"}) {
    ImportRun r = Import({help});
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 matches only at the start, so this checks that the output begins with
    // the usage line.
    EXPECT_EQ(r.out.rfind("usage: finorama import --data DIR --account CODE", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
  }
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--account", "CH", "x.ofx"}, "no data directory (--data DIR)"},
      {{"--data", dir, "x.ofx"}, "no account (--account CODE)"},
      {{"--data", dir, "--account", "CH"}, "no statement file"},
      {{"--data", dir, "--account", "CH", "--format", "pdf", "x.ofx"}, "the format \"pdf\" is not ofx, qif or csv"},
      {{"--data", dir, "--account", "CH", "--bogus", "x.ofx"}, "unknown argument \"--bogus\""},
  };
  // Each wrong command line returns 2, names the fault first, then prints the usage.
  for (const Case& c : cases) {
    ImportRun r = Import(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.err.rfind("finorama import: " + c.message, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
  }

  // The listing that cannot reach its reader says so, and whether anything was recorded.
  StoreRules(s, dir, {{"GROCERY MART", "GR"}});
  s.data.Write("one.ofx", Ofx({Trn("20260305", "-42.50", "F1", "GROCERY MART")}));
  std::ostringstream broken, err;
  // With badbit set, every write to the stream fails, so the listing cannot reach its reader after
  // the lines have been recorded.
  broken.setstate(std::ios::badbit);
  EXPECT_EQ(RunImport({"--data", dir, "--account", "CH", s.data.File("one.ofx")}, broken, err), 1);
  EXPECT_EQ(err.str(), "finorama import: the listing could not be written to the standard output; the lines were recorded.\n");
  // One transaction in March shows that the failed listing did not undo the recording.
  EXPECT_EQ(Month(s, dir, 3).TransactionCount, 1);
}

// A damaged date or amount is listed as a line that cannot be read: never
// recorded on today's date, another day, or as another amount.
TEST(ImportCommand, DamagedOfxValuesAreListedAndNeverRecordedAsSomethingElse) {
  Session s;
  std::string dir = MakeYear(s);
  StoreRules(s, dir, {{"SHOP", "GR"}});
  // D1 has no digits, D2 only a year, D3 gives February 30, D4 has a space inside the amount, and
  // D5 a NUL inside the amount (seven bytes with the explicit length). Only D6 is sound.
  s.data.Write("damaged.ofx", Ofx({Trn("ZZZZ", "-1.00", "D1", "SHOP"), Trn("2026", "-2.00", "D2", "SHOP"),
                                   Trn("20260230", "-3.00", "D3", "SHOP"), Trn("20260301", "-1 2.34", "D4", "SHOP"),
                                   Trn("20260302", std::string("-1\0" "2.34", 7), "D5", "SHOP"),
                                   Trn("20260303", "-4.00", "D6", "SHOP")}));
  const auto before = Files(dir);
  ImportRun r = Import({"--data", dir, "--account", "CH", s.data.File("damaged.ofx")});
  EXPECT_EQ(r.status, 4);
  for (const char* problem : {"The date ZZZZ cannot be read.", "The date 2026 cannot be read.",
                              "The date 20260230 cannot be read.", "The amount -1 2.34 cannot be read."})
    EXPECT_NE(r.out.find(std::string("cannot be recorded: ") + problem), std::string::npos) << problem << "\n" << r.out;
  // D1 to D5 make the five unplaced lines. D5's own message is not among those checked above.
  EXPECT_NE(r.err.find("5 lines could not be placed; nothing was recorded"), std::string::npos) << r.err;
  EXPECT_EQ(Files(dir), before);

  ImportRun skip = Import({"--data", dir, "--account", "CH", "--skip-unplaced", s.data.File("damaged.ofx")});
  EXPECT_EQ(skip.status, 0) << skip.err;
  EXPECT_NE(skip.out.find("1 line recorded: 1 in March."), std::string::npos) << skip.out;
  // Only D6 (4.00 to GR on March 3) is recorded. April gets nothing, and GR's year-to-date of 4.00
  // shows that no damaged value was posted anywhere.
  LedgerState march = Month(s, dir, 3), april = Month(s, dir, 4);
  ASSERT_EQ(march.TransactionCount, 1);
  EXPECT_EQ(march.Transactions[1].substr(0, 42), "C   03 CH GR      SHOP                    ");
  EXPECT_EQ(april.TransactionCount, 0);  // today's month took nothing
  EXPECT_DOUBLE_EQ(Balance(april, "GR"), 4.00);
}

// An OFX line's memo keeps the bank's memo after the payee where both fit;
// the payee alone still finds its rule.
TEST(ImportCommand, TheOfxMemoIsKeptAfterThePayeeWhereItFits) {
  Session s;
  std::string dir = MakeYear(s);
  StoreRules(s, dir, {{"GROCERY MART", "GR"}, {"RENT CO", "RE"}});
  // withMemo inserts a MEMO element just before the closing tag of a Trn element.
  auto withMemo = [](std::string trn, const std::string& memo) {
    return trn.insert(trn.find("</STMTTRN>"), "<MEMO>" + memo);
  };
  s.data.Write("memo.ofx", Ofx({withMemo(Trn("20260305", "-42.50", "M1", "GROCERY MART"), "card 1234"),
                                withMemo(Trn("20260306", "-9.00", "M2", "GROCERY MART"), "a memo far too long to fit"),
                                withMemo(Trn("20260307", "-1.00", "M3", "RENT CO"), "rent co")}));
  ImportRun r = Import({"--data", dir, "--account", "CH", s.data.File("memo.ofx")});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  LedgerState march = Month(s, dir, 3);
  ASSERT_EQ(march.TransactionCount, 3);
  // "GROCERY MART card 1234" fits the 24-character memo. The long memo is dropped, leaving the
  // payee alone. A memo equal to the payee except for case is not repeated.
  EXPECT_EQ(march.Transactions[1].substr(0, 42), "C   05 CH GR      GROCERY MART card 1234  ");
  EXPECT_EQ(march.Transactions[2].substr(0, 42), "C   06 CH GR      GROCERY MART            ");
  EXPECT_EQ(march.Transactions[3].substr(0, 42), "C   07 CH RE      RENT CO                 ");
}

// Runs the import in a child process killed after `delayUs`.
void ImportAndKill(const std::vector<std::string>& args, int delayUs) {
  // The child runs the import and leaves through _exit with its status, so it runs no exit
  // handlers or test teardown of the parent's process image.
  pid_t pid = ::fork();
  if (pid == 0) {
    std::ostringstream out, err;
    ::_exit(RunImport(args, out, err));
  }
  // A delay of 0 kills the child at once. If the import has already finished, the kill reaches an
  // exited child and waitpid only reaps it.
  if (delayUs > 0) ::usleep(static_cast<useconds_t>(delayUs));
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

TEST(ImportCommand, KilledAtRandomInstantsTheYearIsAsBeforeOrWhollyImported) {
  Session s;
  std::string dir = MakeYear(s);
  StoreRules(s, dir, {{"SHOP", "GR"}, {"PAY", "SA"}});
  // Two payments typed before: the lines of February 2 and March 3 match them.
  TypeIn(s, dir, 2, {Typed("02", "GR", "Shop", 7.25)});
  TypeIn(s, dir, 3, {Typed("03", "GR", "Shop", 7.25)});
  std::vector<std::string> lines;
  // 240 lines. The month is 1 + i % 4 and the day 1 + i % 28; each fifth line is PAY for 100.00
  // and the rest are SHOP for -7.25. Worked: i = 1 gives 20260202 and i = 2 gives 20260303, the
  // two typed payments, so 238 are recorded and 2 matched.
  for (int i = 0; i < 240; ++i) {
    char date[16];
    std::snprintf(date, sizeof date, "2026%02d%02d", 1 + i % 4, 1 + i % 28);
    lines.push_back(Trn(date, i % 5 == 0 ? "100.00" : "-7.25", "K" + std::to_string(i), i % 5 == 0 ? "PAY" : "SHOP"));
  }
  s.data.Write("big.ofx", Ofx(lines));
  const std::vector<std::string> args = {"--data", dir, "--account", "CH", s.data.File("big.ofx")};
  const std::string pristineDir = s.data.File("pristine");
  // The pristine copy resets the directory before each kill.
  std::filesystem::copy(dir, pristineDir);
  auto before = Files(dir);

  // The full run is timed so that kill delays can span from the start to a quarter past its end.
  auto start = std::chrono::steady_clock::now();
  ImportRun first = Import(args);
  ASSERT_EQ(first.status, 0);
  EXPECT_NE(first.out.find("238 lines recorded"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("2 lines matched"), std::string::npos) << first.out;
  auto whole = Files(dir);
  const int runUs = static_cast<int>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
  ASSERT_FALSE(before.count("JanDAY.DAT"));
  ASSERT_TRUE(whole.count("JanDAY.DAT"));

  // A fixed seed repeats the same kill instants on every run. FINORAMA_IMPORT_KILLS replaces the
  // default of 40 kills.
  std::mt19937 random(12);
  const char* env = std::getenv("FINORAMA_IMPORT_KILLS");
  const int kills = env ? std::atoi(env) : 40;
  int asBefore = 0, imported = 0;
  for (int k = 0; k < kills; ++k) {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(pristineDir, dir);
    // Worked: for a run of 8000 microseconds, the delay is drawn from 0 to 9999, so some kills
    // land after the import is done.
    ImportAndKill(args, static_cast<int>(random() % static_cast<unsigned>(runUs + runUs / 4 + 1)));
    // The next opening finishes what the journal holds.
    Journal::Recover(s.files, dir);
    auto now = Files(dir);
    // Any state other than the two allowed ones fails the test, listing each changed file as
    // imported or neither.
    if (now == before) ++asBefore;
    else if (now == whole) ++imported;
    else {
      std::string differ;
      for (const auto& [name, bytes] : now)
        if (!before.count(name) || before.at(name) != bytes)
          differ += " " + name + (whole.count(name) && whole.at(name) == bytes ? "(imported)" : "(neither)");
      ADD_FAILURE() << "kill " << k << " left the year neither as before nor wholly imported:" << differ;
    }
  }
  // At least one kill must leave the year as before, which shows that the kills do fall while the
  // import runs.
  EXPECT_GT(asBefore, 0) << "the kills fall while the import runs";
  RecordProperty("kills_before_commit", asBefore);
  RecordProperty("kills_after_commit", imported);
}

// A disk failing at each write of the import's one action: a program stopped
// there finds the year as before or wholly imported, and the retry once the
// disk is back records every line once.
TEST(ImportCommand, ADiskFailingAtEachWriteLeavesTheYearAsBeforeOrWhollyImported) {
  Session s;
  std::string dir = MakeYear(s);
  StoreRules(s, dir, {{"GROCERY MART", "GR"}, {"RENT CO", "RE"}, {"PAYROLL", "SA"}, {"CARD PAYMENT", "VI"}});
  // Typed before the statement came: its rent check and its groceries match them.
  TypeIn(s, dir, 3, {Typed("01", "RE", "Rent", 1200, "0318"), Typed("07", "GR", "Groceries", 42.50)});
  const std::string pristine = s.data.File("pristine");
  std::filesystem::copy(dir, pristine);
  // The journal file is left out of comparisons, since whether it remains after a commit and
  // checkpoint differs from the states compared.
  auto withoutJournal = [](std::map<std::string, std::string> files) {
    files.erase("FINORAMA.JNL");
    return files;
  };
  const auto before = withoutJournal(Files(dir));
  // The statement is parsed once without a balance and reused by every run.
  Statement statement = ReadOfx(Ofx(kMarch), "MARCH.OFX");

  // The lambda sets up April 15 as today, turns batching on so that every write belongs to one
  // action, then loads the month, the settings and the year, proposes lines for CH and records
  // them. The commit is left to the caller.
  auto import = [&](FileSystem& fs, LedgerState& st, DataStore& ds) {
    st.DataPath = dir;
    st.DataOpen = 1;
    st.TodayDate = "04-15-2026";
    st.CurrentMonth = st.WorkingMonth = 4;
    ds.SetBatching(true);
    ds.LoadMonthData();
    ImportSettings settings = LoadImportSettings(ds);
    YearTransactions year = ReadYearTransactions(st, ds);
    std::vector<ImportLine> lines = ProposeImport(st, settings, year, "CH", statement);
    RecordImport(st, ds, s.h.platform().speaker, "CH", lines, settings);
    (void)fs;
  };
  int writes = 0;
  std::map<std::string, std::string> whole;
  {
    FaultyFileSystem counting;
    LedgerState st;
    DataStore ds(st, s.home.Path(), counting, SilentFeedback());
    import(counting, st, ds);
    ds.CommitAction();
    ds.Checkpoint();
    writes = counting.writes;
    whole = withoutJournal(Files(dir));
  }
  {
    // Matched once, recorded once: the two typed transactions cleared, two lines new in March.
    LedgerState march = Month(s, dir, 3);
    ASSERT_EQ(march.TransactionCount, 4);
    EXPECT_EQ(march.Transactions[1].substr(0, 42), "C   01 CH RE 0318 Rent                    ");
    EXPECT_EQ(march.Transactions[2].substr(0, 42), "C   07 CH GR      Groceries               ");
    EXPECT_EQ(Month(s, dir, 4).TransactionCount, 1);
  }
  ASSERT_GE(writes, 4) << "the journal, the months' files and IMPORT.DAT";
  // Each write in turn fails with EIO. The commit must throw AppError, and a recovered copy of the
  // stopped directory must be either as before or wholly imported.
  for (int at = 1; at <= writes; ++at) {
    SCOPED_TRACE("write " + std::to_string(at) + " of " + std::to_string(writes) + " fails");
    std::filesystem::remove_all(dir);
    std::filesystem::copy(pristine, dir);
    FaultyFileSystem fs;
    fs.failWriteAt = at;
    fs.errnoValue = EIO;
    LedgerState st;
    DataStore ds(st, s.home.Path(), fs, SilentFeedback());
    import(fs, st, ds);
    EXPECT_THROW(ds.CommitAction(), AppError);
    {
      const std::string stopped = s.data.File("stopped");
      std::filesystem::copy(dir, stopped);
      PosixFileSystem healthy;
      // Recovery runs on a copy with a healthy file system, as the next opening would, leaving the
      // failed directory for the retry.
      Journal::Recover(healthy, stopped);
      auto now = withoutJournal(Files(stopped));
      EXPECT_TRUE(now == before || now == whole);
      std::filesystem::remove_all(stopped);
    }
    // The same store commits again. Its files must equal the whole import exactly, so no line is
    // recorded twice.
    ds.CommitAction();
    ds.Checkpoint();
    EXPECT_TRUE(withoutJournal(Files(dir)) == whole);
  }
}

}  // namespace
}  // namespace fin
