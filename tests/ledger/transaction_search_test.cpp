/*
 * Checks the transaction search at three levels: MatchesQuery on single transaction texts,
 * SearchMonths and SearchYear over a fake month reader that counts its reads, and the
 * SearchTransactions command typed through its form on month files stored by the ledger fixture.
 * The month reader is a lambda over a Months object, so each test keeps that object alive while
 * searching and can then check which months were read and how often. SearchMemory is a fixture
 * member, so a second SearchTransactions call in one test starts from the form the first call
 * left. The last test compares MonthSearchTexts, which may leave transactions unbuilt, against
 * matching every stored text.
 */
#include "ledger/transaction_search.h"

#include <map>

#include "ledger/ledger_fixture.h"
#include "ui/report_heading.h"

namespace fin {
namespace {

// Two bytes placed on each side of the month name in the headings the by-month search emits, as
// the expected lines below show.
const std::string kDash2 = "\xC4\xC4";

// A transaction text with the tax mark `tax` ("T" or " ").
std::string Tx(const std::string& tax, const std::string& day, const std::string& from, const std::string& to,
               const std::string& memo, double amount) {
  // Builds the text with the ledger's own helpers, so expected lines are exactly what stored
  // months produce; SetColumns then writes the tax mark, which the year list shows as its third
  // character (see "  T 02-01" below).
  std::string t = TransactionHead(" ", " ", day, from, to, "    ", memo);
  CompleteTransactionText(t, amount, 37, 0, 1);
  SetColumns(t, 3, tax);
  return t;
}

// Fake month source: texts holds each month's transaction texts and reads counts how many times
// each month was asked for.
struct Months {
  std::map<int, std::vector<std::string>> texts;
  std::map<int, int> reads;
  std::function<std::vector<std::string>(int)> Reader() {
    // The lambda captures this, so the Months object must outlive every search given its reader.
    return [this](int m) {
      ++reads[m];
      // operator[] inserts an empty list for a month never filled, so such a month reads as having
      // no transactions instead of failing.
      return texts[m];
    };
  }
};

TEST(SearchMonths, TextSearchListsEachMonthWithItsMatchesOrANotFoundLine) {
  Months months;
  const std::string janRent = Tx(" ", " 1", "CH", "RE", "Rent January", 500);
  months.texts[1] = {janRent, Tx(" ", " 3", "CH", "GR", "rent a car", 40)};
  months.texts[2] = {Tx(" ", " 2", "CH", "GR", "Groceries", 60)};
  const std::string marRent = Tx("T", " 1", "CH", "RE", "Back Rent", 25);
  months.texts[3] = {marRent};
  // Query fields in order are the text, the tax-item flag and match-case; case is matched here, so
  // January's "rent a car" is left out.
  SearchOutcome out = SearchMonths(1, 3, SearchQuery{"Rent", false, true}, months.Reader());
  EXPECT_FALSE(out.abortedEarly);
  // Each month opens with an empty line and its heading; found texts are cut to 78 characters, and
  // a month without a match gets the not-found line plus a closing empty line, which a month with
  // matches does not.
  const std::vector<std::string> expected{
      "", " " + kDash2 + " January " + kDash2, janRent.substr(0, 78),
      "", " " + kDash2 + " February " + kDash2, "No items were found matching 'Rent' in February.", "",
      "", " " + kDash2 + " March " + kDash2, marRent.substr(0, 78)};
  EXPECT_EQ(out.lines, expected);
  // Each month in the range is read exactly once, February too although nothing matches there.
  EXPECT_EQ(months.reads, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
}

TEST(SearchMonths, ACodeMatchesAsFromOrToAndInTheMemo) {
  Months months;
  months.texts[4] = {Tx(" ", " 1", "GR", "CH", "Refund", 5), Tx(" ", " 2", "CH", "GR", "Food", 6),
                     Tx(" ", " 3", "CH", "ME", "GRAPES", 7), Tx(" ", " 4", "CH", "ME", "Grapes", 8)};
  // Matching case, GR is found as Refund's source, Food's destination and inside GRAPES: 3 matches
  // plus the empty line and heading give 5.
  SearchOutcome out = SearchMonths(4, 4, SearchQuery{"GR", false, true}, months.Reader());
  EXPECT_EQ(out.lines.size(), 5u);
  // Letter case set aside (the default), Grapes is found too.
  EXPECT_EQ(SearchMonths(4, 4, SearchQuery{"GR", false}, months.Reader()).lines.size(), 6u);
  // An empty text matches every transaction.
  EXPECT_EQ(SearchMonths(4, 4, SearchQuery{"", false}, months.Reader()).lines.size(), 6u);
  // Leading blanks are part of the text.
  EXPECT_EQ(SearchMonths(4, 4, SearchQuery{" Food", false}, months.Reader()).lines.size(), 3u);
}

TEST(SearchMonths, LetterCaseIsSetAsideUnlessAskedToMatch) {
  const std::string plain = Tx(" ", " 1", "CH", "GR", "Safeway", 10);
  const std::string imported = Tx(" ", " 2", "CH", "GR", "SAFEWAY #1234", 20);
  const std::string accented = Tx(" ", " 3", "CH", "GR", "Caf\x82 \x82t\x82", 4);  // Café été
  struct Case {
    const char* text;
    bool matchCase;
    std::vector<std::string> found;
  } cases[] = {
      {"safeway", false, {plain, imported}},
      {"SAFEWAY", false, {plain, imported}},
      {"sAfEwAy", false, {plain, imported}},
      {"Safeway", true, {plain}},
      {"safeway", true, {}},
      {"SAFEWAY", true, {imported}},
      {"CAF\x90", false, {accented}},  // CAFÉ
      {"CAF\x90", true, {}},
      {"gr", false, {plain, imported, accented}},  // the codes too
      {"#1234", false, {imported}},
  };
  // MatchesQuery alone is run on the three texts, and the matching ones are listed in their
  // original order, which the expected lists keep.
  for (const Case& c : cases) {
    std::vector<std::string> found;
    for (const std::string& t : {plain, imported, accented})
      if (MatchesQuery(t, SearchQuery{c.text, false, c.matchCase})) found.push_back(t);
    EXPECT_EQ(found, c.found) << c.text << (c.matchCase ? " matching case" : "");
  }
}

TEST(SearchYear, OneListDatedByMonthAndDayReadingEachMonthOnce) {
  Months months;
  const std::string jan = Tx(" ", " 5", "CH", "GR", "Safeway", 1234.5);
  const std::string mar = Tx("T", "17", "CH", "GR", "SAFEWAY store number 12", 9999999.99);
  std::string income = TransactionHead("*", " ", "31", "MI", "CH", "1001", "safeway refund");
  CompleteTransactionText(income, 7, 49, 0, 1);
  months.texts[1] = {jan, Tx(" ", " 6", "CH", "ME", "Other", 1)};
  months.texts[3] = {mar};
  months.texts[12] = {income};
  // A query holding only a text searches without the tax-item flag and with case set aside, so
  // "Safeway", "SAFEWAY store number 12" and "safeway refund" all match.
  SearchOutcome out = SearchYear(SearchQuery{"safeway"}, "2026", months.Reader());
  EXPECT_FALSE(out.abortedEarly);
  ASSERT_EQ(out.lines.size(), 3u);
  // A year line is 21 characters of marks, month-day, codes and check field, the memo padded to
  // 24, an 11-wide amount and 22 blanks: 21 + 24 + 11 + 22 = 78.
  EXPECT_EQ(out.lines[0], "    01-05 CH GR      " + Pad("Safeway", 24) + "    1234.50" + std::string(22, ' '));
  for (const std::string& line : out.lines) EXPECT_EQ(line.size(), 78u);
  // Each line keeps the memo whole and the amount under its column heading.
  const std::string heading = ReportHeading(kYearSearchResults, 1);
  EXPECT_EQ(heading.size(), 78u);
  auto endOf = [&](const std::string& word) { return heading.find(word) + word.size(); };
  EXPECT_EQ(out.lines[0].substr(0, 45), Pad("    01-05 CH GR      Safeway", 45));
  EXPECT_EQ(out.lines[1].substr(21, 24), "SAFEWAY store number 12 ");
  // The amount's 11 characters end where the heading's Expense label ends; the amount starts at 21
  // + 24 = 45, so that label ends at 56.
  EXPECT_EQ(out.lines[0].substr(endOf("Expense") - 11, 11), "    1234.50");
  EXPECT_EQ(out.lines[1].substr(endOf("Expense") - 11, 11), " 9999999.99");
  // The December text, marked "*" and completed with other arguments, lands its amount under
  // Income instead.
  EXPECT_EQ(out.lines[2].substr(endOf("Income") - 11, 11), "       7.00");
  EXPECT_EQ(out.lines[2].substr(0, 21), "*   12-31 MI CH 1001 ");
  EXPECT_EQ(heading.substr(0, 32), "C T Date  Sr To Chck Description");
  // Transfer is the last heading, ending at the line's 78th character.
  EXPECT_EQ(endOf("Transfer"), 78u);
  std::map<int, int> once;
  for (int m = 1; m <= 12; ++m) once[m] = 1;
  // Every month of the year is read once, months with no texts included.
  EXPECT_EQ(months.reads, once);

  // Nothing found: one line for the year.
  EXPECT_EQ(SearchYear(SearchQuery{"Rent"}, "2026", months.Reader()).lines,
            std::vector<std::string>{"No items were found matching 'Rent' in 2026."});
  // An empty text with the tax-item flag keeps only March's marked transaction.
  EXPECT_EQ(SearchYear(SearchQuery{"", true}, "2026", months.Reader()).lines.size(), 1u);  // the March tax item
}

TEST(SearchMonths, TaxItemSearchTakesTheMarkedTransactions) {
  Months months;
  const std::string marked = Tx("T", " 5", "CH", "MD", "Doctor", 80);
  // "T" elsewhere in the text is no tax mark.
  months.texts[1] = {marked, Tx(" ", " 6", "CH", "TX", "Taxi T", 12)};
  // The not-found message shows this query as 'TAX ITEMS', the same text the command remembers
  // after a tax-item search.
  SearchOutcome out = SearchMonths(1, 2, SearchQuery{kTaxItemsText, true}, months.Reader());
  const std::vector<std::string> expected{"", " " + kDash2 + " January " + kDash2, marked.substr(0, 78),
                                          "", " " + kDash2 + " February " + kDash2,
                                          "No items were found matching 'TAX ITEMS' in February.", ""};
  EXPECT_EQ(out.lines, expected);
}

TEST(SearchMonths, StopsWhenTheListReaches350Lines) {
  Months months;
  for (int i = 0; i < 200; ++i) months.texts[1].push_back(Tx(" ", " 1", "CH", "ME", "Item", i));
  for (int i = 0; i < 200; ++i) months.texts[2].push_back(Tx(" ", " 2", "CH", "ME", "Item", i));
  months.texts[3] = {Tx(" ", " 3", "CH", "ME", "Item", 1)};
  SearchOutcome out = SearchMonths(1, 3, SearchQuery{"Item", false}, months.Reader());
  // Reaching the cap sets abortedEarly, and the list is cut at exactly 350 lines even in the
  // middle of a month.
  EXPECT_TRUE(out.abortedEarly);
  ASSERT_EQ(out.lines.size(), 350u);
  // January's 2 + 200 lines, February's 2 + 146 matches.
  EXPECT_EQ(out.lines[349], months.texts[2][145].substr(0, 78));
  // Once the cap is hit, no later month is read.
  EXPECT_EQ(months.reads.count(3), 0u);
}

// The command on real month files.
class SearchCommand : public LedgerTest {
 protected:
  // Stores months 1 to 3 with one transaction each (January Rent 100, February tax-marked Rent
  // 200, March Gas 300) and leaves April as the working month with an unsaved Rent April 400 and
  // LedgerChanged set.
  SearchCommand() : LedgerTest(4, 10) {
    Add(kBankAccount, "Checking", "CH");
    Add(kExpense, "Rent", "RE");
    for (int m = 1; m <= 3; ++m) {
      st.WorkingMonth = m;
      st.TransactionCount = 1;
      // StoreDataSet writes the working month, so WorkingMonth and its one transaction are set
      // anew before each store.
      st.Transactions[1] = Tx(m == 2 ? "T" : " ", " 1", "CH", "RE", m == 3 ? "Gas" : "Rent", 100 * m);
      ds.StoreDataSet(DataSet::Trn);
    }
    st.WorkingMonth = 4;
    st.TransactionCount = 1;
    st.Transactions[1] = Tx(" ", " 9", "CH", "RE", "Rent April", 400);  // not yet stored
    st.LedgerChanged = true;
  }
  // Counts the 349 Hz tones, the beeps a refused month range gives.
  int Beeps() {
    int n = 0;
    for (auto [hz, ticks] : h.Tones()) n += hz == 349;
    return n;
  }
  // Carries the form's text, months and flags from one SearchTransactions call to the next within
  // a test.
  SearchMemory memory;
};

TEST_F(SearchCommand, SearchesTheMonthFilesAndRemembersTheForm) {
  // Months 5 to 4 and 13 are refused with a beep and the form comes back.
  Type("Rent<Down> 5<F9><Down>13<F9><Down> 1<F9>");
  SearchTransactions(ui, ds, memory);
  EXPECT_TRUE(h.ScriptDone());
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(st.ReportKind, kSearchResults);
  ASSERT_EQ(st.ReportLineCount, 13);
  EXPECT_EQ(st.ReportBuffer[6], Tx("T", " 1", "CH", "RE", "Rent", 200).substr(0, 78));
  EXPECT_EQ(TrimRight(st.ReportBuffer[9]), "No items were found matching 'Rent' in March.");
  // April's transaction, not yet in its file, was stored before the search.
  EXPECT_NE(st.ReportBuffer[13].find("Rent April"), std::string::npos);
  EXPECT_NE(std::find(ui.statusLines.begin(), ui.statusLines.end(), "Scanning March for 'Rent'"), ui.statusLines.end());
  // The accepted form is remembered: text Rent, months 1 to 4.
  EXPECT_EQ(memory.text, "Rent");
  EXPECT_EQ(memory.beginMonth, 1);
  EXPECT_EQ(memory.endMonth, 4);
  // The search leaves the working month and its transaction as they were.
  EXPECT_EQ(st.WorkingMonth, 4);
  EXPECT_EQ(st.Transactions[1].substr(18, 10), "Rent April");
}

TEST_F(SearchCommand, TaxItemSearchIsNotRememberedAsText) {
  Type("Rent<F5>");
  SearchTransactions(ui, ds, memory);
  EXPECT_EQ(memory.text, "TAX ITEMS");
  // With F5 only February matches: January, March and April give 4 lines each with their not-found
  // lines, February 3, so 15 in all.
  EXPECT_EQ(st.ReportLineCount, 15);
  EXPECT_EQ(st.ReportBuffer[7], Tx("T", " 1", "CH", "RE", "Rent", 200).substr(0, 78));
  EXPECT_EQ(TrimRight(st.ReportBuffer[3]), "No items were found matching 'TAX ITEMS' in January.");
  // The next form starts with an empty text; Esc changes nothing.
  Type("<Ctrl-P><Esc>");
  SearchTransactions(ui, ds, memory);
  // The script yields exactly one screen snapshot; the row starting at the text label must hold
  // neither earlier text.
  ASSERT_EQ(tools.snapshots.size(), 1u);
  const std::string& screen = tools.snapshots[0];
  const size_t label = screen.find("Enter a sequence of characters :");
  ASSERT_NE(label, std::string::npos) << screen;
  const std::string row = screen.substr(label, screen.find('\n', label) - label);
  EXPECT_EQ(row.find("TAX"), std::string::npos) << row;
  EXPECT_EQ(row.find("Rent"), std::string::npos) << row;
  // Esc leaves the remembered months at 1 to 4.
  EXPECT_EQ(memory.beginMonth, 1);
  EXPECT_EQ(memory.endMonth, 4);
}

TEST_F(SearchCommand, TheWholeYearInOneDatedListAndTheFormRemembersTheChoices) {
  // "rent" in any letter case, over the whole year whatever the months say.
  Type("rent<Down> 3<Down> 3<Down>N<Down>Y<F9>");
  SearchTransactions(ui, ds, memory);
  EXPECT_TRUE(h.ScriptDone());
  EXPECT_EQ(st.ReportKind, kYearSearchResults);
  // Three matches: January's Rent, February's tax-marked Rent and April's unsaved Rent April;
  // March's Gas is not found.
  ASSERT_EQ(st.ReportLineCount, 3);
  EXPECT_EQ(st.ReportBuffer[1], YearSearchLine(1, Tx(" ", " 1", "CH", "RE", "Rent", 100)));
  // The tax mark stands third on the year line, before the month-day date.
  EXPECT_EQ(st.ReportBuffer[2].substr(0, 9), "  T 02-01");
  EXPECT_EQ(st.ReportBuffer[3].substr(0, 9), "    04-09");
  EXPECT_NE(st.ReportBuffer[3].find("Rent April"), std::string::npos);
  // Status lines run through December, so every month is scanned although the months typed were 3
  // to 3.
  EXPECT_NE(std::find(ui.statusLines.begin(), ui.statusLines.end(), "Scanning December for 'rent'"),
            ui.statusLines.end());
  // The flags are remembered, while the remembered months stay 1 and 4, not the 3 and 3 typed.
  EXPECT_TRUE(memory.wholeYear);
  EXPECT_FALSE(memory.matchCase);
  EXPECT_EQ(memory.beginMonth, 1);  // the months typed are kept for a search by month
  EXPECT_EQ(memory.endMonth, 4);

  // Matching case, "rent" finds nothing; by month again, the month headings return.
  Type("<Down><Down><Down>Y<Down>N<F9>");
  SearchTransactions(ui, ds, memory);
  EXPECT_EQ(st.ReportKind, kSearchResults);
  // By month again, January opens with an empty line and its heading, so its not-found line is the
  // third.
  EXPECT_EQ(TrimRight(st.ReportBuffer[3]), "No items were found matching 'rent' in January.");
  EXPECT_TRUE(memory.matchCase);
  EXPECT_FALSE(memory.wholeYear);
}

TEST_F(SearchCommand, TooManyItemsAbortsWithAnAlert) {
  st.WorkingMonth = 1;
  // 360 unsaved Rent transactions in January; the search stores them and reaches the 350-line cap
  // inside January.
  st.TransactionCount = 360;
  for (int i = 1; i <= 360; ++i) st.Transactions[i] = Tx(" ", " 1", "CH", "RE", "Rent", i);
  st.LedgerChanged = true;
  Type("<Down> 1<Down> 3<F9><Esc>");
  SearchTransactions(ui, ds, memory);
  // Hitting the cap raises one alert, and the report still holds the 350 lines gathered.
  EXPECT_EQ(ui.alerts, std::vector<std::string>{"Search Aborted early.  Too many items were found."});
  EXPECT_EQ(st.ReportLineCount, 350);
}

}  // namespace
}  // namespace fin

namespace fin {
namespace {

// Leaving out, unbuilt, the transactions that cannot match never loses one
// that does: for each query, the texts kept and matched are exactly those of
// a search through every text.
TEST_F(SearchCommand, TransactionsLeftOutUnbuiltAreOnlyThoseThatCannotMatch) {
  st.WorkingMonth = 5;
  st.TransactionCount = 4;
  st.Transactions[1] = Tx(" ", "12", "CH", "RE", "Rent May", 1234.5);
  st.Transactions[2] = Tx("T", " 3", "RE", "CH", "Refund", 7);
  st.Transactions[3] = Tx(" ", "28", "CH", "RE", "paycheck", 0.25);
  st.Transactions[4] = Tx(" ", " 9", "CH", "RE", "", 99999.99);
  ds.StoreDataSet(DataSet::Trn);
  FileProblems problems;
  std::vector<std::string> all;
  // Reference texts: every stored record of month 5 rebuilt with TransactionText, with nothing
  // left out.
  for (const TransactionRecord& t : ds.ReadMonthTransactions(5, problems)) all.push_back(TransactionText(t, t.amount, problems));
  for (bool matchCase : {true, false}) {
    // The queries cover memo, codes, amount text, day, case variants, a tax letter and texts
    // matching nothing.
    for (const char* text : {"", "Rent", "rENT", "CH RE", "ch re", "1234.50", " 3", "T", "t", "pay", "Pay", "PAY",
                             "zz", "99.99", "0.25", "RE  ", "-"}) {
      SearchQuery q;
      q.text = text;
      q.matchCase = matchCase;
      std::vector<std::string> kept = MonthSearchTexts(ds, 5, q);
      std::vector<std::string> expected, got;
      for (const std::string& t : all)
        if (MatchesQuery(t, q)) expected.push_back(t);
      for (const std::string& t : kept)
        if (MatchesQuery(t, q)) got.push_back(t);
      // Only the matched subsets must agree; kept may still hold texts that fail to match.
      EXPECT_EQ(got, expected) << "'" << text << "'" << matchCase;
      if (std::string(text) == "zz") {
        // "zz" occurs in no transaction, so no text is built at all.
        EXPECT_TRUE(kept.empty()) << "none built";
      }
    }
  }
  SearchQuery tax;
  tax.taxItems = true;
  // A tax-item query keeps only the one transaction marked T.
  EXPECT_EQ(MonthSearchTexts(ds, 5, tax).size(), 1u);
}

}  // namespace
}  // namespace fin
