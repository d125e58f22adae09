// The mailing list: its list lines, the entry a list line stands for, and the
// entry form with recording, deleting, the limit and envelope and label printing.

#include "print/mailing_list.h"

#include <gtest/gtest.h>

#include "print/address_pages.h"
#include "print_fixture.h"

namespace fin {
namespace {

using MailingList = PrintTest;

// A report line padded to the report width, as ReportBuffer holds it.
std::string Line(const std::string& text) { return Pad(text, kReportWidth); }

TEST_F(MailingList, NewEntriesAreStoredAtOnceAndListedFiveLinesApart) {
  Type("Power Co<Down>12 Main St<Down>Springfield<F9>Gas Co<F9><Esc>");
  MailingDialog(ui, ds, once, MailingMode::New);

  ASSERT_EQ(st.MailingCount, 2);
  EXPECT_FALSE(st.MailingChanged);
  LedgerState stored = StoredList();
  ASSERT_EQ(stored.MailingCount, 2);
  EXPECT_EQ(stored.MailingEntries[1][1], Pad("Power Co", 30));
  EXPECT_EQ(stored.MailingEntries[1][3], Pad("Springfield", 30));
  EXPECT_EQ(stored.MailingEntries[2][1], Pad("Gas Co", 30));

  EXPECT_EQ(st.ReportKind, kMailingList);
  ASSERT_EQ(st.ReportLineCount, 10);
  EXPECT_EQ(st.ReportBuffer[1], Line("Power Co"));
  EXPECT_EQ(st.ReportBuffer[2], Line("12 Main St"));
  EXPECT_EQ(st.ReportBuffer[5], Line(std::string(40, '-')));
  EXPECT_EQ(st.ReportBuffer[6], Line("Gas Co"));
  EXPECT_EQ(st.ReportBuffer[10], Line(std::string(40, '-')));
  EXPECT_NE(h.Row(2).find("Mailing List"), std::string::npos);
}

// A blank entry is not counted. The test looks for a 349 Hz tone among all tones played.
TEST_F(MailingList, ABlankNewEntryIsNotRecorded) {
  Type("<F9><Esc>");
  MailingDialog(ui, ds, once, MailingMode::New);
  EXPECT_EQ(st.MailingCount, 0);
  bool errorBeep = false;
  for (auto [hz, ticks] : h.Tones()) errorBeep = errorBeep || hz == 349;
  EXPECT_TRUE(errorBeep);
}

// With 74 entries preset, the 75th is still recorded, then the limit message appears. <Ctrl-P>
// records it and Esc dismisses it. A second call shows the message at once. The count stays 75 in
// memory and on disk.
TEST_F(MailingList, TheSeventyFifthEntryIsTheLast) {
  for (int i = 1; i <= 74; ++i) AddEntry("Name " + std::to_string(i));
  Type("Last one<F9><Ctrl-P><Esc>");
  MailingDialog(ui, ds, once, MailingMode::New);
  EXPECT_EQ(st.MailingCount, 75);
  EXPECT_EQ(st.MailingEntries[75][1], Pad("Last one", 30));
  EXPECT_TRUE(Snapped("Maximum number of mailing list entries is 75.")) << h.ScreenText();

  // From the menu again: the message, and no form.
  Type("<Ctrl-P><Esc>");
  tools.snapshots.clear();
  MailingDialog(ui, ds, once, MailingMode::New);
  EXPECT_TRUE(Snapped("Maximum number of mailing list entries is 75."));
  EXPECT_EQ(st.MailingCount, 75);
  EXPECT_EQ(StoredList().MailingCount, 75);
}

TEST(MailingEntryOfLine, RuleStandsForTheNextEntryAndTheLastRuleForTheLast) {
  LedgerState st;
  EXPECT_EQ(MailingEntryOfLine(st, 1), 0);
  st.MailingCount = 3;
  const std::pair<int, int> cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}, {15, 3}, {0, 1}};
  for (auto [line, entry] : cases) EXPECT_EQ(MailingEntryOfLine(st, line), entry) << line;
}

TEST_F(MailingList, EditingTheEntryUnderASeparatorLine) {
  AddEntry("First");
  AddEntry("Second");
  AddEntry("Third");
  // Line 10 is the rule under entry 2: it edits entry 3.
  Type("<Down>Main Road<F9><Esc>");
  // <Down> moves to the street line of entry 3. Entry 2 keeps its blank street, and the change is
  // already stored.
  MailingDialog(ui, ds, once, MailingMode::Edit, 10);
  EXPECT_EQ(st.MailingEntries[3][1], Pad("Third", 30));
  EXPECT_EQ(st.MailingEntries[3][2], Pad("Main Road", 30));
  EXPECT_EQ(st.MailingEntries[2][2], Pad("", 30));
  EXPECT_EQ(st.MailingCount, 3);
  EXPECT_EQ(StoredList().MailingEntries[3][2], Pad("Main Road", 30));
}

TEST_F(MailingList, DeletingMovesTheLaterEntriesUp) {
  AddEntry("First");
  AddEntry("Second");
  AddEntry("Third");
  st.ReportTopLine = 3;
  MailingDialog(ui, ds, once, MailingMode::Delete, 2);
  ASSERT_EQ(st.MailingCount, 2);
  EXPECT_EQ(st.MailingEntries[1][1], Pad("Second", 30));
  EXPECT_EQ(st.MailingEntries[2][1], Pad("Third", 30));
  EXPECT_TRUE(st.MailingChanged);
  EXPECT_EQ(st.ReportTopLine, 1);
  EXPECT_EQ(st.ReportLineCount, 10);
  EXPECT_EQ(st.ReportBuffer[1], Line("Second"));
  EXPECT_EQ(st.ReportBuffer[6], Line("Third"));

  // The last one: no gap is left.
  MailingDialog(ui, ds, once, MailingMode::Delete, 9);
  ASSERT_EQ(st.MailingCount, 1);
  EXPECT_EQ(st.MailingEntries[1][1], Pad("Second", 30));
  EXPECT_EQ(st.ReportLineCount, 5);
}

TEST_F(MailingList, EnvelopeAndLabelPrintWhatIsTyped) {
  // Typed, printed on an envelope and on a label, then recorded.
  Type("Power Co<Down>12 Main St<F1><F9><F5><F9><F9><Esc>");
  MailingDialog(ui, ds, once, MailingMode::New);
  AddressLines to = {Pad("Power Co", 30), Pad("12 Main St", 30), Blanks(30), Blanks(30)};
  AddressLines from = {Pad("Pat Smith", 24), Pad("1 Elm Road", 24), Pad("Shelbyville", 24), Blanks(24)};
  EXPECT_EQ(h.Printed(), EnvelopePage(&from, to) + LabelPage(to));
  EXPECT_EQ(h.PrintedKind(), JobKind::Label);
  ASSERT_EQ(st.MailingCount, 1);
  EXPECT_EQ(st.MailingEntries[1][2], Pad("12 Main St", 30));
}

TEST_F(MailingList, EnvelopeWithoutReturnAddressAndCancelledPrinting) {
  // With the flag "N", the envelope has no return address.
  st.settings.ReturnAddressFlag = "N";
  AddEntry("Power Co", "12 Main St");
  // Esc at "Insert envelope": nothing printed; then printed.
  Type("<F1><Esc><F1><F9><Esc>");
  MailingDialog(ui, ds, once, MailingMode::Edit, 1);
  AddressLines to = {Pad("Power Co", 30), Pad("12 Main St", 30), Blanks(30), Blanks(30)};
  EXPECT_EQ(h.Printed(), EnvelopePage(nullptr, to));
  EXPECT_EQ(h.PrintedKind(), JobKind::Envelope);
  std::string tenEmpty;
  for (int i = 0; i < 10; ++i) tenEmpty += "\r\n";
  EXPECT_EQ(h.Printed().substr(0, 21), tenEmpty + " ");
}

}  // namespace
}  // namespace fin
