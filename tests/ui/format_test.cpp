/*
 * Checks that ValidateMonthDay refuses impossible month/day pairs by returning 1, with exactly one
 * beep and one alert, and accepts real dates with 0 and no feedback.
 */
#include "ui/format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace fin {
namespace {

// Counts beeps and keeps every alert text so each case can check how much feedback a refusal gave.
struct RecordingFeedback : Feedback {
  int beeps = 0;
  std::vector<std::string> alerts;
  void ErrorBeep() override { ++beeps; }
  void Alert(std::string_view m, int form) override {
    alerts.push_back(std::string(m));
    EXPECT_EQ(form, 13);
  }
};

TEST(ValidateMonthDay, RefusesImpossibleDatesWithBeepAndMessage) {
  struct Case {
    int month, day;
    bool leap;
    int result;
  };
  // The leap flag decides 29 February: {2, 29, false} is refused, {2, 29, true} is accepted.
  const Case cases[] = {{2, 29, false, 1}, {4, 31, false, 1}, {13, 1, false, 1}, {12, 31, false, 0},
                        {1, 0, false, 1},  {1, -3, false, 1}, {2, 29, true, 0},  {2, 30, true, 1},
                        {0, 5, false, 1},  {6, 1, false, 0}};
  for (const auto& c : cases) {
    RecordingFeedback fb;
    EXPECT_EQ(ValidateMonthDay(c.month, c.day, fb, c.leap), c.result) << c.month << "/" << c.day;
    EXPECT_EQ(fb.beeps, c.result);
    if (c.result) {
      ASSERT_EQ(fb.alerts.size(), 1u);
      EXPECT_EQ(fb.alerts[0], "An invalid date was entered.");
    } else {
      EXPECT_TRUE(fb.alerts.empty());
    }
  }
}

}  // namespace
}  // namespace fin
