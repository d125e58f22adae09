// Where statement lines go, as pure functions over the ledger state: the
// counterpart proposed (rule, reminder, earlier transaction, none), the
// duplicate marks, the reasons a line cannot be recorded, the month's 360
// transactions; and the import file's own format.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/money.h"
#include "base/text.h"
#include "import/import_file.h"
#include "import/payee_words.h"
#include "import/qif_reader.h"
#include "import/statement_path.h"
#include "import/review_lines.h"
#include "import/statement_import.h"
#include "ledger/transaction_text.h"
#include "model/reminder_line.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

// Accounts are indexed from 1. The type's count is bumped first and the new account goes into that
// slot, so after three expenses the count is 3 and slots 1 to 3 are filled. Names are padded to 24
// columns as the ledger stores them.
void Add(LedgerState& st, int type, const std::string& name, const std::string& code) {
  int& n = st.AccountCount[type];
  n += 1;
  st.Accounts[type][n].Name = Pad(name, 24);
  st.Accounts[type][n].Code = code;
}

// Today is 04-15-2026 and both the current and the working month are April. In the tests below, a
// line dated in May is therefore after today's month and a 2025 date is outside the data
// directory's year. CH, VI, SA, GR, HW and UT are the only codes the ledger has.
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

// Every transaction built here has direction 1. Which way the money went is set by the order of
// from and to, as the refund case swaps them. The memo is padded to 24 columns like an account
// name.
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

// Every line falls in 2026. The bank id defaults to empty, so only the duplicate test gives lines
// a fitid.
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
  // The reminder's own account is UT. The second case reaches it only because it has no rule and
  // no earlier memo reads CITY POWER.
  st.Reminders[1] = FormatReminderLine(Pad("City Power", 24) + "XXXXXXXXXXXX  ", 10, 7, 80, "UT");
  ImportSettings settings;
  settings.payeeRules["CITY POWER"] = "GR";  // the user's rule wins over the reminder
  YearTransactions year;
  // Worked for the Home Depot line on March 15: the March 28 transaction is later and is passed
  // over. Of February 10 (HW) and February 20 (GR), the later one wins, so GR is proposed rather
  // than HW or UT.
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
    // Only the first case carries the rule. The rest start from empty settings so the reminder,
    // the earlier transactions and the blank result can each be reached.
    ImportSettings s = c.withRule ? settings : ImportSettings{};
    StatementLine l = Line(3, 15, -10, c.payee);
    // The payee goes in twice: raw inside the line, and trimmed as the name to look up. Every case
    // is an outflow of 10 on March 15, and two blanks stand for no counterpart.
    EXPECT_EQ(ProposeCounterpart(st, s, year, "CH", l, Trim(c.payee)), c.expect) << c.payee;
  }
  // An earlier transaction that came into the entry account gives its source.
  YearTransactions refund;
  // CH is the destination of this January transaction from HW, so for a deposit into CH the
  // proposal is the source, HW.
  refund.months[1] = {Past("05", "HW", "CH", "HOME DEPOT", 12)};
  EXPECT_EQ(ProposeCounterpart(st, {}, refund, "CH", Line(3, 1, 12, "Home Depot"), "Home Depot"), "HW");
}

TEST(ImportMatching, DuplicatesByBankIdOrWithinTheFile) {
  LedgerState st = Ledger();
  ImportSettings settings;
  // OLD1 is already recorded for CH, so the first line is a duplicate although its id appears only
  // once in the file.
  settings.seen["CH"] = {"OLD1"};
  // The rule supplies the counterpart, so the one line kept ends up with an empty review mark.
  settings.payeeRules["SHOP"] = "GR";
  Statement s;
  s.lines = {Line(4, 4, -12.34, "Shop", "OLD1"),   // its bank id was recorded before
             Line(4, 5, -12.34, "Shop", "NEW2"),
             Line(4, 5, -12.34, "Shop", "NEW2")};  // twice in the same file
  std::vector<ImportLine> lines = ProposeImport(st, settings, YearTransactions{}, "CH", s);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].duplicate);
  EXPECT_FALSE(lines[1].duplicate);
  // Of the two NEW2 lines, the first is kept and only the second is marked.
  EXPECT_TRUE(lines[2].duplicate);
  // Duplicates start out left out, and every other line starts out kept.
  for (const ImportLine& l : lines) EXPECT_EQ(l.keep, !l.duplicate);
  EXPECT_EQ(ReviewMark(lines[0]), "duplicate");
  EXPECT_EQ(ReviewMark(lines[1]), "");
}

TransactionFields Typed(const std::string& day, const std::string& from, const std::string& to,
                        const std::string& memo, double amount, const std::string& check = "    ") {
  TransactionFields f = Past(day, from, to, memo, amount);
  f.check = check;
  return f;
}

StatementLine CheckLine(int month, int day, double amount, const std::string& payee, const std::string& check) {
  StatementLine l = Line(month, day, amount, payee);
  l.check = check;
  return l;
}

TEST(ImportMatching, ALineMatchesTheTransactionAlreadyTyped) {
  LedgerState st = Ledger();
  MatchedTransaction phoneMatched;
  phoneMatched.month = 3;
  phoneMatched.day = 5;
  phoneMatched.from = "CH";
  phoneMatched.to = "UT";
  phoneMatched.cents = 6540;
  phoneMatched.memo = "Phone service";
  // Worked cases: with check 1056, the March 1 transaction wins over the same amount on March 20,
  // only two days from the line. With candidates on March 1 and 9, the March 8 line takes the
  // second. March 4 and 6 are each one day from March 5, so the Safeway memo decides. A line eight
  // days from its only candidate gets none. Of two lines, the one on the exact day takes the
  // transaction even though it comes second.
  struct Case {
    const char* name;
    std::vector<TransactionFields> march;  // the entry's transactions typed in March
    std::vector<StatementLine> lines;
    std::string entry;
    std::vector<int> expect;  // per line: the March transaction matched (from 1), 0 for none
    bool alreadyMatched = false;
  } cases[] = {
      {"same day", {Typed("05", "CH", "UT", "Phone service", 65.40)}, {Line(3, 5, -65.40, "PHONE CO")}, "CH", {1}},
      {"a few days apart",
       {Typed("10", "CH", "GR", "Safeway groceries", 58.80)},
       {Line(3, 12, -58.80, "SAFEWAY #1234")},
       "CH",
       {1}},
      {"the check number, however late it cleared",
       {Typed("01", "CH", "UT", "Phone service", 65.40, "1056"), Typed("20", "CH", "UT", "Other", 65.40)},
       {CheckLine(3, 22, -65.40, "CHECK 1056", "1056")},
       "CH",
       {1}},
      {"another check number is another transaction",
       {Typed("05", "CH", "UT", "Phone service", 65.40, "1047")},
       {CheckLine(3, 5, -65.40, "CHECK 1056", "1056")},
       "CH",
       {0}},
      {"two candidates: the nearest date",
       {Typed("01", "CH", "GR", "Groceries", 20), Typed("09", "CH", "GR", "Groceries", 20)},
       {Line(3, 8, -20, "MARKET")},
       "CH",
       {2}},
      {"two candidates a day apart each: the memo alike",
       {Typed("04", "CH", "GR", "Shell gas", 30), Typed("06", "CH", "GR", "Safeway", 30)},
       {Line(3, 5, -30, "SAFEWAY #0988")},
       "CH",
       {2}},
      {"outside the window", {Typed("01", "CH", "GR", "Groceries", 20)}, {Line(3, 9, -20, "MARKET")}, "CH", {0}},
      {"the other direction", {Typed("05", "SA", "CH", "Pay", 65.40)}, {Line(3, 5, -65.40, "PHONE")}, "CH", {0}},
      {"another amount", {Typed("05", "CH", "UT", "Phone", 65.41)}, {Line(3, 5, -65.40, "PHONE")}, "CH", {0}},
      {"one transaction for one line",
       {Typed("05", "CH", "UT", "Phone service", 65.40)},
       {Line(3, 6, -65.40, "PHONE"), Line(3, 5, -65.40, "PHONE")},
       "CH",
       {0, 1}},
      {"already matched to a statement line",
       {Typed("05", "CH", "UT", "Phone service", 65.40)},
       {Line(3, 7, -65.40, "PHONE")},
       "CH",
       {0},
       true},
      {"a transfer seen from the other account",
       {Typed("10", "CH", "VI", "Card payment", 200)},
       {Line(3, 11, 200, "PAYMENT THANK YOU")},
       "VI",
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh year and empty settings, so no case's matches can take a
    // transaction from another.
    YearTransactions year;
    year.months[3] = c.march;
    ImportSettings settings;
    // This recorded match has the same day, account pair and 6540 cents as the typed Phone service
    // transaction, so that transaction is already taken and the line finds none.
    if (c.alreadyMatched) settings.matched["CH"] = {phoneMatched};
    Statement s;
    s.lines = c.lines;
    std::vector<ImportLine> lines = ProposeImport(st, settings, year, c.entry, s);
    ASSERT_EQ(lines.size(), c.expect.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      // match.index counts from 1 in the March list and is 0 for no match.
      EXPECT_EQ(lines[i].match.index, c.expect[i]) << "line " << i;
      EXPECT_FALSE(lines[i].duplicate);
      // Any line that found a match must also pass WillRecord; when it does not, its blocked
      // reason is printed.
      EXPECT_TRUE(WillRecord(lines[i]) || !lines[i].match) << lines[i].blocked;
    }
  }
}

TEST(ImportMatching, TheUserTakesTheNextCandidateOrNone) {
  LedgerState st = Ledger();
  YearTransactions year;
  year.months[3] = {Typed("01", "CH", "GR", "Groceries", 20), Typed("09", "CH", "GR", "Groceries", 20),
                    Typed("12", "CH", "GR", "Groceries", 20)};
  Statement s;
  s.lines = {Line(3, 8, -20, "MARKET"), Line(3, 11, -20, "MARKET")};
  // The March 8 line is one day from March 9 and the March 11 line one day from March 12, so they
  // start with 2 and 3.
  std::vector<ImportLine> lines = ProposeImport(st, {}, year, "CH", s);
  EXPECT_EQ(lines[0].match.index, 2);
  EXPECT_EQ(lines[1].match.index, 3);
  // The match text is the transaction's month-day followed by its memo with the padding trimmed.
  EXPECT_EQ(lines[0].matchText, "03-09 Groceries");
  EXPECT_EQ(ReviewRow(st, lines[0]).substr(0, 62),
            " 03-08 MARKET                        -20.00  = 03-09 Groceries");
  // The next candidate passes over the one the other line holds.
  NextCandidate(year, lines, 0);
  EXPECT_EQ(lines[0].match.index, 1);
  // Index 3 belongs to the other line, so after 1 the cycle offers no match rather than 3.
  NextCandidate(year, lines, 0);
  EXPECT_FALSE(lines[0].match);
  // Dropping the match does not drop the line.
  EXPECT_TRUE(lines[0].keep);
  // Without a match the line is new again, and needs an account.
  MarkImport(st, year, "CH", lines);
  EXPECT_EQ(lines[0].blocked, "No account to post it to.");
  // From no match the cycle starts again at the nearest candidate, so the order seen is 2, 1,
  // none, 2.
  NextCandidate(year, lines, 0);
  EXPECT_EQ(lines[0].match.index, 2);
}

TEST(ImportMatching, ACheckNumberInUseIsAConflictKeptOnlyByTheUser) {
  LedgerState st = Ledger();
  YearTransactions year;
  // The February check 1048 is for 900 and the line for 10, so there is no match. The conflict
  // comes from the number alone.
  year.months[2] = {Typed("01", "CH", "UT", "Rent", 900, "1048")};
  Statement s;
  s.lines = {CheckLine(3, 3, -10, "CHECK 1048", "1048"), CheckLine(3, 3, -10, "CHECK 1049", "1049")};
  ImportSettings settings;
  // The rule gives the line an account, so what leaves it out is the used check number, not a
  // missing counterpart.
  settings.payeeRules["CHECK 1048"] = "GR";
  std::vector<ImportLine> lines = ProposeImport(st, settings, year, "CH", s);
  EXPECT_FALSE(lines[0].keep);
  EXPECT_EQ(lines[0].checkConflict, "02-01 1048 Rent 900.00");
  EXPECT_EQ(ReviewMark(lines[0]), "check used");
  // The note repeats the conflicting transaction and names F5 as the key that keeps the line.
  EXPECT_EQ(ReviewNote(lines[0]), "Check 1048 is already used: 02-01 1048 Rent 900.00. F5 keeps it.");
  EXPECT_TRUE(lines[1].checkConflict.empty());
}

TEST(ImportMatching, PayeesAreComparedAsBanksVaryThem) {
  struct Case {
    const char* payee;
    const char* normal;
  } cases[] = {
      {"SAFEWAY #1234", "SAFEWAY"},     {"Safeway  #0988", "SAFEWAY"}, {"safeway#1234", "SAFEWAY"},
      {"SHELL OIL 5742 12/05", "SHELL OIL"}, {"7-ELEVEN 33", "7-ELEVEN"}, {"1234", "1234"},
      {"  Corner   Bakery ", "CORNER BAKERY"},
  };
  // Worked: "SHELL OIL 5742 12/05" loses its trailing number and date. "7-ELEVEN 33" keeps the
  // digits joined to the word. A payee made only of digits stays whole. Runs of blanks collapse to
  // one and letters are upper-cased.
  for (const Case& c : cases) EXPECT_EQ(NormalisePayee(c.payee), c.normal) << c.payee;

  LedgerState st = Ledger();
  ImportSettings settings;
  settings.payeeRules["SAFEWAY #1234"] = "GR";  // a rule made for one store
  YearTransactions year;
  year.months[2] = {Past("10", "CH", "HW", "Home Depot #44 nails", 30), Past("12", "CH", "HW", "Depot paint", 9),
                    Past("20", "CH", "UT", "City water", 5)};
  // The rule is keyed by one store's text, yet a line from another store finds it, because both
  // normalise to SAFEWAY.
  EXPECT_EQ(ProposeCounterpart(st, settings, year, "CH", Line(3, 1, -1, "Safeway  #0988"), "Safeway  #0988"), "GR");
  // No rule: the words shared with earlier memos vote, and mark a proposal.
  Statement s;
  // "THE HOME DEPOT 0451" shares HOME and DEPOT with the two February memos posted to HW and no
  // word with City water, so HW is proposed and flagged as guessed. "UNHEARD OF" shares no word
  // and gets blanks.
  s.lines = {Line(3, 1, -7, "THE HOME DEPOT 0451"), Line(3, 1, -7, "UNHEARD OF")};
  std::vector<ImportLine> lines = ProposeImport(st, {}, year, "CH", s);
  EXPECT_EQ(lines[0].counterpart, "HW");
  EXPECT_TRUE(lines[0].guessed);
  EXPECT_EQ(ReviewMark(lines[0]), "proposed");
  EXPECT_EQ(lines[1].counterpart, "  ");
}

TEST(ImportMatching, QifSplitsAndCategoriesGoToTheAccountsOfTheirNames) {
  LedgerState st = Ledger();
  QifDates dates;
  // In QIF, D, T and P give the date, amount and payee. S, E and $ give each split's category,
  // memo and amount. L gives the category, and ^ ends a record.
  Statement s = ReadQif(
      "!Type:Bank\r\n"
      "D03/15/2026\r\nT-100.00\r\nPHardware Store\r\nSgroceries\r\nEFood\r\n$-60.00\r\nS[Card]\r\n$-40.00\r\n^\r\n"
      "D03/16/2026\r\nT-20.00\r\nPSafeway\r\nLGroceries:Food/Home\r\n^\r\n"
      "D03/17/2026\r\nT-5.00\r\nPMystery\r\nLNo Such Category\r\n^\r\n"
      "D03/18/2026\r\nT-9.00\r\nPFix\r\nSUtilities\r\n$-5.00\r\nSHardware\r\n$-3.00\r\n^\r\n"
      "D03/19/2026\r\nT-9.00\r\nPFix\r\nSUtilities\r\n$-5.x0\r\n^\r\n",
      "B.QIF", dates);
  ASSERT_EQ(s.lines.size(), 5u);
  // The last record's split amount cannot be read, yet the record still comes back as a line that
  // carries the problem.
  EXPECT_EQ(s.lines[4].problem, "The split amount -5.x0 cannot be read.");
  ImportSettings settings;
  // The third record's category names no account, so the rule stored under its upper-cased text
  // gives HW.
  settings.payeeRules["NO SUCH CATEGORY"] = "HW";  // a rule stored for the category
  std::vector<ImportLine> lines = ProposeImport(st, settings, YearTransactions{}, "CH", s);
  ASSERT_EQ(lines[0].shares.size(), 2u);
  // The split category "groceries" finds GR with letter case ignored.
  EXPECT_EQ(lines[0].shares[0].counterpart, "GR");
  EXPECT_EQ(lines[0].shares[0].memo, "Food");
  EXPECT_DOUBLE_EQ(lines[0].shares[0].amount, -60);
  EXPECT_EQ(lines[0].shares[1].counterpart, "VI");  // [Card]: a transfer to the card
  // The second split has no E memo, so its memo falls back to the payee.
  EXPECT_EQ(lines[0].shares[1].memo, "Hardware Store");
  EXPECT_EQ(lines[0].blocked, "");
  EXPECT_EQ(ReviewRow(st, lines[0]).substr(45, 19), "split: 2 shares    ");
  // The category "Groceries:Food/Home" maps to GR; what follows the colon and the slash does not
  // change the account.
  EXPECT_EQ(lines[1].counterpart, "GR");
  EXPECT_EQ(lines[2].counterpart, "HW");
  // Worked: the fourth record's shares are -5.00 and -3.00, which add up to -8.00 against a total
  // of -9.00, so the line is blocked.
  EXPECT_EQ(lines[3].blocked, "The shares add up to -8.00, not -9.00.");
  // A bracketed name is a transfer, and with no account of that name the result is blanks. Plain
  // names are trimmed and compared without letter case.
  EXPECT_EQ(CategoryAccount(st, {}, "[Nowhere]"), "  ");
  EXPECT_EQ(CategoryAccount(st, {}, "  salary "), "SA");
}

TEST(ImportMatching, ReasonsALineCannotBeRecorded) {
  LedgerState st = Ledger();
  StatementLine unreadable;
  // A line whose reading failed carries its problem, and MarkImport reports that problem unchanged
  // as the reason.
  unreadable.problem = "The date 13/45/2026 cannot be read.";
  // Each case posts one line from CH. To pass, the year must be 2026, the month not after April,
  // the amount nonzero, and the counterpart an existing account other than CH. A lower-case code
  // passes.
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
    // The year is empty here, so none of these reasons can come from the 360-per-month count.
    MarkImport(st, YearTransactions{}, "CH", lines);
    EXPECT_EQ(lines[0].blocked, c.reason) << c.counterpart;
  }
}

TEST(ImportMatching, AMonthTakesLinesUpTo360Transactions) {
  LedgerState st = Ledger();
  YearTransactions year;
  // Worked: with 358 March transactions on file, the first two lines bring March to 359 and 360,
  // and the third would be the 361st.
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
  // Now the two kept lines take places 359 and 360.
  MarkImport(st, year, "CH", lines);
  EXPECT_EQ(lines[2].blocked, "");
  // The working month counts its table.
  st.WorkingMonth = 3;
  // While March is the working month, its TransactionCount of 360 is counted in place of the 358
  // on file. Even the first kept line, lines[1], is therefore over the limit.
  st.TransactionCount = 360;
  MarkImport(st, year, "CH", lines);
  EXPECT_EQ(lines[1].blocked, "Maximum number of transactions is 360 per month.");
}

TEST(ImportMatching, ACardStatementBalanceIsWhatIsOwed) {
  LedgerState st = Ledger();
  // A card balance arrives negative from the statement and comes back with its sign flipped, as
  // the amount owed. A bank account's balance comes back as given.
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
  // Each record is one line of tab-separated fields ending in CR LF, tagged RULE, ACCOUNT, CSV or
  // SEEN. In the CSV record the delimiter ';' is written as its character code 59 and the missing
  // header as N. DMY and ',' are the date order and the decimal mark.
  std::string text = EncodeImportSettings(s);
  EXPECT_EQ(text,
            "RULE\tGROCERY MART\tGR\r\nACCOUNT\t123456789  00012345\tCH\r\n"
            "CSV\tVI\t59\tN\t1\t2\t0\t3\t4\t0\tDMY\t,\t0\r\nSEEN\tCH\tA1\r\nSEEN\tCH\tA2\r\n");
  // A file written before the balance column was kept reads as it did.
  EXPECT_EQ(DecodeImportSettings("CSV\tVI\t59\tN\t1\t2\t0\t3\t4\t0\tDMY\t,\r\n", "IMPORT.DAT").csvMappings["VI"].debitColumn, 3);
  ImportSettings back = DecodeImportSettings(text, "IMPORT.DAT");
  // Decoding and then encoding must give back exactly the same text, so field order and line
  // endings are part of the format.
  EXPECT_EQ(EncodeImportSettings(back), text);
  EXPECT_EQ(back.csvMappings["VI"].delimiter, ';');

  // Transactions matched or recorded, and the date window.
  MatchedTransaction t;
  t.fitid = "A3";
  t.month = 12;
  t.day = 5;
  t.from = "CH";
  t.to = "UT";
  t.check = "1056";
  t.cents = 6540;
  t.memo = "Phone service";
  s.matched["CH"] = {t};
  s.seen["CH"].insert("A3");
  s.dateWindow = 10;
  // A matched id is written inside its TXN record (id, month, day, from, to, check, cents, memo)
  // and not again as SEEN. After reading back, it is in seen once more.
  text = EncodeImportSettings(s);
  EXPECT_NE(text.find("TXN\tCH\tA3\t12\t5\tCH\tUT\t1056\t6540\tPhone service\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("SEEN\tCH\tA3"), std::string::npos) << text;
  EXPECT_NE(text.find("WINDOW\t10\r\n"), std::string::npos) << text;
  back = DecodeImportSettings(text, "IMPORT.DAT");
  EXPECT_EQ(EncodeImportSettings(back), text);
  EXPECT_EQ(back.seen["CH"].count("A3"), 1u);
  EXPECT_EQ(back.dateWindow, 10);
  // A file with no WINDOW record gets kDefaultDateWindow.
  EXPECT_EQ(DecodeImportSettings("SEEN\tCH\tA1\r\n", "IMPORT.DAT").dateWindow, kDefaultDateWindow);

  // Each bad second line must throw: a RULE short of its code, a WINDOW of 99, a TXN with month 13
  // and an empty check, a CSV whose date order is XYZ, and an unknown tag.
  for (const char* bad : {"RULE\tX\r\n", "WINDOW\t99\r\n", "TXN\tCH\tA\t13\t1\tCH\tUT\t\t1\tm\r\n", "CSV\tVI\t59\tN\t1\t2\t0\t3\t4\t0\tXYZ\t,\r\n", "WHAT\ta\tb\r\n"}) {
    try {
      DecodeImportSettings(std::string("SEEN\tCH\tA1\r\n") + bad, "/d/IMPORT.DAT");
      ADD_FAILURE() << bad;
    } catch (const AppError& e) {
      // The message names the path as given and the line number counted from 1, here 2, after the
      // valid SEEN line.
      EXPECT_EQ(std::string(e.what()), "The file /d/IMPORT.DAT cannot be read: line 2 is damaged.");
    }
  }
}

}  // namespace
}  // namespace fin

namespace fin {
namespace {

TEST(ImportPath, TildeHomeAndTheDirectoryStartedIn) {
  struct Case {
    const char* typed;
    const char* expect;
  } cases[] = {
      {"~/Downloads/Statement_2026-12-13.ofx", "/home/ann/Downloads/Statement_2026-12-13.ofx"},
      {"~", "/home/ann"},
      {"  stmt.qif ", "/work/start/stmt.qif"},
      {"sub/stmt.csv", "/work/start/sub/stmt.csv"},
      {"/abs/s.ofx", "/abs/s.ofx"},
      {"~other/s.ofx", "/work/start/~other/s.ofx"},
      {"", ""},
  };
  // "~" alone, or followed by a slash, is the home directory. "~other" is joined to the start
  // directory like any relative name. Surrounding blanks are trimmed first, and an empty path
  // stays empty.
  for (const Case& c : cases) EXPECT_EQ(ResolveStatementPath(c.typed, "/work/start", "/home/ann"), c.expect) << c.typed;
  EXPECT_EQ(FolderOf("/home/ann/Downloads/s.ofx"), "/home/ann/Downloads");
  // A bare name has no folder and gives the empty string.
  EXPECT_EQ(FolderOf("s.ofx"), "");
}

// The statement files of a folder: by extension in any letter case, ordinary
// files only, sorted with letter case set aside; and which folder is listed.
TEST(ImportFiles, AFoldersStatementsAreListedForThePathTypedSoFar) {
  TempDir d;
  // Of these, only four are listed. "notes.txt", the bare "ofx", ".csv" with nothing before its
  // dot and "x.ofx.bak" ending in .bak are not.
  for (const char* name : {"b.QFX", "a.csv", "C.Qif", "march.ofx", "notes.txt", "ofx", ".csv", "x.ofx.bak"})
    d.Write(name, "x");
  // This directory's name ends in .ofx, so the listing has to check each entry's kind, not only
  // its name.
  std::filesystem::create_directory(d.File("folder.ofx"));
  PosixFileSystem fs;
  EXPECT_EQ(StatementFilesIn(fs, d.Path()), (std::vector<std::string>{"a.csv", "b.QFX", "C.Qif", "march.ofx"}));
  // A trailing slash on the folder does not change the listing.
  EXPECT_EQ(StatementFilesIn(fs, d.Path() + "/"), StatementFilesIn(fs, d.Path()));
  // A folder that does not exist throws rather than giving an empty list.
  EXPECT_THROW(StatementFilesIn(fs, d.File("missing")), AppError);

  struct Case {
    std::string typed, expect;
  } cases[] = {
      {d.File("march.ofx"), d.Path()},            // a file: its folder
      {d.File("mar"), d.Path()},                  // a name begun
      {d.File("folder.ofx"), d.File("folder.ofx")},  // a folder named without its slash
      {d.Path() + "/", d.Path()},
      {"   ", "/last"},                           // nothing typed: the last statement's folder
      {"s.ofx", "/start"},                        // a name alone: the start directory
      {"~/Downloads/", "/home/ann/Downloads"},
      {"/", "/"},
  };
  // The last statement's folder and the start directory come into play when the typed text names
  // no folder of its own.
  for (const Case& c : cases) EXPECT_EQ(ListingFolder(fs, c.typed, "/last", "/start", "/home/ann"), c.expect) << c.typed;
  // With no last folder, blank input falls back to the start directory.
  EXPECT_EQ(ListingFolder(fs, "", "", "/start", "/home/ann"), "/start");
}

}  // namespace
}  // namespace fin
