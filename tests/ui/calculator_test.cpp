#include "ui/calculator.h"

#include "kit_fixture.h"
#include "ui/screen.h"

namespace fin {
namespace {

TEST(Calculator, EvaluatesFromLeftToRight) {
  struct Case {
    const char* expression;
    const char* result;
    int divisionsByZero;
  } cases[] = {
      {"2+3*4", "20", 0},       // no precedence
      {"8/0+2", "10", 1},       // the division by zero is skipped
      {"10/3", "3.33", 0},      // rounded to cents
      {"0.1+0.2", ".3", 0},
      {"-5+3", "-2", 0},        // a leading minus negates the first number
      {"12.5", "12.5", 0},
      {"100.00", "100", 0},
      {"1-1.25", "-.25", 0},
      {"", "0", 0},
      {"7 x 6", "76", 0},       // other characters are ignored, digits join
      {"6*", "0", 0},           // a missing operand counts as 0
      {"1/0/0+1", "2", 2},
      {"99999999*99", "9999999.99", 0},  // limited to the money text's range
      {"1+1+1+1+1+1+1+1+1+1+1+1+1+1+1", "15", 0},  // more operands than the old table of 12
  };
  for (const Case& c : cases) {
    int zero = -1;
    double s = EvaluateExpression(c.expression, zero);
    EXPECT_EQ(CalculatorResult(s), c.result) << c.expression;
    EXPECT_EQ(zero, c.divisionsByZero) << c.expression;
  }
}

TEST(Calculator, PlainNumberOfMoneyTexts) {
  EXPECT_EQ(PlainNumber("      12.50"), "12.5");
  EXPECT_EQ(PlainNumber("     100.00"), "100");
  EXPECT_EQ(PlainNumber("       0.30"), ".3");
  EXPECT_EQ(PlainNumber("      -0.25"), "-.25");
  EXPECT_EQ(PlainNumber("       0.00"), "0");
  EXPECT_EQ(PlainNumber("      -0.00"), "0");
  EXPECT_EQ(PlainNumber(" 1000000.01"), "1000000.01");
}

class CalculatorForm : public KitTest {
 protected:
  CalculatorForm() { DrawMainScreen(ui); }
  // The expression line as the form shows it, looked at by the calendar hook (Ctrl+C).
  std::vector<std::string> lines;
  void Run(const std::string& script) {
    tools.calendar = [&](Ui&) {
      for (int r = 1; r <= 25; ++r) {
        std::string row = h.Row(r);
        size_t at = row.find("│");
        if (at != std::string::npos && h.Row(r + 1).find("──────") != std::string::npos) {
          lines.push_back(Trim(row.substr(at + std::string("│").size(), kCalculatorLine)));
          return;
        }
      }
    };
    h.Type(script);
    ShowCalculator(ui);
  }
};

TEST_F(CalculatorForm, ResultStaysInTheLineToBuildOn) {
  // 2+3*4 = 20; then behind the result: 20/8 = 2.5.
  Run("<Ctrl-C>2+3*4<F9><Ctrl-C><Right><Right>/8<Enter><Ctrl-C><Esc>");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "0");
  EXPECT_EQ(lines[1], "20");
  EXPECT_EQ(lines[2], "2.5");
  EXPECT_EQ(ui.WindowDepth, 0);
}

TEST_F(CalculatorForm, DivisionByZeroBeeps) {
  Run("8/0+2<F9><Ctrl-C><Esc>");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "10");
  ASSERT_FALSE(h.Tones().empty());
  EXPECT_EQ(h.Tones().back().first, 349);
}

}  // namespace
}  // namespace fin
