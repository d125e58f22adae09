/*
 * Tests ReportPages, which turns the report buffer into printable lines. Each page has a title
 * line ending in its page number, a blank line, the header columns, a double rule, the report
 * lines padded to 78, and a form feed. Page 1 holds 54 report lines and each later page 55. The
 * line count is clamped to 385.
 */
#include "reports/report_pages.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace fin {
namespace {

// Columns(…, 2, 79) takes the printed part of this 80-column row.
std::string HeaderRow() { return Pad(" C T Dt Sr To Chck Description", 80); }

LedgerState WithLines(int n) {
  LedgerState st;
  // Buffer lines are filled from index 1, matching ReportLineCount.
  for (int i = 1; i <= n; ++i) st.ReportBuffer[i] = "line " + std::to_string(i);
  st.ReportLineCount = n;
  return st;
}

TEST(ReportPages, PageHeaderColumnsAndRule) {
  LedgerState st = WithLines(1);
  auto out = ReportPages(st, HeaderRow(), "March");
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].text, Pad("March", 67) + "Page  1 ");
  EXPECT_EQ(out[0].text.find("Page"), 67u);  // column 68
  EXPECT_EQ(out[1].text, "");
  EXPECT_EQ(out[2].text, Columns(HeaderRow(), 2, 79));
  EXPECT_EQ(out[3].text, std::string(77, '\xCD'));
  EXPECT_EQ(out[4].text, Pad("line 1", 78));
  // reportLine marks lines taken from the buffer, as distinct from page furniture.
  EXPECT_TRUE(out[4].reportLine);
  EXPECT_EQ(out[5].text, "\f");
}

// Page breaks: 54 lines on page 1, 55 on every later page.
TEST(ReportPages, PageBreaksAt54Then55) {
  struct Case {
    int lines;
    int pages;
  };
  // 384 = 54 + 6 × 55 fills exactly 7 pages, so 385 needs an eighth.
  for (Case c : {Case{54, 1}, Case{55, 2}, Case{109, 2}, Case{110, 3}, Case{384, 7}, Case{385, 8}}) {
    LedgerState st = WithLines(c.lines);
    auto out = ReportPages(st, HeaderRow(), "May");
    int pages = 0, feeds = 0, reportLines = 0;
    std::vector<int> perPage;
    for (const auto& l : out) {
      if (l.text.rfind("May ", 0) == 0) {
        ++pages;
        perPage.push_back(0);
        // "Page" sits at column 68 on page 1 and at column 71 on later pages.
        EXPECT_EQ(l.text.find("Page"), pages == 1 ? 67u : 70u);
        EXPECT_EQ(l.text.substr(l.text.find("Page")), "Page  " + std::to_string(pages) + " ");
      }
      if (l.text == "\f") ++feeds;
      if (l.reportLine) {
        ++reportLines;
        ++perPage.back();
      }
    }
    EXPECT_EQ(pages, c.pages) << c.lines;
    EXPECT_EQ(feeds, c.pages) << c.lines;
    EXPECT_EQ(reportLines, c.lines);
    EXPECT_EQ(perPage[0], std::min(c.lines, 54));
    if (c.pages >= 3) {
      EXPECT_EQ(perPage[1], 55);
    }
  }
}

TEST(ReportPages, CountBeyondTheBufferIsClamped) {
  LedgerState st = WithLines(3);
  st.ReportLineCount = 9999;
  auto out = ReportPages(st, HeaderRow(), "May");
  int reportLines = 0;
  for (const auto& l : out) reportLines += l.reportLine;
  // The count is clamped to 385. The lines past 3 are empty buffer entries but are still printed.
  EXPECT_EQ(reportLines, 385);
}

}  // namespace
}  // namespace fin
