// Where statement lines go, as pure functions over the ledger state: the
// counterpart proposed (rule, reminder, earlier transaction, none), the
// duplicate marks, the reasons a line cannot be recorded, the month's 360
// transactions; and the import file's own format.

#include <gtest/gtest.h>

#include "base/money.h"
#include "base/text.h"
#include "import/import_file.h"
#include "import/review_lines.h"
#include "import/statement_import.h"
#include "ledger/transaction_text.h"
#include "model/reminder_line.h"

namespace fin {
namespace {

void Add(LedgerState& st, int type, const std::string& name, const std::string& code) {
  int& n = st.AccountCount[type];
  n += 1;
  st.Accounts[type][n].Name = Pad(name, 24);
  st.Accounts[type][n].Code = code;
}

LedgerState Ledger() {
  LedgerState st;
  st.TodayDate = "04-15-2026";
  st.CurrentMonth = st.WorkingMonth = 4;
  Add(st, kBankAccount, "Checking", "CH");
  Add(st, kCreditCard, "Card", "VI");
  Add(st, kIncome, "Salary", "SA");
  Add(st, kExpense, "Groceries", "GR");
  Add(st, kExpense, "Hardware", "HW");
  Add(st, kExpense, "Utilities", "UT");
  return st;
}

TransactionFields Past(const std::string& day, const std::string& from, const std::string& to, const std::string& memo,
                       double amount) {
  TransactionFields f;
  f.day = day;
  f.from = from;
  f.to = to;
  f.memo = Pad(memo, 24);
  f.amount = amount;
  f.direction = 1;
  return f;
}

StatementLine Line(int month, int day, double amount, const std::string& payee, const std::string& fitid = "") {
  StatementLine l;
  l.year = 2026;
  l.month = month;
  l.day = day;
  l.amount = amount;
  l.payee = payee;
  l.fitid = fitid;
  return l;
}

TEST(ImportMatching, CounterpartFromRuleThenReminderThenEarlierTransactionElseNone) {
  LedgerState st = Ledger();
  st.ReminderCount = 1;
  st.Reminders[1] = FormatReminderLine(Pad("City Power", 24) + "XXXXXXXXXXXX  ", 10, 7, 80, "UT");
  ImportSettings settings;
  settings.payeeRules["CITY POWER"] = "GR";  // the user's rule wins over the reminder
  YearTransactions year;
  year.months[2] = {Past("10", "CH", "HW", "HOME DEPOT", 30), Past("20", "CH", "GR", "HOME DEPOT", 5)};
  year.months[3] = {Past("28", "CH", "UT", "HOME DEPOT", 9)};  // after the line's day: not earlier

  struct Case {
    const char* payee;
    bool withRule;
    const char* expect;
  } cases[] = {
      {"City Power", true, "GR"},
      {"city power  ", false, "UT"},   // the reminder, names compared trimmed and upper-cased
      {"Home Depot", false, "GR"},     // the latest earlier transaction with the memo
      {"Unknown Shop", false, "  "},
  };
  for (const Case& c : cases) {
    ImportSettings s = c.withRule ? settings : ImportSettings{};
    StatementLine l = Line(3, 15, -10, c.payee);
    EXPECT_EQ(ProposeCounterpart(st, s, year, "CH", l, Trim(c.payee)), c.expect) << c.payee;
  }
  // An earlier transaction that came into the entry account gives its source.
  YearTransactions refund;
  refund.months[1] = {Past("05", "HW", "CH", "HOME DEPOT", 12)};
  EXPECT_EQ(ProposeCounterpart(st, {}, refund, "CH", Line(3, 1, 12, "Home Depot"), "Home Depot"), "HW");
}

TEST(ImportMatching, DuplicatesByBankIdOrByDayAmountAndAccount) {
  LedgerState st = Ledger();
  st.TransactionCount = 1;
  st.Transactions[1] = TransactionHead(" ", " ", "03", "CH", "GR", "    ", "SHOP");
  CompleteTransactionText(st.Transactions[1], 12.34, 37, 1, 0);
  ImportSettings settings;
  settings.seen["CH"] = {"OLD1"};
  settings.payeeRules["SHOP"] = "GR";
  Statement s;
  s.lines = {Line(4, 3, -12.34, "Shop", "NEW1"),   // same day, amount and account in April
             Line(4, 4, -12.34, "Shop", "OLD1"),   // its bank id was recorded before
             Line(4, 5, -12.34, "Shop", "NEW2"),
             Line(4, 5, -12.34, "Shop", "NEW2")};  // twice in the same file
  std::vector<ImportLine> lines = ProposeImport(st, settings, YearTransactions{}, "CH", s);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].duplicate);
  EXPECT_TRUE(lines[1].duplicate);
  EXPECT_FALSE(lines[2].duplicate);
  EXPECT_TRUE(lines[3].duplicate);
  for (const ImportLine& l : lines) EXPECT_EQ(l.keep, !l.duplicate);
  EXPECT_EQ(ReviewMark(lines[0]), "duplicate");
  EXPECT_EQ(ReviewMark(lines[2]), "");
}

TEST(ImportMatching, ReasonsALineCannotBeRecorded) {
  LedgerState st = Ledger();
  StatementLine unreadable;
  unreadable.problem = "The date 13/45/2026 cannot be read.";
  struct Case {
    StatementLine line;
    const char* counterpart;
    const char* reason;
  } cases[] = {
      {unreadable, "GR", "The date 13/45/2026 cannot be read."},
      {Line(4, 1, -5, "x"), "GR", ""},
      {[] { StatementLine l = Line(4, 1, -5, "x"); l.year = 2025; return l; }(), "GR",
       "The date 4/1/2025 is not in 2026, the year of the data directory."},
      {Line(5, 1, -5, "x"), "GR", "Its month is after today's month."},
      {Line(4, 1, 0, "x"), "GR", "No sense entering that amount!"},
      {Line(4, 1, -5, "x"), "  ", "No account to post it to."},
      {Line(4, 1, -5, "x"), "CH", "Can't do that.  You're using the same code twice."},
      {Line(4, 1, -5, "x"), "ZZ", "The Account 'ZZ' does not exist."},
      {Line(4, 1, -5, "x"), "G1", "The Account 'G1' does not exist."},  // group codes split, they do not import
      {Line(4, 1, -5, "x"), "gr", ""},
  };
  for (const Case& c : cases) {
    std::vector<ImportLine> lines(1);
    lines[0].source = c.line;
    lines[0].counterpart = c.counterpart;
    MarkImport(st, YearTransactions{}, "CH", lines);
    EXPECT_EQ(lines[0].blocked, c.reason) << c.counterpart;
  }
}

TEST(ImportMatching, AMonthTakesLinesUpTo360Transactions) {
  LedgerState st = Ledger();
  YearTransactions year;
  year.months[3].resize(358);  // March in its file
  std::vector<ImportLine> lines(3);
  for (ImportLine& l : lines) {
    l.source = Line(3, 9, -1, "x");
    l.counterpart = "GR";
  }
  MarkImport(st, year, "CH", lines);
  EXPECT_EQ(lines[0].blocked, "");
  EXPECT_EQ(lines[1].blocked, "");
  EXPECT_EQ(lines[2].blocked, "Maximum number of transactions is 360 per month.");
  // A line left out makes room for the next.
  lines[0].keep = false;
  MarkImport(st, year, "CH", lines);
  EXPECT_EQ(lines[2].blocked, "");
  // The working month counts its table.
  st.WorkingMonth = 3;
  st.TransactionCount = 360;
  MarkImport(st, year, "CH", lines);
  EXPECT_EQ(lines[1].blocked, "Maximum number of transactions is 360 per month.");
}

TEST(ImportMatching, ACardStatementBalanceIsWhatIsOwed) {
  LedgerState st = Ledger();
  EXPECT_DOUBLE_EQ(StatementBalanceAsAccount(st, "VI", -350.25), 350.25);
  EXPECT_DOUBLE_EQ(StatementBalanceAsAccount(st, "CH", 1357.5), 1357.5);
}

TEST(ImportFile, WrittenAndReadBackAndDamageNamed) {
  ImportSettings s;
  s.payeeRules["GROCERY MART"] = "GR";
  s.accountIds["123456789  00012345"] = "CH";
  CsvMapping m;
  m.delimiter = ';';
  m.header = false;
  m.dateColumn = 1;
  m.descriptionColumn = 2;
  m.debitColumn = 3;
  m.creditColumn = 4;
  m.dates = DateOrder::DayMonthYear;
  m.decimalMark = ',';
  s.csvMappings["VI"] = m;
  s.seen["CH"] = {"A1", "A2"};
  std::string text = EncodeImportSettings(s);
  EXPECT_EQ(text,
            "RULE\tGROCERY MART\tGR\r\nACCOUNT\t123456789  00012345\tCH\r\n"
            "CSV\tVI\t59\tN\t1\t2\t0\t3\t4\t0\tDMY\t,\r\nSEEN\tCH\tA1\r\nSEEN\tCH\tA2\r\n");
  ImportSettings back = DecodeImportSettings(text, "IMPORT.DAT");
  EXPECT_EQ(EncodeImportSettings(back), text);
  EXPECT_EQ(back.csvMappings["VI"].delimiter, ';');

  for (const char* bad : {"RULE\tX\r\n", "CSV\tVI\t59\tN\t1\t2\t0\t3\t4\t0\tXYZ\t,\r\n", "WHAT\ta\tb\r\n"}) {
    try {
      DecodeImportSettings(std::string("SEEN\tCH\tA1\r\n") + bad, "/d/IMPORT.DAT");
      ADD_FAILURE() << bad;
    } catch (const AppError& e) {
      EXPECT_EQ(std::string(e.what()), "The file /d/IMPORT.DAT cannot be read: line 2 is damaged.");
    }
  }
}

}  // namespace
}  // namespace fin
