// "Print..." and "Send to file..." end to end: pages, headers, form feeds, the
// printer's prefix, Esc, refused names and a printer that fails then answers.

#include "base/text.h"
#include "e2e/session.h"
#include "platform/printer_queue.h"
#include "support/pdf_text.h"
#include "shell/transfer.h"
#include "support/faulty_file_system.h"
#include "reports/report_pages.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {
namespace {

struct Opened : Session {
  Opened() { MakeDataDirectory("y", "04-01-2026"); }
  // Transaction List fills `count` lines.
  void Lines(int count) {
    app().commands[Command::TransactionList].run = [count](App& a, const CommandArgs&) {
      StartReport(a.ui, kTransactionList);
      for (int i = 1; i <= count; ++i) a.st.ReportBuffer[i] = "Line " + std::to_string(i);
      a.st.ReportLineCount = count;
      ScrollMainList(a.ui, "");
    };
  }
};

// Splits on CRLF; a final piece with no CRLF is kept, and a trailing CRLF adds no empty element.
// For example, "a\r\n\f\r\n" gives {"a", "\f"}.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The rule under the banner heading: 77 bytes of 0xCD.
const std::string kRule(77, '\xCD');
// The output looks at the keyboard after each line; a script that has ended
// would end the session there, so the scripts end with a while of no keys.
const std::string kIdle = "<Wait 10>";

TEST(SendToFile, TheBannerAloneGivesOnePageWithOneBlankLine) {
  Opened s;
  s.Run("<F9><Alt-F>f  banner<F9>" + kIdle);
  ASSERT_TRUE(s.home.Exists("banner.PRN")) << s.Screens();
  std::vector<std::string> lines = SplitLines(s.home.Read("banner.PRN"));
  // Six lines: the title padded to 67 followed by "Page  1 ", a blank line, the 79-wide banner
  // line, the rule, a blank report line of 78, and the closing form feed.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], Pad("April 2026", 67) + "Page  1 ");
  EXPECT_EQ(lines[0].find("Page"), 67u) << "Page in column 68";
  EXPECT_EQ(lines[1], "");
  // Only the first 31 characters are compared with the banner text; for the rest of the line, only
  // its width of 79 is checked.
  EXPECT_EQ(lines[2], Pad(" F I N O R A M A   Version 2.31", 79).substr(0, 31) + lines[2].substr(31));
  EXPECT_EQ(lines[2].size(), 79u);
  EXPECT_EQ(lines[3], kRule);
  EXPECT_EQ(lines[4], std::string(78, ' '));
  EXPECT_EQ(lines[5], "\f");
  EXPECT_TRUE(s.Saw("Outputting Data to banner.PRN.  Press 'Esc' to cancel. . ."));
  // Said where the file went.
  EXPECT_TRUE(s.Saw(" The report was written to " + PathForMessage(s.home.File("banner.PRN"), 42) + " and .PDF."));
  EXPECT_EQ(s.home.Read("banner.PDF").substr(0, 5), "%PDF-") << "and its PDF form";
}

// With FINORAMA_PRINTER set to a directory, "Print..." saves the pages there as a PDF.
TEST(Print, APdfDirectoryGetsThePrintedPages) {
  TempDir saved;
  // A "pdf:" printer spec names the directory; the pages are saved there as report-001.pdf.
  QueuePrinter printer(ChoosePrinter(("pdf:" + saved.Path()).c_str(), ""));
  Session s;
  s.MakeDataDirectory("y", "04-01-2026");
  s.RunWithPrinter(printer, "<F9><Alt-F>P<F9>" + kIdle);
  ASSERT_EQ(saved.Names(), std::vector<std::string>{"report-001.pdf"});
  EXPECT_TRUE(s.Saw("The printout was saved as " + saved.File("report-001.pdf") + ".")) << s.Screens();
  PdfContents pdf = ReadPdf(saved.File("report-001.pdf"));
  ASSERT_EQ(pdf.pages.size(), 1u);
  ASSERT_FALSE(pdf.Find("April").empty());
  EXPECT_NEAR(pdf.Find("April")[0].left, 0.25, 0.03);
  // The title starts in column 1 at 0.25 and "Page" in column 68 at 0.25 + 6.7, which makes one
  // column 0.1 of the unit that pdf.Find reports.
  EXPECT_NEAR(pdf.Find("Page")[0].left, 0.25 + 6.7, 0.03);
  std::string text = PdfPageText(saved.File("report-001.pdf"), 1);
  EXPECT_NE(text.find("F I N O R A M A"), std::string::npos) << text;
  EXPECT_NE(text.find("\u2550\u2550\u2550"), std::string::npos) << text;
}

TEST(SendToFile, PagesOf54Then55Lines) {
  struct Case {
    int lines, pages;
  } cases[] = {{54, 1}, {55, 2}, {109, 2}, {110, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Opened s;
    s.Lines(c.lines);
    s.Run("<F9><Alt-R>T<Alt-F>fout<F9>" + kIdle);
    std::vector<std::string> lines = SplitLines(s.home.Read("out.PRN"));
    int feeds = 0, headers = 0;
    for (const std::string& l : lines) {
      if (l == "\f") ++feeds;
      if (l.rfind("Transaction List - April 2026 ", 0) == 0) ++headers;
    }
    EXPECT_EQ(headers, c.pages);
    EXPECT_EQ(feeds, c.pages);
    // The report line after each page header: line 55 opens page 2, 110 page 3.
    if (c.pages >= 2) {
      size_t at = 0;
      while (at + 5 < lines.size() && lines[at] != Pad("Transaction List - April 2026", 70) + "Page  2 ") ++at;
      ASSERT_LT(at + 5, lines.size());
      EXPECT_EQ(lines[at].find("Page"), 70u) << "later pages: Page in column 71";
      EXPECT_EQ(lines[at - 1], "\f");
      EXPECT_EQ(lines[at - 2], Pad("Line 54", 78));
      EXPECT_EQ(lines[at + 2].substr(0, 20), "C T Dt Sr To Chck De") << "columns 2-80 of the heading row";
      EXPECT_EQ(lines[at + 4], Pad("Line 55", 78));
    }
    // The line before the last form feed is always the final report line.
    EXPECT_EQ(lines[lines.size() - 2], Pad("Line " + std::to_string(c.lines), 78));
  }
}

// Each page names the report and the year as well as the month; the list
// heading under it is the one on screen.
TEST(SendToFile, EachPageNamesTheReportTheMonthAndTheYear) {
  struct Case {
    const char* keys;
    const char* title;
    const char* heading;
  } cases[] = {
      {"<Alt-R>B", "Account Balances - April 2026", "Account Name             Type"},
      {"<Alt-R>T", "Transaction List - April 2026", "C T Dt Sr To Chck Description"},
      {"<Alt-R>I", "Income and Expenses - April 2026", "Income and Expenses"},
      {"<Alt-R>S<Down><Down><Down><Down>Y<F9>", "Search for Item - April 2026", "C T Date  Sr To Chck Description"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Opened s;
    s.Run(std::string("<F9>") + c.keys + "<Alt-F>fout<F9>" + kIdle);
    std::vector<std::string> lines = SplitLines(s.home.Read("out.PRN"));
    ASSERT_GE(lines.size(), 5u) << s.Screens();
    EXPECT_EQ(lines[0], Pad(c.title, 67) + "Page  1 ");
    EXPECT_EQ(lines[2].substr(0, std::string(c.heading).size()), c.heading);
  }
}

TEST(PrintedTitle, NamesTheReportAndCutsToLeaveRoomForThePage) {
  EXPECT_EQ(PrintedTitle(kAccountBalances, "December", "2026"), "Account Balances - December 2026");
  EXPECT_EQ(PrintedTitle(kBanner, "May", "1991"), "May 1991");
  LedgerState st;
  st.ReportLineCount = 1;
  // A 90-character title is cut to 66 so that " Page  1 " still fits, giving 75 characters.
  std::vector<OutputLine> out = ReportPages(st, Pad(" x", 80), std::string(90, 'T'));
  EXPECT_EQ(out[0].text, std::string(66, 'T') + " Page  1 ");
}

TEST(SendToFile, NamesThatAreNotPlainFileNamesAreRefused) {
  // A parent reference, a path separator, a drive prefix and a wildcard are each refused, and the
  // program directory keeps its four files.
  for (const char* typed : {"../up", "a/b", "c:x", "a*b"}) {
    SCOPED_TRACE(typed);
    Opened s;
    s.Run(std::string("<F9><Alt-F>f") + typed + "<F9><Esc><Esc>");
    EXPECT_TRUE(s.Saw("Please type a file name of letters and digits, without a path."));
    EXPECT_EQ(s.home.Names(), (std::vector<std::string>{"DFILE.DAT", "FINORAMA.HLP", "FINORAMA.SET", "TAX.TBL"}));
  }
}

TEST(SendToFile, EscDuringOutputStopsAfterTheCurrentLineWithTheClosingFormFeed) {
  Opened s;
  s.Lines(30);
  s.Run("<F9><Alt-R>T<Alt-F>fshort<F9><Esc>");
  std::vector<std::string> lines = SplitLines(s.home.Read("short.PRN"));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], Pad("Line 1", 78));
  EXPECT_EQ(lines[5], "\f");
}

TEST(SendToFile, EscStillStopsTheOutputAfterAnotherKeyWasTyped) {
  Opened s;
  s.Lines(30);
  // "x" during the output is kept for later; the Esc after it still ends the output.
  s.Run("<F9><Alt-R>T<Alt-F>fshort<F9>x<Esc>" + kIdle);
  std::vector<std::string> lines = SplitLines(s.home.Read("short.PRN"));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5], Pad("Line 2", 78));
  EXPECT_EQ(lines[6], "\f");
}

TEST(Print, ThePrinterGetsTheCharacterTablePrefixThenThePages) {
  Opened s;
  s.Lines(3);
  s.Run("<F9><Alt-R>T<Alt-F>P<F9><Alt-F>" + kIdle);
  EXPECT_TRUE(s.Saw("Print when ready. . ."));
  EXPECT_TRUE(s.Saw("Printing.  Press 'Esc' to cancel. . ."));
  const std::string& bytes = s.h.Printed();
  // The printer gets the three bytes ESC t 1 first; after them come 8 lines: four heading lines,
  // three report lines, and the form feed.
  ASSERT_EQ(bytes.substr(0, 3), "\x1bt1");
  std::vector<std::string> lines = SplitLines(bytes.substr(3));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], Pad("Transaction List - April 2026", 67) + "Page  1 ");
  EXPECT_EQ(lines[4], Pad("Line 1", 78));
  EXPECT_EQ(lines[7], "\f");
  // The key typed during the output is not lost: the File menu opened.
  EXPECT_NE(s.console.screens.back().find("Send to file..."), std::string::npos);
}

TEST(Print, APrinterThatFailsThenAnswersContinuesWhereItStoppedOnF9) {
  Opened s;
  s.Lines(3);
  s.h.FailPrinter(1);
  // FailPrinter(1) makes the first attempt fail; F9 at the message retries, and the 8-line count
  // shows the pages arrive once, with no line repeated.
  s.Run("<F9><Alt-R>T<Alt-F>P<F9><F9>" + kIdle);
  EXPECT_TRUE(s.Saw("Printer or device not responding."));
  const std::string& bytes = s.h.Printed();
  ASSERT_EQ(bytes.substr(0, 3), "\x1bt1");
  EXPECT_EQ(SplitLines(bytes.substr(3)).size(), 8u);
  EXPECT_EQ(s.app().st.DataOpen, 1);
}

TEST(Print, GivingUpOnThePrinterAbandonsTheOutputOnly) {
  Opened s;
  s.Lines(3);
  s.h.FailPrinter(1);
  s.Run("<F9><Alt-R>T<Alt-F>P<F9><Esc>");
  EXPECT_TRUE(s.Saw("Printer or device not responding."));
  EXPECT_EQ(s.h.Printed(), "");
  EXPECT_EQ(s.app().st.DataOpen, 1);
  // Esc at the message drops only the output: the data stays open and the Transaction List's
  // status line is back.
  EXPECT_NE(s.Row(25).find("Press F1 to edit or delete a transaction entry. . ."), std::string::npos);
}

TEST(Print, CancelledAtTheQuestionPrintsNothing) {
  Opened s;
  s.Run("<F9><Alt-F>P<Esc>");
  EXPECT_EQ(s.h.Printed(), "");
}

}  // namespace
}  // namespace fin

namespace fin {
namespace {

// A disk that fails while the .PRN file is written: F9 writes it again, whole
// and once, and no partial or temporary file is left.
TEST(SendToFile, AFailedWriteIsRetriedWholeOnF9) {
  FaultyFileSystem faulty;
  Session s(DateTime{2026, 4, 15, 10, 0, 0, 0}, &faulty);
  s.MakeDataDirectory("y", "04-01-2026");
  // The data directory is opened first, so that `writes` counts its writes and `failWriteAt` hits
  // the very next write, the .PRN output, with ENOSPC.
  s.Run("<F9>");
  faulty.failWriteAt = faulty.writes + 1;
  faulty.errnoValue = ENOSPC;
  s.Continue("<Alt-F>f  out<F9>" + kIdle + "<F9>" + kIdle);
  EXPECT_TRUE(s.Saw("Bad disk, or disk not ready."));
  ASSERT_TRUE(s.home.Exists("out.PRN"));
  std::vector<std::string> lines = SplitLines(s.home.Read("out.PRN"));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], "\f");
  // The retry leaves the banner-only output whole, six lines ending in a form feed, and no file
  // with ".tmp" in its name.
  for (const std::string& name : s.home.Names()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  EXPECT_EQ(s.app().st.DataOpen, 1);
}

}  // namespace
}  // namespace fin
