#include "ui/calculator.h"

#include "kit_fixture.h"
#include "ui/screen.h"

namespace fin {
namespace {

TEST(Calculator, EvaluatesFromLeftToRight) {
  struct Case {
    const char* expression;
    const char* result;
  } cases[] = {
      {"2+3*4", "20"},       // no precedence
      {"10/3", "3.33"},      // rounded to cents
      {"0.1+0.2", ".3"},
      {"-5+3", "-2"},        // a leading minus negates the first number
      {"12.5", "12.5"},
      {"100.00", "100"},
      {"1-1.25", "-.25"},
      {"", "0"},
      {"7 x 6", "76"},       // other characters are ignored, digits join
      {"6*", "0"},           // a missing operand counts as 0
      {"0/5", "0"},          // zero divided is fine
      {"99999999*99", "9999999.99"},  // limited to the money text's range
      {"1+1+1+1+1+1+1+1+1+1+1+1+1+1+1", "15"},  // more operands than the old table of 12
  };
  for (const Case& c : cases) {
    std::optional<double> s = EvaluateExpression(c.expression);
    ASSERT_TRUE(s.has_value()) << c.expression;
    EXPECT_EQ(CalculatorResult(*s), c.result) << c.expression;
  }
}

TEST(Calculator, DivisionByZeroHasNoValue) {
  for (const char* expression : {"5/0", "8/0+2", "1/0/0+1", "5/", "5/0.00", "2+3/0*0"})
    EXPECT_FALSE(EvaluateExpression(expression).has_value()) << expression;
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

TEST_F(CalculatorForm, DivisionByZeroSaysItHasNoResult) {
  // Ctrl+C looks at the screen: first in the alert, then back in the calculator.
  std::vector<std::string> screens;
  tools.calendar = [&](Ui&) { screens.push_back(h.ScreenText()); };
  h.Type("5/0<F9><Ctrl-C><Esc><Ctrl-C><Esc>");
  ShowCalculator(ui);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[0].find(kNoResultMessage), std::string::npos);
  EXPECT_EQ(screens[1].find(kNoResultMessage), std::string::npos);
  EXPECT_NE(screens[1].find("│5/0 "), std::string::npos);  // the expression stays as typed
  ASSERT_FALSE(h.Tones().empty());
  EXPECT_EQ(h.Tones().back().first, 349);
}

}  // namespace
}  // namespace fin
