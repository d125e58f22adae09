// Which account a recorded transaction's money came from: only payments from
// the check-writing account are offered as checks, never deposits into it.

#include "ledger/check_question.h"

#include <gtest/gtest.h>

#include "ledger/ledger_fixture.h"

namespace fin {
namespace {

struct Asked : UiTools {
  std::vector<std::string> sources;
  void OfferCheckPrint(Ui&, const std::string&, double, const std::string&, const std::string& source) override {
    sources.push_back(source);
  }
};

class CheckQuestion : public LedgerTest {
 protected:
  CheckQuestion() {
    Add(kBankAccount, "Checking Account", "CH");
    Add(kIncome, "Salary", "SL");
    Add(kExpense, "Groceries", "GR");
  }
};

TEST_F(CheckQuestion, TheSourceIsWhereTheMoneyCameFrom) {
  struct Case {
    const char* entry;
    const char* counterpart;
    int direction;
    const char* source;
  } cases[] = {
      {"CH", "GR", 1, "CH"},  // a payment
      {"CH", "GR", 0, "GR"},  // a refund into the account
      {"CH", "SL", 1, "SL"},  // an Income counterpart always brings money in
      {"SL", "CH", 0, "SL"},  // an Income entry account always pays out
      {"CH", "G1", 1, "CH"},  // a group split paid from the account
  };
  for (const Case& c : cases) {
    TransactionInput t;
    t.entry = c.entry;
    t.counterpart = c.counterpart;
    t.direction = c.direction;
    EXPECT_EQ(SourceOf(st, t), c.source) << c.entry << " " << c.counterpart << " " << c.direction;
  }
}

TEST_F(CheckQuestion, AsksTheKitsTools) {
  Asked asked;
  ui.SetTools(&asked);
  TransactionInput t;
  t.entry = "CH";
  t.counterpart = std::string("SL");  // GCC 12 at -O3 misreads a short literal assigned here as uninitialized
  t.direction = 1;
  OfferCheckPrinting(ui, t);
  ui.SetTools(nullptr);
  EXPECT_EQ(asked.sources, std::vector<std::string>{"SL"});
}

}  // namespace
}  // namespace fin
