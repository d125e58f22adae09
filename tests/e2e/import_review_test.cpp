// "Import statement..." through the headless machine: the file form, the
// review list with its marks and note row, F3, F1, F4, F5, and F9 recording
// the kept lines as one action; Esc and a broken file recording nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/text.h"
#include "e2e/session.h"
#include "import/statement_file.h"
#include "import/statement_import.h"
#include "ledger/record_transaction.h"
#include "model/accounts.h"

namespace fin {
namespace {

std::string Ofx(const std::vector<std::string>& transactions) {
  std::string s =
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
      "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
      "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20260331<LANGUAGE>ENG"
      "</SONRS></SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
      "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>111000025<ACCTID>987654<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
      "<BANKTRANLIST><DTSTART>20260301<DTEND>20260331\r\n";
  for (const std::string& t : transactions) s += t + "\r\n";
  return s + "</BANKTRANLIST><LEDGERBAL><BALAMT>1452.50<DTASOF>20260331</LEDGERBAL></STMTRS></STMTTRNRS>"
             "</BANKMSGSRSV1></OFX>\r\n";
}

std::string Trn(const std::string& date, const std::string& amount, const std::string& fitid, const std::string& name) {
  return "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>" + date + "<TRNAMT>" + amount + "<FITID>" + fitid + "<NAME>" + name +
         "</STMTTRN>";
}

// The names of the files that differ between two readings of a directory.
std::string Differing(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  std::string names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names += name + " ";
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names += name + " ";
  return names;
}

struct Opened : Session {
  std::string dir;
  Opened() {
    dir = MakeDataDirectory("y", "04-01-2026",
                            {{5, "Checking Account", "CH", 0},
                             {3, "VISA Card", "VI"},
                             {1, "Salary", "SA"},
                             {2, "Groceries", "GR"},
                             {2, "Misc Expense", "ME"}});
  }
  LedgerState MonthTables(int m) {
    LedgerState st;
    st.DataPath = dir;
    st.CurrentMonth = 4;
    st.WorkingMonth = m;
    DataStore ds(st, home.Path(), files, SilentFeedback());
    ds.ReadDataSet(DataSet::Accounts);
    ds.ReadDataSet(DataSet::Trn);
    return st;
  }
  // Every file of the data directory.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> out;
    // The journal is the store's bookkeeping: what it holds is in the files.
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename() != "FINORAMA.JNL")
        out[e.path().filename().string()] = data.Read("y/" + e.path().filename().string());
    return out;
  }
};

const std::vector<std::string> kMarch = {
    Trn("20260305", "-42.50", "F1", "GROCERY MART"),
    Trn("20260315", "1500.00", "F2", "PAYROLL"),
    Trn("20260318", "-5.00", "F3", "MYSTERY"),
    Trn("20260502", "-9.00", "F4", "GROCERY MART"),
};

TEST(ImportReview, LinesAreReviewedCorrectedAndRecordedTogether) {
  Opened s;
  s.data.Write("march.ofx", Ofx(kMarch));
  // Today's date; File, Import statement: the file and the checking account.
  // In the list: F3 on the first line picks its second account (Groceries),
  // F4 makes that the payee's rule (placing the May line too), F1 on the
  // payroll line types its account, F5 skips the third line, F9 records.
  s.Run("<F9><Alt-F>i" + s.data.File("march.ofx") + "<Down>CH<F9>" + "<F3><Down><Enter>" + "<F4><F9>" +
        "<Down><F1><Down>SA<F9>" + "<Down><F5>" + "<F9>");
  EXPECT_TRUE(s.Saw(" Date  Memo                          Amount  Account             Mark"));
  EXPECT_TRUE(s.Saw("03-05 GROCERY MART                  -42.50                      can't record"));
  EXPECT_TRUE(s.Saw("Cannot be recorded: No account to post it to."));
  EXPECT_TRUE(s.Saw("F1=EDIT F3=ACCOUNTS F4=ALWAYS F5=SKIP/KEEP F6=MATCH F9=RECORD Esc=Cancel"));
  EXPECT_TRUE(s.Saw("03-05 GROCERY MART                  -42.50  GR Groceries"));
  EXPECT_TRUE(s.Saw("Always post GROCERY MART to GR Groceries?"));
  // The May line takes the rule but stays unrecordable: its month is after today's.
  EXPECT_TRUE(s.Saw("05-02 GROCERY MART                   -9.00  GR Groceries        can't record"));
  EXPECT_TRUE(s.Saw("03-15 PAYROLL                      1500.00  SA Salary"));
  EXPECT_TRUE(s.Saw("03-18 MYSTERY                        -5.00                      skipped"));
  EXPECT_TRUE(s.Saw("2 lines recorded: 2 in March.")) << s.Screens().substr(s.Screens().size() - 2200);
  EXPECT_TRUE(s.Saw("2 skipped: 1 left out, 1 could not be recorded."));
  // The bank says 1452.50; the account holds 1457.50.
  EXPECT_TRUE(s.Saw("is 1452.50;"));
  EXPECT_TRUE(s.Saw("a difference of 5.00."));
  EXPECT_TRUE(s.Saw("F9 reconciles CH with the statement's balance."));
  // Committed before the message waited for its key.
  EXPECT_EQ(s.app().ds.UnsavedFiles(), std::vector<std::string>{});

  LedgerState march = s.MonthTables(3);
  ASSERT_EQ(march.TransactionCount, 2);
  EXPECT_EQ(march.Transactions[1].substr(0, 42), "C   05 CH GR      GROCERY MART            ");
  EXPECT_EQ(march.Transactions[2].substr(0, 42), "C   15 SA CH      PAYROLL                 ");
  LedgerState april = s.MonthTables(4);
  AccountRef ch = FindAccount(april, "CH");
  EXPECT_DOUBLE_EQ(april.Accounts[ch.type][ch.slot].YearToDate, 1457.50);
  std::string stored = s.data.Read("y/IMPORT.DAT");
  EXPECT_NE(stored.find("RULE\tGROCERY MART\tGR\r\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("TXN\tCH\tF1\t3\t5\tCH\tGR\t\t4250\tGROCERY MART\r\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("ACCOUNT\t111000025  987654\tCH\r\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("FOLDER\t" + s.data.Path() + "\r\n"), std::string::npos) << stored;
  EXPECT_TRUE(s.Saw("Days apart to match :7 "));
  EXPECT_EQ(stored.find("F3"), std::string::npos) << stored;

  // The same file again: the recorded lines are duplicates, the rule places
  // the grocery line at once, and Esc leaves without recording.
  const auto before = s.Files();
  s.Continue("<Esc><Alt-F>i" + s.data.File("march.ofx") + "<Down>CH<F9><Esc>");
  EXPECT_TRUE(s.Saw("03-05 GROCERY MART                  -42.50  = 03-05 GROCERY MART    duplicate"));
  EXPECT_TRUE(s.Saw("Recorded before as 03-05 GROCERY MART. F5 keeps it."));
  // The list named the account the statement goes into.
  EXPECT_TRUE(s.Saw("╔═ Into CH Checking Account ═"));
  EXPECT_EQ(Differing(s.Files(), before), "");
  EXPECT_EQ(s.app().st.WorkingMonth, 4);
  EXPECT_EQ(s.Row(2).find("Amount  Account"), std::string::npos) << s.Row(2);  // the list is gone
}

TEST(ImportReview, ABrokenFileIsRefusedWithOneMessageAndChangesNothing) {
  Opened s;
  s.data.Write("cut.ofx", Ofx(kMarch).substr(0, 600));
  s.Run("<F9>");
  const auto before = s.Files();
  s.Continue("<Alt-F>i" + s.data.File("cut.ofx") + "<Down>CH<F9><Esc><Esc>");
  EXPECT_TRUE(s.Saw("ends before its closing tags")) << s.Screens().substr(s.Screens().size() - 5000);
  EXPECT_TRUE(s.Saw("may have been cut off."));
  EXPECT_EQ(Differing(s.Files(), before), "");
  // An account that takes no statements.
  s.Continue("<Alt-F>i" + s.data.File("cut.ofx") + "<Down>GR<F9>");
  EXPECT_TRUE(s.Saw("The account 'GR' is not a Bank Account or a Credit Card."));
}

// "Import statement..." given what is no statement file: a message naming it
// at once (a FIFO never blocks the program, /dev/zero is not read), the
// file's form again, and nothing changed.
TEST(ImportReview, WhatIsNoStatementFileIsRefusedByNameAndChangesNothing) {
  Opened s;
  ASSERT_EQ(::mkfifo(s.data.File("fifo.ofx").c_str(), 0600), 0);
  s.data.Write("huge.ofx", "");
  ASSERT_EQ(::truncate(s.data.File("huge.ofx").c_str(), static_cast<off_t>(kLargestStatement + 1)), 0);
  s.data.Write("statement.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
  s.Run("<F9>");
  const auto before = s.Files();
  struct Case {
    std::string file, message;
  } cases[] = {
      {s.data.File("fifo.ofx"), "is not an ordinary file."},
      {"/dev/zero", "The file /dev/zero is not an ordinary file."},
      {s.data.File("huge.ofx"), "is larger than 64 MB."},
      {s.data.File("statement.pdf"), "is a PDF document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const size_t from = s.Screens().size();
    s.Continue("<Alt-F>i" + c.file + "<Down>CH<F9>");
    const std::string screen = s.Screens().substr(from);
    EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
    EXPECT_NE(screen.find(BaseOf(c.file)), std::string::npos) << screen;
    // Esc leaves the message, then the file's form.
    s.Continue("<Esc>");
    EXPECT_TRUE(s.Saw(" Import a bank or card statement (OFX, QFX, QIF or CSV)"));
    s.Continue("<Esc>");
  }
  EXPECT_EQ(Differing(s.Files(), before), "");
}

// A line whose date or amount cannot be read whole is listed with its reason
// and never recorded.
TEST(ImportReview, DamagedLinesAreListedWithTheirReasonAndNeverRecorded) {
  Opened s;
  s.data.Write("d.ofx", Ofx({Trn("20260230", "-1.00", "D1", "GROCERY MART"), Trn("20260305", "-1 2.34", "D2", "SHOP"),
                             Trn("20260306", "-3.00", "D3", "SHOP")}));
  s.Run("<F9><Alt-F>i" + s.data.File("d.ofx") + "<Down>CH<F9>" + "<Down><Down><F1><Down>ME<F9><F9>");
  EXPECT_TRUE(s.Saw("Cannot be recorded: The date 20260230 cannot be read."));
  EXPECT_TRUE(s.Saw("1 line recorded: 1 in March.")) << s.Screens().substr(s.Screens().size() - 2200);
  LedgerState march = s.MonthTables(3), april = s.MonthTables(4);
  ASSERT_EQ(march.TransactionCount, 1);
  EXPECT_EQ(march.Transactions[1].substr(0, 42), "C   06 CH ME      SHOP                    ");
  EXPECT_EQ(april.TransactionCount, 0);
}

TEST(ImportReview, ACsvIsMappedOnceAndTheColumnsAreKeptForTheAccount) {
  Opened s;
  s.data.Write("card.csv", "Date;Text;Out;In\r\n05.03.2026;Kiosk;3,50;\r\n06.03.2026;Refund;;1,00\r\n");
  // Columns: delimiter ;, header Y, date 1, text 2, no amount, debit 3,
  // credit 4, no check, DMY, decimal comma (a full field moves on to the
  // next by itself). Both lines go to Misc Expense.
  s.Run("<F9><Alt-F>i" + s.data.File("card.csv") + "<Down>VI<F9>" +
        ";Y1<Down>2<Down><Down>3<Down>4<Down><Down>DMY,<F9>" +
        "<F1><Down>ME<F9><Down><F1><Down>ME<F9><F9>");
  EXPECT_TRUE(s.Saw("03-05 Kiosk                          -3.50")) << s.Screens().substr(s.Screens().size() - 9000);
  EXPECT_TRUE(s.Saw("03-06 Refund                          1.00"));
  EXPECT_TRUE(s.Saw("2 lines recorded: 2 in March."));
  std::string stored = s.data.Read("y/IMPORT.DAT");
  EXPECT_NE(stored.find("CSV\tVI\t59\tY\t1\t2\t0\t3\t4\t0\tDMY\t,\t0\r\n"), std::string::npos) << stored;
  LedgerState march = s.MonthTables(3);
  ASSERT_EQ(march.TransactionCount, 2);
  // A card's purchase is paid from the card; a refund comes back to it.
  EXPECT_EQ(march.Transactions[1].substr(0, 42), "C   05 VI ME      Kiosk                   ");
  EXPECT_EQ(march.Transactions[2].substr(0, 42), "C   06 ME VI      Refund                  ");

  // The next statement of the card: no questions about its columns.
  s.data.Write("card2.csv", "Date;Text;Out;In\r\n07.03.2026;Kiosk;2,00;\r\n");
  s.Continue("<Esc><Alt-F>i" + s.data.File("card2.csv") + "<Down>VI<F9>");
  EXPECT_TRUE(s.Saw("03-07 Kiosk                          -2.00"));
}

// The bank's line for a payment already typed: shown with the transaction it
// matches, the next candidate and none on F6, a new transaction on F5; Esc
// leaves the main list clean; F9 clears the typed transaction, records nothing new.
TEST(ImportReview, ALineShowsTheTransactionItMatchesAndTheUserMayChooseAnother) {
  Opened s;
  {
    LedgerState st = s.MonthTables(3);
    st.TodayDate = "04-15-2026";
    DataStore ds(st, s.home.Path(), s.files, SilentFeedback());
    for (const auto& [day, memo] : {std::pair{"05", "Groceries"}, std::pair{"02", "Corner shop"}}) {
      TransactionInput t;
      t.amount = 42.50;
      t.memo = Pad(memo, 24);
      t.counterpart = "GR";
      t.entry = "CH";
      t.check = "    ";
      t.day = day;
      t.tax = t.cleared = " ";
      ASSERT_TRUE(RecordTransaction(st, ds, s.h.platform().speaker, t, false, t.memo));
    }
    ds.StoreDataSet(DataSet::Accounts);
    ds.StoreDataSet(DataSet::Trn);
  }
  s.data.Write("march.ofx", Ofx(kMarch));
  s.Run("<F9><Alt-F>i" + s.data.File("march.ofx") + "<Down>CH<F9>" + "<F6><F6><F6><F5><Esc>");
  EXPECT_TRUE(s.SawInOrder({"03-05 GROCERY MART                  -42.50  = 03-05 Groceries",
                            "Matches 03-05 Groceries: marked cleared, nothing new. F6=NEXT MATCH F5=NEW",
                            "03-05 GROCERY MART                  -42.50  = 03-02 Corner shop",
                            "03-05 GROCERY MART                  -42.50                      can't record",
                            "03-05 GROCERY MART                  -42.50  = 03-05 Groceries"}));
  for (int r = 3; r <= 22; ++r) EXPECT_EQ(s.Row(r).find("GROCERY"), std::string::npos) << r << ": " << s.Row(r);
  EXPECT_EQ(s.Row(3).find("Into"), std::string::npos) << s.Row(3);

  // A bank's statement into the card is questioned in the heading.
  s.Continue("<Alt-F>i" + s.data.File("march.ofx") + "<Down>VI<F9><Esc>");
  EXPECT_TRUE(s.Saw("Into VI VISA Card  - a bank statement into a Credit Card?"));

  // Recorded: the typed groceries cleared, nothing new for that line.
  // 1500.00 less the two typed 42.50 against the bank's 1452.50 on March 31:
  // F9 opens March's clearing list with the statement's balance beside the
  // bank's, and clearing the corner shop's payment brings them closer.
  s.Continue("<Alt-F>i" + s.data.File("march.ofx") + "<Down>CH<F9><Down><F1><Down>SA<F9><F9>" + "<F9><F1>");
  EXPECT_TRUE(s.SawInOrder({"1 line recorded: 1 in March.",
                            "1 line matched a transaction already recorded, now cleared.",
                            "is 1415.00, a difference of -37.50.", "F9 reconciles CH with the statement's balance.",
                            "F1=CLEAR  Statement :    1452.50   Bank Balance :    1457.50",
                            "F1=CLEAR  Statement :    1452.50   Bank Balance :    1415.00"}));
  EXPECT_EQ(s.app().st.WorkingMonth, 3);
  EXPECT_EQ(s.Row(3).find("Into"), std::string::npos) << s.Row(3);
  LedgerState march = s.MonthTables(3);
  ASSERT_EQ(march.TransactionCount, 3);
  EXPECT_EQ(march.Transactions[1].substr(0, 42), "C   02 CH GR      Corner shop             ");  // cleared in the list
  EXPECT_EQ(march.Transactions[2].substr(0, 42), "C   05 CH GR      Groceries               ");
  EXPECT_EQ(march.Transactions[3].substr(0, 42), "C   15 SA CH      PAYROLL                 ");
}

// A QIF split is recorded as the split form records one: a transaction per
// share, each to the account its category names, all cleared.
TEST(ImportReview, AQifSplitIsRecordedShareByShare) {
  Opened s;
  s.data.Write("split.qif",
               "!Type:Bank\r\nD03/15/2026\r\nT-100.00\r\nPCorner Store\r\nSGroceries\r\nEFood\r\n$-60.00\r\n"
               "S[VISA Card]\r\n$-40.00\r\n^\r\n");
  // A relative name is found in the directory the program was started in.
  s.app().startDir = s.data.Path();
  s.Run("<F9><Alt-F>isplit.qif<Down>CH<F9><F9><Esc>");
  EXPECT_TRUE(s.Saw("03-15 Corner Store                 -100.00  split: 2 shares"));
  EXPECT_TRUE(s.Saw("Split: GR -60.00, VI -40.00"));
  EXPECT_TRUE(s.Saw("1 line recorded: 1 in March."));
  LedgerState march = s.MonthTables(3);
  ASSERT_EQ(march.TransactionCount, 2);
  EXPECT_EQ(march.Transactions[1].substr(0, 42), "C   15 CH GR      Food                    ");
  EXPECT_EQ(march.Transactions[2].substr(0, 42), "C   15 CH VI      Corner Store            ");
  EXPECT_DOUBLE_EQ(s.MonthTables(4).Accounts[kBankAccount][1].YearToDate, -100);
}

// A QIF whose dates read both ways: the user is asked, not guessed for.
TEST(ImportReview, QifDatesThatReadBothWaysAreAsked) {
  Opened s;
  s.data.Write("bank.qif", "!Type:Bank\r\nD03/04/2026\r\nT-7.00\r\nPBakery\r\n^\r\n");
  // Esc at the question goes back to the file's form, which Esc leaves.
  s.Run("<F9><Alt-F>i" + s.data.File("bank.qif") + "<Down>CH<F9><Esc><Esc>");
  EXPECT_TRUE(s.Saw("Are the file's dates month first, as in 12/31/2026,"));
  EXPECT_TRUE(s.Saw("<F9=MONTH FIRST>  <F5=DAY FIRST>  <Esc=Cancel>"));
  EXPECT_TRUE(s.Saw("F9=MONTH FIRST (12/31/2026)  F5=DAY FIRST (31/12/2026). Press ESC to cancel."));
  EXPECT_FALSE(s.Saw("Bakery                         -7.00"));
  // F5: day first, the third of April; F9: month first, the fourth of March.
  s.Continue("<Alt-F>i" + s.data.File("bank.qif") + "<Down>CH<F9><F5>");
  EXPECT_TRUE(s.Saw("04-03 Bakery                         -7.00"));
  EXPECT_FALSE(s.Saw("03-04 Bakery"));
  s.Continue("<Esc><Alt-F>i" + s.data.File("bank.qif") + "<Down>CH<F9><F9>");
  EXPECT_TRUE(s.Saw("03-04 Bakery                         -7.00"));
}

// A path longer than the file field's 54 columns scrolls within them, is read
// whole, and its folder is offered whole the next time.
TEST(ImportReview, APathLongerThanTheFileFieldIsTypedScrolledAndReadWhole) {
  Opened s;
  const std::string folder = s.data.File("bank statements/checking account/two thousand twenty six");
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/march.ofx";
  ASSERT_GT(path.size(), 80u);
  std::ofstream(path, std::ios::binary) << Ofx(kMarch);
  // Typed, then Home and End; the first line goes to Groceries and F9 records it.
  s.Run("<F9><Alt-F>i" + path + "<Home><End><Down>CH<F9>" + "<F3><Down><Enter><F9><Esc>");
  EXPECT_TRUE(s.SawInOrder({"File :" + path.substr(path.size() - 53) + " ",  // the end in view
                            "File :" + path.substr(0, 54),                    // Home: the start
                            "File :" + path.substr(path.size() - 53) + " ",  // End: the end again
                            "03-05 GROCERY MART                  -42.50"}));
  EXPECT_TRUE(s.Saw("1 line recorded: 1 in March."));
  EXPECT_NE(s.data.Read("y/IMPORT.DAT").find("FOLDER\t" + folder + "\r\n"), std::string::npos);

  // The folder is offered again in full: the name typed after it finds the file.
  s.Continue("<Alt-F>i<End>march.ofx<Down>CH<F9><Esc>");
  EXPECT_TRUE(s.Saw("File :" + (folder + "/").substr(0, 54)));
  EXPECT_TRUE(s.Saw("03-05 GROCERY MART                  -42.50  = 03-05 GROCERY MART    duplicate"));
}

// F2 in the file field lists the folder's statement files; the one chosen is
// put in the field with its folder, and read.
TEST(ImportReview, AStatementFileIsPickedFromTheFoldersList) {
  Opened s;
  s.data.Write("march.ofx", Ofx(kMarch));
  s.data.Write("April.QFX", Ofx({}));
  s.data.Write("notes.txt", "not a statement");
  std::filesystem::create_directory(s.data.File("old.csv"));
  s.Run("<F9><Alt-F>i" + s.data.Path() + "/<F2><Down><Enter><Down>CH<F9><Esc>");
  EXPECT_TRUE(s.Saw("F2=FILES  F3=ACCOUNTS  F9=READ the statement."));
  EXPECT_TRUE(s.Saw(" Statements "));
  EXPECT_TRUE(s.Saw("│ APRIL.QFX │"));  // the first, selected
  EXPECT_TRUE(s.Saw("│ march.ofx │"));
  EXPECT_FALSE(s.Saw("notes.txt"));
  EXPECT_FALSE(s.Saw("old.csv"));
  EXPECT_TRUE(s.Saw("File :" + Pad(s.data.File("march.ofx"), 54)));
  EXPECT_TRUE(s.Saw("03-05 GROCERY MART                  -42.50"));

  // Nothing to list: said, and the form goes on.
  const std::string empty = s.data.File("empty");
  std::filesystem::create_directory(empty);
  s.Continue("<Alt-F>i" + empty + "/<F2><Esc><Esc>");
  EXPECT_TRUE(s.Saw("No statement file (OFX, QFX, QIF or CSV) is in " + empty + "."));
}

}  // namespace
}  // namespace fin
