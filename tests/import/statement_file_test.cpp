// What is plainly no statement is told apart from what may be one, before
// any reader sees it.

#include "import/statement_file.h"

#include <gtest/gtest.h>

#include <string>

namespace fin {
namespace {

TEST(StatementFile, FilesThatAreNoStatementAreNamedForWhatTheyAre) {
  struct Case {
    std::string bytes, problem;  // empty: may be a statement
  } cases[] = {
      {"%PDF-1.7\n", "The file S is a PDF document, not a statement: FINORAMA imports OFX, QFX, QIF and CSV statements."},
      {std::string("PK\x03\x04\x14\0", 6), "The file S is a ZIP archive (or a spreadsheet saved as one), not a statement"},
      {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "The file S is an Excel or Word document, not a statement"},
      {"  <!DOCTYPE html><html><body>Session expired</body></html>", "The file S is a web page, not a statement"},
      {std::string("\xFF\xFE" "D\0a\0", 6), "The file S is written in UTF-16: save it as UTF-8 text and import it again."},
      {std::string("Date,Amount\n\0\0\0", 15), "The file S is not a statement: its bytes are not text."},
      {"Date,Text,Amount\r\n03/05/2026,Caf\xE9,-1.00\r\n", ""},
      {"!Type:Bank\r\nD03/05/2026\r\nT-1.00\r\n^\r\n\x1A", ""},
      // A NUL inside an OFX value is that line's problem, not the file's.
      {std::string("OFXHEADER:100\r\n\r\n<OFX><TRNAMT>-1\0" "2.34</OFX>", 43), ""},
  };
  for (const Case& c : cases) {
    std::string problem = NotAStatement(c.bytes, "S");
    if (c.problem.empty()) {
      EXPECT_EQ(problem, "") << c.bytes;
    } else {
      EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem);
    }
  }
}

}  // namespace
}  // namespace fin
