// The statement readers on small files written here: OFX 1 (SGML), OFX 2
// (XML), QFX, QIF in two date styles, CSV with a debit/credit pair, a
// semicolon and a decimal comma; and broken files of each kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "import/csv_reader.h"
#include "import/ofx_reader.h"
#include "import/qif_reader.h"
#include "import/statement_text.h"
#include "import/statement_values.h"

namespace fin {
namespace {

// The header lines end with an empty line before the tagged body; SgmlBank and the broken-file
// cases put this header in front.
const char kSgmlHeader[] =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
    "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";

// A bank statement in OFX 1 SGML: unclosed leaf tags, Windows-1252 text.
std::string SgmlBank(const std::string& extraSignon = "") {
  // The optional extra text lands inside the signon aggregate, so a test can add signon tags
  // without touching the statement itself.
  return std::string(kSgmlHeader) +
         "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20260331"
         "<LANGUAGE>ENG" + extraSignon + "</SONRS></SIGNONMSGSRSV1>\r\n"
         "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
         "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>123456789<ACCTID>00012345<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
         "<BANKTRANLIST><DTSTART>20260301<DTEND>20260331\r\n"
         "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260305<TRNAMT>-42.50<FITID>A1<NAME>GROCERY MART<MEMO>card 1234</STMTTRN>\r\n"
         "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20260310120000[-5:EST]<TRNAMT>-100.00<FITID>A2<CHECKNUM>1001"
         "<NAME>Caf\xE9 Ol\xE9</STMTTRN>\r\n"
         "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20260315<TRNAMT>1500.00<FITID>A3<NAME>PAYROLL</STMTTRN>\r\n"
         "</BANKTRANLIST><LEDGERBAL><BALAMT>1357.50<DTASOF>20260331</LEDGERBAL></STMTRS></STMTTRNRS>"
         "</BANKMSGSRSV1></OFX>\r\n";
}

// A card statement in OFX 2 XML, UTF-8.
const char kXmlCard[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
    "<DTSERVER>20260331</DTSERVER><LANGUAGE>ENG</LANGUAGE></SONRS></SIGNONMSGSRSV1>\n"
    "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>\n"
    "<CCSTMTRS><CURDEF>USD</CURDEF><CCACCTFROM><ACCTID>4111222233334444</ACCTID></CCACCTFROM>\n"
    "<BANKTRANLIST><DTSTART>20260301</DTSTART><DTEND>20260331</DTEND>\n"
    "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20260307</DTPOSTED><TRNAMT>-19.99</TRNAMT><FITID>C1</FITID>"
    "<NAME>Caf\xC3\xA9 \xC5\x81\xC3\xB3" "d\xC5\xBA</NAME></STMTTRN>\n"
    "<STMTTRN><TRNTYPE>CREDIT</TRNTYPE><DTPOSTED>20260320</DTPOSTED><TRNAMT>200.00</TRNAMT><FITID>C2</FITID>"
    "<NAME>PAYMENT THANK YOU</NAME></STMTTRN>\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>-350.25</BALAMT><DTASOF>20260331</DTASOF></LEDGERBAL></CCSTMTRS>"
    "</CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>\n";

TEST(OfxReader, Sgml) {
  Statement s = ReadOfx(SgmlBank(), "MARCH.OFX");
  ASSERT_EQ(s.lines.size(), 3u);
  // The expected id has two spaces between the bank and account ids; the XML test below, which has
  // a branch id, shows single spaces between three parts.
  EXPECT_EQ(s.accountId, "123456789  00012345");
  EXPECT_TRUE(s.hasBalance);
  EXPECT_DOUBLE_EQ(s.balance, 1357.50);
  // The balance date is the DTASOF value rewritten as month-day-year with hyphens.
  EXPECT_EQ(s.balanceDate, "03-31-2026");
  const StatementLine& a = s.lines[0];
  EXPECT_EQ(a.problem, "");
  // Dates are compared as one yyyymmdd number, so all three fields are checked at once.
  EXPECT_EQ(a.year * 10000 + a.month * 100 + a.day, 20260305);
  EXPECT_DOUBLE_EQ(a.amount, -42.50);
  EXPECT_EQ(a.payee, "GROCERY MART");
  EXPECT_EQ(a.memo, "card 1234");
  EXPECT_EQ(a.fitid, "A1");
  EXPECT_EQ(s.lines[1].check, "1001");
  EXPECT_EQ(s.lines[1].payee, "Caf\x82 Ol\x82");  // e acute in code page 437
  // The time and zone after the second transaction's date leave its day unchanged.
  EXPECT_EQ(s.lines[1].day, 10);
  EXPECT_DOUBLE_EQ(s.lines[2].amount, 1500.00);
}

TEST(OfxReader, XmlCardWithLettersCodePage437Lacks) {
  Statement s = ReadOfx(kXmlCard, "CARD.OFX");
  ASSERT_EQ(s.lines.size(), 2u);
  // A card statement has only an account id, so the id is that alone.
  EXPECT_EQ(s.accountId, "4111222233334444");
  EXPECT_DOUBLE_EQ(s.balance, -350.25);
  // "Łódź": L and z with their marks have no code page 437 letter; o acute has.
  EXPECT_EQ(s.lines[0].payee, "Caf\x82 L\xA2" "dz");
  EXPECT_DOUBLE_EQ(s.lines[0].amount, -19.99);
  EXPECT_EQ(s.lines[1].fitid, "C2");
}

TEST(OfxReader, QfxIsOfxWithTheIntuitSignon) {
  // An extra signon tag of the kind QFX files carry does not stop the file from reading as OFX.
  Statement s = ReadOfx(SgmlBank("<INTU.BID>3000"), "MARCH.QFX");
  EXPECT_EQ(s.lines.size(), 3u);
}

TEST(OfxReader, BrokenFilesAreRefusedWhole) {
  const std::string whole = SgmlBank();
  struct Case {
    std::string bytes;
    std::string message;
  } cases[] = {
      {whole.substr(0, whole.find("<STMTTRN><TRNTYPE>CREDIT")), "ends before its closing tags"},
      {whole.substr(0, whole.size() - 8), "ends before its closing tags"},
      {"Date,Amount\n03/05/2026,-42.50\n", "is not an OFX statement"},
      {"", "is not an OFX statement"},
      {std::string(kSgmlHeader) + "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
                                  "</SONRS></SIGNONMSGSRSV1></OFX>\r\n",
       "holds no bank or card statement"},
  };
  for (const Case& c : cases) {
    // Each case must be refused whole with a StatementError; no partial statement may come back.
    try {
      ReadOfx(c.bytes, "BAD.OFX");
      ADD_FAILURE() << "accepted: " << c.bytes.substr(0, 40);
    } catch (const StatementError& e) {
      // The message names the file and then the reason, so the search joins the two with a space.
      EXPECT_NE(std::string(e.what()).find("BAD.OFX " + c.message), std::string::npos) << e.what();
    }
  }
}

TEST(OfxReader, AnAmountAboveTheMoneyLimitIsListedWithItsReason) {
  std::string s = SgmlBank();
  // Replacing the 7 characters of 1500.00 pushes the third transaction over the money limit while
  // its text stays readable.
  s.replace(s.find("1500.00"), 7, "12000000.00");
  Statement st = ReadOfx(s, "BIG.OFX");
  ASSERT_EQ(st.lines.size(), 3u);
  // The over-limit line stays in the list with its reason, and the other lines read as before.
  EXPECT_EQ(st.lines[2].problem, "The amount 12000000.00 is above 9999999.99.");
  EXPECT_EQ(st.lines[0].problem, "");
}

// A date or amount whose text is not whole is the line's problem: never
// today, another day or another amount. The rest of the file is read.
TEST(OfxReader, DamagedDatesAndAmountsMakeTheirLineUnreadable) {
  // Each case edits only the first transaction's date and amount; the expected problem quotes the
  // text as given, with a NUL shown as a space.
  struct Case {
    std::string date, amount;
    int expectDate;  // yyyymmdd when read
    double expectAmount;
    std::string problem;
  } cases[] = {
      {"ZZZZ", "-1.00", 0, 0, "The date ZZZZ cannot be read."},
      {"2026", "-1.00", 0, 0, "The date 2026 cannot be read."},
      {"20260230", "-1.00", 0, 0, "The date 20260230 cannot be read."},
      {"2026030", "-1.00", 0, 0, "The date 2026030 cannot be read."},
      {"20260305X", "-1.00", 0, 0, "The date 20260305X cannot be read."},
      {"20261305", "-1.00", 0, 0, "The date 20261305 cannot be read."},
      {"20260305", "-1 2.34", 0, 0, "The amount -1 2.34 cannot be read."},
      {"20260305", std::string("-1\0" "2.34", 7), 0, 0, "The amount -1 2.34 cannot be read."},
      {"20260305", "1,234.56", 0, 0, "The amount 1,234.56 cannot be read."},
      {"20260305", "-42.505", 0, 0, "The amount -42.505 cannot be read."},
      {"20260305", "--5", 0, 0, "The amount --5 cannot be read."},
      {"20260305", "12000000.00", 0, 0, "The amount 12000000.00 is above 9999999.99."},
      // What OFX allows: a time, a fraction and a zone (which never moves the day), a decimal comma.
      {"20260305235959.999[+9:JST]", "-42.500", 20260305, -42.50, ""},
      {"202603050000[-5:EST]", "+5", 20260305, 5, ""},
      {"20260305 ", " -12,50 ", 20260305, -12.50, ""},
      {"20280229120000", "-.5", 20280229, -0.5, ""},
  };
  // The first 20260305 found is the first transaction's DTPOSTED, and the first -42.50 (6
  // characters) is its amount.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date + " " + c.amount);
    std::string file = SgmlBank();
    file.replace(file.find("20260305"), 8, c.date);
    file.replace(file.find("-42.50"), 6, c.amount);
    Statement s = ReadOfx(file, "DAMAGED.OFX");
    ASSERT_EQ(s.lines.size(), 3u);
    const StatementLine& l = s.lines[0];
    EXPECT_EQ(l.problem, c.problem);
    // A refused date leaves year, month and day at zero, so the yyyymmdd sum is 0.
    EXPECT_EQ(l.year * 10000 + l.month * 100 + l.day, c.expectDate);
    EXPECT_DOUBLE_EQ(l.amount, c.expectAmount);
    // The second and third transactions must read untouched, showing that one bad line does not
    // disturb the rest.
    EXPECT_EQ(s.lines[1].problem, "");
    EXPECT_DOUBLE_EQ(s.lines[2].amount, 1500.00);
  }
}

TEST(OfxReader, XmlFormsEntitiesPayeeAggregatesAndMissingValues) {
  // The comment holding a STMTTRN tag must not start a transaction; four real transactions follow
  // it.
  const std::string file =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"220\"?>\n"
      "<OFX><!-- a comment <STMTTRN> --><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><BANKID>9</BANKID>"
      "<BRANCHID>7</BRANCHID><ACCTID>42</ACCTID></BANKACCTFROM><BANKTRANLIST>\n"
      "<STMTTRN><DTPOSTED>20260301</DTPOSTED><TRNAMT>-9.99</TRNAMT><FITID>X1</FITID>"
      "<NAME>AT&amp;T &#x2013; Mobile</NAME><MEMO/></STMTTRN>\n"
      "<STMTTRN><DTPOSTED>20260302</DTPOSTED><TRNAMT>-1.00</TRNAMT><PAYEE><NAME>Corner Shop</NAME>"
      "<ADDR1>1 Main St</ADDR1></PAYEE><MEMO><![CDATA[a <b> c]]></MEMO></STMTTRN>\n"
      "<STMTTRN><TRNAMT>-2.00</TRNAMT></STMTTRN>\n"
      "<STMTTRN><DTPOSTED>20260303</DTPOSTED></STMTTRN>\n"
      "</BANKTRANLIST><LEDGERBAL><BALAMT>1e5</BALAMT><DTASOF>20260331</DTASOF></LEDGERBAL></STMTRS>"
      "</STMTTRNRS></BANKMSGSRSV1></OFX>\n";
  Statement s = ReadOfx(file, "X.OFX");
  ASSERT_EQ(s.lines.size(), 4u);
  // The bank, branch and account ids are joined with spaces.
  EXPECT_EQ(s.accountId, "9 7 42");
  // Entities are decoded before the text is turned into code page 437, and the numeric dash
  // becomes a plain hyphen.
  EXPECT_EQ(s.lines[0].payee, "AT&T - Mobile");
  // A self-closing MEMO gives an empty memo.
  EXPECT_EQ(s.lines[0].memo, "");
  // Inside a PAYEE aggregate, its NAME becomes the payee and the address is left out.
  EXPECT_EQ(s.lines[1].payee, "Corner Shop");
  // CDATA text is kept as written, angle brackets included.
  EXPECT_EQ(s.lines[1].memo, "a <b> c");
  // A transaction missing its date or its amount is still listed, with the reason, rather than
  // left out.
  EXPECT_EQ(s.lines[2].problem, "No date posted.");
  EXPECT_EQ(s.lines[3].problem, "No amount.");
  EXPECT_FALSE(s.hasBalance);  // a balance that cannot be read is not given
}

// SGML writes an empty value as a lone start tag: the values after it are
// still the transaction's.
TEST(OfxReader, AnEmptySgmlValueDoesNotSwallowTheRest) {
  std::string file = SgmlBank();
  // Empty MEMO and NAME tags go in before the amount; the filled ones later in the transaction
  // must still set the memo and payee.
  file.replace(file.find("<TRNAMT>-42.50"), 0, "<MEMO>\r\n<NAME>\r\n");
  // An unknown tag just before NAME is skipped without ending the transaction.
  file.replace(file.find("<NAME>GROCERY MART"), 0, "<UNKNOWN.TAG>\r\n");
  Statement s = ReadOfx(file, "EMPTY.OFX");
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0].problem, "");
  EXPECT_DOUBLE_EQ(s.lines[0].amount, -42.50);
  EXPECT_EQ(s.lines[0].fitid, "A1");
  EXPECT_EQ(s.lines[0].payee, "GROCERY MART");
  EXPECT_EQ(s.lines[0].memo, "card 1234");
}

TEST(OfxReader, StatementsOfSeveralAccountsAreRefusedAndInvestmentsPassedOver) {
  const std::string bank = SgmlBank();
  // end adds 9, the length of </STMTRS>, so substr copies one whole statement aggregate.
  const size_t start = bank.find("<STMTRS>"), end = bank.find("</STMTRS>") + 9;
  std::string second = bank.substr(start, end - start);
  // Only the account id differs in the copy.
  second.replace(second.find("00012345"), 8, "00099999");
  std::string two = bank;
  two.insert(end, second);
  try {
    ReadOfx(two, "TWO.OFX");
    ADD_FAILURE() << "accepted";
  } catch (const StatementError& e) {
    EXPECT_NE(std::string(e.what()).find("TWO.OFX holds the statements of several accounts"), std::string::npos)
        << e.what();
  }
  // The same account twice (a statement split by dates) is one statement.
  std::string twice = bank;
  twice.insert(end, bank.substr(start, end - start));
  // Two statements of the same account give their 3 + 3 lines together.
  EXPECT_EQ(ReadOfx(twice, "TWICE.OFX").lines.size(), 6u);
  // An investment statement's cash lines are not a bank statement.
  std::string invest = bank;
  // With the statement tags renamed, the file holds no bank or card statement and is refused.
  invest.replace(invest.find("<STMTRS>"), 8, "<INVSTMTRS>");
  invest.replace(invest.find("</STMTRS>"), 9, "</INVSTMTRS>");
  EXPECT_THROW(ReadOfx(invest, "INV.OFX"), StatementError);
}

// A long file tells how far its reading has come, in steps up to 100.
TEST(OfxReader, ALongFileReportsItsProgress) {
  std::string file = SgmlBank();
  const std::string line = "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260305<TRNAMT>-1.00<FITID>L<NAME>SHOP</STMTTRN>\r\n";
  std::string lines;
  for (int i = 0; i < 40000; ++i) lines += line;  // some 3 MB
  // The copies go in before </BANKTRANLIST>, inside the transaction list.
  file.insert(file.find("</BANKTRANLIST>"), lines);
  std::vector<int> seen;
  Statement s = ReadOfx(file, "LONG.OFX", [&](int percent) { seen.push_back(percent); });
  // 40000 inserted lines plus the 3 original ones.
  EXPECT_EQ(s.lines.size(), 40003u);
  // Progress must arrive at least three times, never go back, and end at 100.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 100);
}

TEST(QifReader, TwoDateStyles) {
  const char us[] =
      "!Type:Bank\r\nD12/31'26\r\nT-1,234.56\r\nPHardware Store\r\nMdrill\r\nN204\r\nLHome\r\n^\r\n"
      "D1/ 5'26\r\nU25.00\r\nPRefund\r\n^\r\n";
  QifDates dates;
  // dates records what the reader learns about slash-date order; the same object can also carry an
  // order in, as the next test shows.
  Statement s = ReadQif(us, "US.QIF", dates);
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_FALSE(dates.ambiguous);
  EXPECT_EQ(s.lines[0].problem, "");
  // The apostrophe form with two digits gives 2026 for '26.
  EXPECT_EQ(s.lines[0].year * 10000 + s.lines[0].month * 100 + s.lines[0].day, 20261231);
  // The comma in -1,234.56 groups thousands.
  EXPECT_DOUBLE_EQ(s.lines[0].amount, -1234.56);
  EXPECT_EQ(s.lines[0].payee, "Hardware Store");
  EXPECT_EQ(s.lines[0].memo, "drill");
  EXPECT_EQ(s.lines[0].check, "204");
  // A space-padded day still reads, and the second transaction, which has only a U amount, takes
  // its 25.00 from it.
  EXPECT_EQ(s.lines[1].month * 100 + s.lines[1].day, 105);
  EXPECT_DOUBLE_EQ(s.lines[1].amount, 25.00);

  // Line feeds alone end the lines here, and the CCard type is accepted.
  const char dotted[] = "!Type:CCard\nD31.12.2026\nT-9.90\nPKiosk\n^\nD02.03.2026\nT-1.00\nPKiosk\n^\n";
  QifDates d2;
  Statement e = ReadQif(dotted, "EU.QIF", d2);
  ASSERT_EQ(e.lines.size(), 2u);
  EXPECT_EQ(e.lines[0].month * 100 + e.lines[0].day, 1231);
  EXPECT_EQ(e.lines[1].month * 100 + e.lines[1].day, 302);  // dotted dates are day first
}

TEST(QifReader, SlashDatesThatReadBothWaysAreAskedNotGuessed) {
  const char file[] = "!Type:Bank\nD03/04/2026\nT-5.00\nPShop\n^\nD03/05/2026\nT-6.00\nPShop\n^\n";
  QifDates dates;
  Statement s = ReadQif(file, "X.QIF", dates);
  // Both dates fit either order, so the file is flagged and each line gets a problem instead of a
  // guessed date.
  EXPECT_TRUE(dates.ambiguous);
  EXPECT_EQ(s.lines[0].problem, "The date 03/04/2026 may be month/day or day/month.");
  // A date that is not read leaves the month at zero.
  EXPECT_EQ(s.lines[0].month, 0);

  QifDates dayFirst;
  // With the order given up front, 03/04 reads day first: month 4, day 3.
  dayFirst.slashOrder = DateOrder::DayMonthYear;
  Statement d = ReadQif(file, "X.QIF", dayFirst);
  EXPECT_FALSE(dayFirst.ambiguous);
  EXPECT_EQ(d.lines[0].month * 100 + d.lines[0].day, 403);

  // A day above 12 in the first place settles the file's order.
  QifDates found;
  // 25 cannot be a month, so the file is day first, and that also settles the earlier 03/04 line.
  Statement f = ReadQif("!Type:Bank\nD03/04/2026\nT-5.00\n^\nD25/04/2026\nT-1.00\n^\n", "Y.QIF", found);
  EXPECT_FALSE(found.ambiguous);
  EXPECT_EQ(f.lines[0].month * 100 + f.lines[0].day, 403);
}

TEST(QifReader, BadLinesAndBadFiles) {
  QifDates dates;
  // 13/45 fits neither order, abc is no amount, and the third transaction has no T line.
  Statement s = ReadQif("!Type:Bank\nD13/45/2026\nT-5.00\n^\nD01/02'26\nTabc\n^\nD01/03'26\nPNo amount\n^\n",
                        "B.QIF", dates);
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0].problem, "The date 13/45/2026 cannot be read.");
  EXPECT_EQ(s.lines[1].problem, "The amount abc cannot be read.");
  EXPECT_EQ(s.lines[2].problem, "No amount.");

  const char* broken[][2] = {
      {"Just some text\n", "is not a QIF statement"},
      {"!Type:Invst\nD01/02'26\nT5\n^\n", "is not a QIF statement"},
      {"!Type:Bank\nD01/02'26\nT-5.00\n", "ends inside a transaction"},
      {"!Type:Bank\n", "holds no transactions"},
  };
  // Each broken file is refused whole: plain text, an investment type, a last transaction without
  // its closing caret, and a header with no transactions.
  for (auto& b : broken) {
    QifDates d;
    try {
      ReadQif(b[0], "B.QIF", d);
      ADD_FAILURE() << "accepted: " << b[0];
    } catch (const StatementError& e) {
      EXPECT_NE(std::string(e.what()).find(b[1]), std::string::npos) << e.what();
    }
  }
}

TEST(CsvReader, DebitCreditPairSemicolonAndDecimalComma) {
  // Latin-1, a header row, quoted fields with the delimiter and quotes inside.
  const char file[] =
      "Datum;Buchungstext;Soll;Haben;Scheck\r\n"
      "05.03.2026;\"M\xFC" "ller; B\xE4" "ckerei\";12,50;;\r\n"
      "06.03.2026;\"Lohn \"\"M\xE4rz\"\"\";;1.850,00;\r\n"
      "07.03.2026;Miete;-800,00;;0042\r\n";
  CsvMapping m;
  m.delimiter = ';';
  m.header = true;
  // Columns are numbered from 1; zero leaves a column unused, as the balance test below shows.
  m.dateColumn = 1;
  m.descriptionColumn = 2;
  m.debitColumn = 3;
  m.creditColumn = 4;
  m.checkColumn = 5;
  m.dates = DateOrder::DayMonthYear;
  // With a decimal comma, dots group thousands, so 1.850,00 reads as 1850.00.
  m.decimalMark = ',';
  Statement s = ReadCsv(file, m, "KONTO.CSV");
  ASSERT_EQ(s.lines.size(), 3u);
  for (const StatementLine& l : s.lines) EXPECT_EQ(l.problem, "") << l.line;
  // The semicolon inside quotes belongs to the field, and the Latin-1 letters come out in code
  // page 437.
  EXPECT_EQ(s.lines[0].payee, "M\x81ller; B\x84" "ckerei");
  // A debit of 12,50 becomes -12.50.
  EXPECT_DOUBLE_EQ(s.lines[0].amount, -12.50);
  EXPECT_EQ(s.lines[0].month * 100 + s.lines[0].day, 305);
  // Doubled quotes inside a quoted field give one quote each.
  EXPECT_EQ(s.lines[1].payee, "Lohn \"M\x84rz\"");
  EXPECT_DOUBLE_EQ(s.lines[1].amount, 1850.00);
  // The third row's debit is already negative and stays -800.00.
  EXPECT_DOUBLE_EQ(s.lines[2].amount, -800.00);
  // The check column is kept as text, so its leading zeros remain.
  EXPECT_EQ(s.lines[2].check, "0042");
}

TEST(CsvReader, OneAmountColumnNoHeaderAndRowsThatCannotBeRead) {
  const char file[] =
      "2026-03-01,Coffee,-3.20\n"
      "2026-03-02,Short row\n"
      "2026-02-30,Bad date,-1.00\n"
      "2026-03-03,Bad amount,12.345\n"
      "2026-03-04,Too big,10000000.00\n"
      "\"2026-03-05\",\"Line\nbreak\",\"(7.00)\"\n";
  CsvMapping m;
  m.header = false;
  m.dateColumn = 1;
  m.descriptionColumn = 2;
  m.amountColumn = 3;
  m.dates = DateOrder::YearMonthDay;
  Statement s = ReadCsv(file, m, "C.CSV");
  // Every row, readable or not, becomes a line, so six rows give six lines.
  ASSERT_EQ(s.lines.size(), 6u);
  EXPECT_DOUBLE_EQ(s.lines[0].amount, -3.20);
  // The row has only two of the three columns the mapping needs.
  EXPECT_EQ(s.lines[1].problem, "The row has 2 columns; 3 are needed.");
  EXPECT_EQ(s.lines[2].problem, "The date 2026-02-30 cannot be read.");
  // Three decimals are refused rather than rounded.
  EXPECT_EQ(s.lines[3].problem, "The amount 12.345 cannot be read.");
  EXPECT_EQ(s.lines[4].problem, "The amount 10000000.00 is above 9999999.99.");
  EXPECT_EQ(s.lines[5].problem, "");
  // A line break inside a quoted field becomes a space.
  EXPECT_EQ(s.lines[5].payee, "Line break");
  // Parentheses mark a negative amount.
  EXPECT_DOUBLE_EQ(s.lines[5].amount, -7.00);
}

TEST(CsvReader, BrokenFilesAreRefusedWhole) {
  CsvMapping m;
  m.dateColumn = 1;
  m.descriptionColumn = 2;
  m.amountColumn = 3;
  // The quote opened in the data row never closes, so the file ends inside a field.
  EXPECT_THROW(ReadCsv("Date,Text,Amount\n03/01/2026,\"open quote,-1\n", m, "C.CSV"), StatementError);
  // A header with no rows leaves nothing to import.
  EXPECT_THROW(ReadCsv("Date,Text,Amount\n", m, "C.CSV"), StatementError);
  CsvMapping none;
  // A default mapping names no columns at all.
  EXPECT_THROW(ReadCsv("03/01/2026,x,1\n", none, "C.CSV"), StatementError);
}

TEST(StatementValues, DatesAndAmounts) {
  struct DateCase {
    const char* text;
    DateOrder order;
    int expect;  // yyyymmdd, 0 refused
  } dates[] = {
      {"12/31/2026", DateOrder::MonthDayYear, 20261231}, {"12/31'26", DateOrder::MonthDayYear, 20261231},
      {"31.12.2026", DateOrder::DayMonthYear, 20261231}, {"20261231", DateOrder::YearMonthDay, 20261231},
      {"2/29/2028", DateOrder::MonthDayYear, 20280229},  {"2/29/2026", DateOrder::MonthDayYear, 0},
      {"12/31", DateOrder::MonthDayYear, 0},             {"1/2/3/4", DateOrder::MonthDayYear, 0},
      {"12/31/26x", DateOrder::MonthDayYear, 0},         {"", DateOrder::MonthDayYear, 0},
  };
  // A leap day reads only in a leap year; too few parts, too many parts, trailing characters and
  // empty text are all refused, and a refused date counts as 0.
  for (const DateCase& c : dates) {
    StatementDate d;
    bool ok = ParseStatementDate(c.text, c.order, d);
    EXPECT_EQ(ok ? d.year * 10000 + d.month * 100 + d.day : 0, c.expect) << c.text;
  }
  struct AmountCase {
    const char* text;
    char mark;
    bool ok;
    double value;
  } amounts[] = {
      {"-1,234.56", '.', true, -1234.56}, {"1.234,56-", ',', true, -1234.56}, {"(12.00)", '.', true, -12},
      {"$ 5", '.', true, 5},              {"+0.5", '.', true, 0.5},            {"1'000.00", '.', true, 1000},
      {"12.345", '.', false, 0},          {"1.2.3", ',', false, 0},            {"abc", '.', false, 0},
      {"", '.', false, 0},                {"-", '.', false, 0},
  };
  // A trailing minus and parentheses both mean negative, while a currency sign, a plus and
  // apostrophe grouping are accepted; three decimals, misplaced grouping, words, empty text and a
  // lone minus are refused.
  for (const AmountCase& c : amounts) {
    double v = 0;
    EXPECT_EQ(ParseStatementAmount(c.text, c.mark, v), c.ok) << c.text;
    if (c.ok) {
      // The value is checked only when parsing succeeds; after a refusal the output is not
      // checked.
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(StatementText, CodePage437WithPlainLettersForTheRest) {
  // Leading and trailing spaces are trimmed.
  EXPECT_EQ(StatementTextToCp437("  Caf\xC3\xA9  "), "Caf\x82");       // UTF-8
  EXPECT_EQ(StatementTextToCp437("Caf\xE9"), "Caf\x82");               // not UTF-8: Latin-1
  // Letters with no code page 437 form lose their marks, while o acute has its own code page 437
  // letter.
  EXPECT_EQ(StatementTextToCp437("\xC5\x81\xC3\xB3" "d\xC5\xBA"), "L\xA2" "dz");
  EXPECT_EQ(StatementTextToCp437("a\tb\x01" "c"), "a b c");            // control characters
  // Typographic quotes and the currency sign become plain characters.
  EXPECT_EQ(StatementTextToCp437("\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x82\xAC" "5"), "\"Quoted\" E5");
  EXPECT_EQ(StatementTextToCp437("\xE4\xB8\xAD"), "?");                // no letter at all
  // The two blanks are trimmed away, leaving an empty string.
  EXPECT_EQ(Latin1ToCp437("\x80\x9F"), "");                            // C1 controls are blanks
}

}  // namespace
}  // namespace fin

namespace fin {
namespace {

TEST(CsvDelimiter, FoundFromTheFirstRows) {
  struct Case {
    const char* bytes;
    char expect;
  } cases[] = {
      {"Date,Text,Amount\r\n01/02/2026,Shop,-1.00\r\n", ','},
      {"Date;Text;Amount\r\n01.02.2026;\"Shop, Main St\";-1,00\r\n", ';'},
      {"Date\tText\tAmount\n01/02/2026\tShop\t-1.00\n", '\t'},
      {"Date|Text|Amount\n01/02/2026|A, B|-1.00\n", '|'},
      {"only one column\n", ','},
  };
  // The delimiter is chosen from the first rows: a comma inside quotes does not outvote the
  // semicolon, a comma in an unquoted field does not outvote the pipe, and a single column falls
  // back to a comma.
  for (const Case& c : cases) EXPECT_EQ(DetectDelimiter(c.bytes), c.expect) << c.bytes;
}

TEST(CsvBalance, TheLatestRowsBalanceIsTheStatements) {
  CsvMapping m;
  m.dateColumn = 1;
  m.descriptionColumn = 2;
  m.amountColumn = 3;
  m.balanceColumn = 4;
  // Both files hold the same rows in opposite orders, and each must give 94.00, the balance of row
  // Z on the latest date.
  for (const char* bytes : {"D,T,A,B\n12/10/2026,X,-1.00,99.00\n12/11/2026,Y,-2.00,97.00\n12/11/2026,Z,-3.00,94.00\n",
                            "D,T,A,B\n12/11/2026,Z,-3.00,94.00\n12/11/2026,Y,-2.00,97.00\n12/10/2026,X,-1.00,99.00\n"}) {
    Statement s = ReadCsv(bytes, m, "S.CSV");
    EXPECT_TRUE(s.hasBalance);
    EXPECT_DOUBLE_EQ(s.balance, 94.00) << bytes;
    // The balance date is that latest row date, written with hyphens.
    EXPECT_EQ(s.balanceDate, "12-11-2026");
  }
  // Column 0 means there is no balance column, so no balance is given.
  m.balanceColumn = 0;
  EXPECT_FALSE(ReadCsv("D,T,A,B\n12/10/2026,X,-1.00,99.00\n", m, "S.CSV").hasBalance);
}

}  // namespace
}  // namespace fin
