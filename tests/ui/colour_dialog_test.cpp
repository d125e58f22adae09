/*
 * Checks the colour dialog: its rows and default values, how ColoursFromValues turns typed numbers
 * into roles while counting what it refuses, and how DefaultColourValues resets both the settings
 * and the values shown.
 */
#include "ui/colour_dialog.h"

#include "kit_fixture.h"

namespace fin {
namespace {

// The dialog's values with rows 6-13 as given.
std::vector<std::string> Values(std::vector<std::string> roles) {
  // Five blank values stand for the four legend rows and the blank row; the eight roles follow.
  std::vector<std::string> v(5);
  v.insert(v.end(), roles.begin(), roles.end());
  return v;
}

Settings Defaults() {
  Settings s;
  SetDefaultColours(s);
  return s;
}

TEST(ColourDialogValues, RowsShowTheLegendAndEachRolesNumber) {
  std::vector<std::string> labels, values;
  ColourDialogRows(Defaults(), labels, values);
  ASSERT_EQ(labels.size(), 13u);
  EXPECT_EQ(labels[0], "0=Black   4=Red     8=Gray         12=Light Red");
  EXPECT_EQ(labels[3], "3=Cyan    7=White   11=Light Cyan  15=High Int White");
  EXPECT_EQ(labels[4], "");
  EXPECT_EQ(labels[5], "  Main Screen Background :");
  EXPECT_EQ(labels[12], "  Date Entry Window Foreground :");
  EXPECT_EQ(values, Values({" 1", "15", " 3", " 0", "12", " 7", " 7", " 9"}));
}

TEST(ColourDialogValues, WhatIsRefusedKeepsTheCurrentColours) {
  const Settings current = Defaults();
  struct Case {
    const char* what;
    std::vector<std::string> values;
    std::vector<int> roles;
    int refusals;
  } cases[] = {
      {"all new", {" 0", " 7", " 2", "15", "14", " 3", " 3", "14"}, {0, 7, 2, 15, 14, 3, 3, 14}, 0},
      {"16 keeps that role", {"16", "15", " 3", " 0", "12", " 7", " 7", " 9"}, {1, 15, 3, 0, 12, 7, 7, 9}, 1},
      {"negative and blank", {"-1", "  ", " 3", " 0", "12", " 7", " 7", " 9"}, {1, 0, 3, 0, 12, 7, 7, 9}, 1},
      {"rounded", {"4.4", "14.6", " 3", " 0", "12", " 7", " 7", " 9"}, {4, 15, 3, 0, 12, 7, 7, 9}, 0},
      // Main foreground equal to main background: both keep the old pair.
      {"main pair", {" 4", " 4", " 3", " 0", "12", " 7", " 7", " 9"}, {1, 15, 3, 0, 12, 7, 7, 9}, 1},
      {"menu bar pair", {" 1", "15", " 5", " 5", "12", " 7", " 7", " 9"}, {1, 15, 3, 0, 12, 7, 7, 9}, 1},
      {"entry pair", {" 1", "15", " 3", " 0", "12", " 7", " 2", " 2"}, {1, 15, 3, 0, 12, 7, 7, 9}, 1},
      // A refused number that leaves a pair equal refuses the pair too.
      {"refused into a pair", {"15", "99", " 3", " 0", "12", " 7", " 7", " 9"}, {1, 15, 3, 0, 12, 7, 7, 9}, 2},
  };
  // A number outside 0 to 15 keeps the old role and counts one refusal, a blank is taken as 0, and
  // fractions round, 4.4 to 4 and 14.6 to 15. In the last case 99 is refused and keeps 15, which
  // equals the new background 15, so both revert: two refusals.
  for (const Case& c : cases) {
    // Starts at -1 so that a call which never sets the count fails the check.
    int refusals = -1;
    Settings next = ColoursFromValues(current, Values(c.values), refusals);
    EXPECT_EQ(ColourRoleValues(next), c.roles) << c.what;
    EXPECT_EQ(refusals, c.refusals) << c.what;
  }
}

class ColourDefaults : public KitTest {};

TEST_F(ColourDefaults, SetTheRolesAndTheValues) {
  st.settings.MainBackground = 4;
  st.settings.EntryForeground = 2;
  std::vector<std::string> values = Values({" 4", "15", " 3", " 0", "12", " 7", " 7", " 2"});
  // The values passed in differ from the defaults in the same two roles as the settings.
  DefaultColourValues(ui, values);
  EXPECT_EQ(ColourRoleValues(st.settings), ColourRoleValues(Defaults()));
  EXPECT_EQ(values, Values({" 1", "15", " 3", " 0", "12", " 7", " 7", " 9"}));
}

}  // namespace
}  // namespace fin
