// The PDF pages of a report, a check, an envelope and a label sheet, read back
// with pdftotext: every text at its place on its paper.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/text.h"
#include "model/ledger_state.h"
#include "platform/pdf_pages.h"
#include "print/address_pages.h"
#include "print/check_layout.h"
#include "reports/report_pages.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"

namespace fin {
namespace {

constexpr double kLine = 1.0 / 6;

PdfContents Rendered(const TempDir& dir, JobKind kind, const std::string& bytes, int firstLabel = 0) {
  dir.Write("out.pdf", PrinterStreamPdf(kind, bytes, firstLabel));
  return ReadPdf(dir.File("out.pdf"));
}

// The word stands in the line whose top is `top` inches below the page's top
// edge, starting `left` inches from its left edge.
void ExpectAt(const PdfContents& pdf, const std::string& word, int page, double left, double top, size_t nth = 0) {
  std::vector<PdfWord> found = pdf.Find(word);
  ASSERT_GT(found.size(), nth) << word;
  const PdfWord& w = found[nth];
  EXPECT_EQ(w.page, page) << word;
  EXPECT_NEAR(w.left, left, 0.03) << word;
  const double middle = (w.top + w.bottom) / 2;
  EXPECT_TRUE(middle > top && middle < top + kLine) << word << " at " << w.top << "-" << w.bottom << ", line top " << top;
}

TEST(PrintedPdf, ATwoPageReportKeepsItsPagesAndLines) {
  TempDir dir;
  LedgerState st;
  for (int i = 1; i <= 60; ++i) st.ReportBuffer[i] = "Line " + std::to_string(i) + " \xC4\xC4\xC4";
  st.ReportLineCount = 60;
  std::string bytes(kPrinterCharTable);
  for (const OutputLine& l : ReportPages(st, Pad(" Account Name             Type", 80), "April"))
    bytes += l.text + "\r\n";
  PdfContents pdf = Rendered(dir, JobKind::Report, bytes);

  ASSERT_EQ(pdf.pages.size(), 2u) << "the closing form feed starts no empty page";
  EXPECT_NEAR(pdf.pages[0].width, 8.5, 0.01);
  EXPECT_NEAR(pdf.pages[0].height, 11, 0.01);
  // Page 1: the header's four lines from 0.5 in, then lines 1-54.
  ExpectAt(pdf, "April", 1, 0.25, 0.5);
  ExpectAt(pdf, "Page", 1, 0.25 + 6.7, 0.5);
  ExpectAt(pdf, "Account", 1, 0.25, 0.5 + 2 * kLine);
  for (int i = 1; i <= 60; ++i) {
    SCOPED_TRACE(i);
    std::vector<PdfWord> n = pdf.Find(std::to_string(i));
    // A line's number stands after "Line " in column 6; the page number too is a word.
    bool found = false;
    for (const PdfWord& w : n) {
      if (std::abs(w.left - (0.25 + 0.5)) > 0.03) continue;
      found = true;
      const int page = i <= 54 ? 1 : 2;
      // Page 2 starts with the line the form feed's CR LF leaves blank.
      const double top = page == 1 ? 0.5 + (3 + i) * kLine : 0.5 + (5 + i - 55) * kLine;
      EXPECT_EQ(w.page, page);
      EXPECT_NEAR(w.top + (w.bottom - w.top) / 2, top + kLine / 2, kLine / 2);
    }
    EXPECT_TRUE(found);
  }
  ExpectAt(pdf, "Page", 2, 0.25 + 7.0, 0.5 + kLine, 1);
  // The graphics table's box characters print as such.
  std::string page2 = PdfPageText(dir.File("out.pdf"), 2);
  EXPECT_NE(page2.find("Line 60 \u2500\u2500\u2500"), std::string::npos) << page2;
  EXPECT_NE(page2.find("\u2550\u2550\u2550\u2550"), std::string::npos) << page2;
  EXPECT_EQ(page2.find("Line 54"), std::string::npos);
}

TEST(PrintedPdf, ACheckLandsInTheFieldsOfACheckOnTop) {
  TempDir dir;
  CheckFace check;
  check.checkNumber = "1043";
  check.date = "04-15-26";
  check.amount = 1234.56;
  check.payee = {Pad("JOHN Q PUBLIC", 30), Pad("12 ELM STREET", 30), Pad("SPRINGFIELD IL 62701", 30),
                 std::string(30, ' ')};
  PdfContents pdf = Rendered(dir, JobKind::Check, CheckPrintout(check));
  ASSERT_EQ(pdf.pages.size(), 1u);
  EXPECT_NEAR(pdf.pages[0].height, 11, 0.01);
  // The check on top: date, amount, amount in words, payee and address.
  ExpectAt(pdf, "04-15-26", 1, 0.25 + 7.0, 0.5, 0);
  ExpectAt(pdf, "****1234.56", 1, 0.25 + 6.0, 8 * kLine);
  ExpectAt(pdf, "ONE", 1, 0.25 + 0.5, 11 * kLine);
  ExpectAt(pdf, "Dollars", 1, 0.25 + 7.0, 11 * kLine);
  ExpectAt(pdf, "JOHN", 1, 0.25 + 0.5, 14 * kLine, 0);
  ExpectAt(pdf, "ELM", 1, 0.25 + 0.8, 15 * kLine);
  ExpectAt(pdf, "SPRINGFIELD", 1, 0.25 + 0.5, 16 * kLine);
  // The stub below it, from the second third of the page.
  ExpectAt(pdf, "1043", 1, 0.25, 11.0 / 3 + 2 * kLine);
  ExpectAt(pdf, "04-15-26", 1, 0.25 + 0.7, 11.0 / 3 + 2 * kLine, 1);
  ExpectAt(pdf, "JOHN", 1, 0.25 + 2.5, 11.0 / 3 + 2 * kLine, 1);
  ExpectAt(pdf, "1234.56", 1, 0.25 + 5.9, 11.0 / 3 + 6 * kLine);
}

TEST(PrintedPdf, AnEnvelopeIsANumber10Envelope) {
  TempDir dir;
  AddressLines own{Pad("PAT DOE", 30), Pad("1 MAIN ST", 30), Pad("ANYTOWN", 30), ""};
  AddressLines to{Pad("JOHN Q PUBLIC", 30), Pad("12 ELM STREET", 30), Pad("SPRINGFIELD IL 62701", 30), ""};
  PdfContents pdf = Rendered(dir, JobKind::Envelope, EnvelopePage(&own, to));
  ASSERT_EQ(pdf.pages.size(), 1u);
  EXPECT_NEAR(pdf.pages[0].width, 9.5, 0.01);
  EXPECT_NEAR(pdf.pages[0].height, 4.125, 0.01);
  ExpectAt(pdf, "PAT", 1, 0.375, 0.25);
  ExpectAt(pdf, "ANYTOWN", 1, 0.375, 0.25 + 2 * kLine);
  ExpectAt(pdf, "JOHN", 1, 4.375, 0.25 + 10 * kLine);
  ExpectAt(pdf, "SPRINGFIELD", 1, 4.375, 0.25 + 12 * kLine);
}

TEST(PrintedPdf, LabelsFillASheetOf30AndGoOnToTheNext) {
  TempDir dir;
  std::string bytes;
  for (const char* name : {"ANN", "BEN", "CAL", "DEE"})
    bytes += LabelPage({Pad(name, 30), Pad("12 ELM STREET", 30), Pad("SPRINGFIELD IL 62701", 30), ""});
  PdfContents pdf = Rendered(dir, JobKind::Label, bytes);
  ASSERT_EQ(pdf.pages.size(), 1u);
  EXPECT_NEAR(pdf.pages[0].height, 11, 0.01);
  const double inset = 3.0 / 16 + 1.0 / 16, top = 0.5 + 1.0 / 6;
  ExpectAt(pdf, "ANN", 1, inset, top);
  ExpectAt(pdf, "BEN", 1, inset + 2.75, top);
  ExpectAt(pdf, "CAL", 1, inset + 5.5, top);
  ExpectAt(pdf, "DEE", 1, inset, top + 1);
  // Twelve characters per inch: the longest line stays on its 2-5/8 in label.
  for (const PdfWord& w : pdf.Find("62701")) EXPECT_LT(std::fmod(w.right - 3.0 / 16, 2.75), 2.625) << w.right;

  // Started at the sheet's last label, the second label goes to the next sheet.
  pdf = Rendered(dir, JobKind::Label, bytes.substr(0, bytes.size() / 2), 29);
  ASSERT_EQ(pdf.pages.size(), 2u);
  ExpectAt(pdf, "ANN", 1, inset + 5.5, top + 9);
  ExpectAt(pdf, "BEN", 2, inset, top);
}

}  // namespace
}  // namespace fin
