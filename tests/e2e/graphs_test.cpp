// The Graphs menu end to end: graphs drawn in text cells, the parameters,
// the graphics mode, the account choice and printing.

#include <gtest/gtest.h>

#include "session.h"

namespace fin {

namespace {

struct Opened : Session {
  Opened() { MakeDataDirectory("y", "04-01-2026"); }
  // The screen shown with a graph titled `title`, or empty.
  std::string GraphScreen(const std::string& title) const {
    for (const std::string& s : console.screens)
      if (s.find(title) != std::string::npos && s.find("▀") != std::string::npos) return s;
    return "";
  }
  bool Beeped() const {
    for (const auto& tone : h.Tones())
      if (tone.first == 349) return true;
    return false;
  }
};

}  // namespace

TEST(Graphs, DemoRunsWithoutDataAndEndsOnAnyKey) {
  Session s;
  s.Run("<Esc><Esc><Alt-G>mx");
  std::string graph;
  for (const std::string& screen : s.console.screens)
    if (screen.find("BAR GRAPH DEMO") != std::string::npos) graph = screen;
  ASSERT_FALSE(graph.empty()) << s.Screens();
  for (const char* text : {"RANDOM", "SAMPLE", "Jan", "Jun", "Dec", "04-15-26"}) EXPECT_NE(graph.find(text), std::string::npos) << text;
  // The main screen again.
  EXPECT_NE(s.Row(1).find("Graphs"), std::string::npos);
  EXPECT_EQ(s.console.screens.back().find("BAR GRAPH DEMO"), std::string::npos);
}

TEST(Graphs, ParametersChooseTheMonthsShown) {
  Opened s;
  s.Run("<F9><Alt-G>P4 12<F9>m");
  std::string graph = s.GraphScreen("BAR GRAPH DEMO");
  ASSERT_FALSE(graph.empty()) << s.Screens();
  EXPECT_NE(graph.find("Apr"), std::string::npos);
  EXPECT_NE(graph.find("Dec"), std::string::npos);
  EXPECT_EQ(graph.find("Mar"), std::string::npos);
  EXPECT_EQ(s.app().graph.StartingMonth, 4);
  EXPECT_EQ(s.app().graph.EndingMonth, 12);
}

TEST(Graphs, ParametersRefusedKeepWhatWasStored) {
  struct Case {
    const char* what;
    const char* typed;
    bool beeps;
  } cases[] = {
      {"starting after ending", "12 3 ", true},
      {"same month", "3 3 ", true},
      {"month 13", "1 13", true},
      {"maximum not above the minimum", "1 12<Tab><Tab>", false},
  };
  for (const Case& c : cases) {
    Opened s;
    // The maximum and minimum fields: "5" over the maximum, "9" over the minimum.
    std::string script = std::string("<F9><Alt-G>P") + c.typed;
    if (!c.beeps) script = "<F9><Alt-G>P1 125          9          ";
    // Refused, the form stays; Esc then leaves it with nothing changed and
    // the Graphs menu opens again (had F9 ended the form, Esc would close that menu).
    s.Run(script + "<F9><Esc>");
    EXPECT_EQ(s.Beeped(), c.beeps) << c.what;
    EXPECT_NE(s.console.screens.back().find("Account Distributions"), std::string::npos) << c.what;
    EXPECT_EQ(s.app().graph.StartingMonth, 1) << c.what;
    EXPECT_EQ(s.app().graph.EndingMonth, 12) << c.what;
    EXPECT_EQ(s.app().graph.MaximumValue, 1) << c.what;
    EXPECT_EQ(s.app().graph.MinimumValue, 0) << c.what;
  }
}

TEST(Graphs, AccountTotalsLeaveTheOpenMonthLoaded) {
  Opened s;
  s.Run("<F9><Alt-G>TB");
  std::string graph = s.GraphScreen("BANK ACCOUNTS");
  ASSERT_FALSE(graph.empty()) << s.Screens();
  for (const char* text : {"MONTH", "BUDGET", "Y-T-D", "Jan", "Dec"}) EXPECT_NE(graph.find(text), std::string::npos) << text;
  EXPECT_EQ(s.app().st.WorkingMonth, 4);
  EXPECT_EQ(s.app().st.AccountCount[kBankAccount], 1);
  EXPECT_EQ(s.app().st.Accounts[kBankAccount][1].Code, "CH");
}

TEST(Graphs, TypeMenuCancelledOpensTheGraphsMenuAgain) {
  Opened s;
  s.Run("<F9><Alt-G>D<Esc>");
  EXPECT_NE(s.console.screens.back().find("Account Distributions"), std::string::npos) << s.Screens();
}

TEST(Graphs, SelectedAccountCancelledOpensTheGraphsMenuAgain) {
  Opened s;
  s.Run("<F9><Alt-G>S<Esc>");
  EXPECT_NE(s.console.screens.back().find("Account Distributions"), std::string::npos) << s.Screens();
}

TEST(Graphs, SelectedAccountIsTitledByItsName) {
  Opened s;
  s.Run("<F9><Alt-G>S<Down><Down><Enter>");
  EXPECT_FALSE(s.GraphScreen("Checking Account").empty()) << s.Screens();
}

TEST(Graphs, PPrintsTheGraphAndTheGraphStays) {
  Opened s;
  // Alt+F after printing only ends the graph: the key loop went on after "P".
  s.Run("<F9><Alt-G>mP<Alt-F>");
  const std::string& bytes = s.h.Printed();
  // Mode 12: 80 lines of 960 columns, no frame.
  ASSERT_EQ(bytes.size(), 3u + 80u * (4 + 960 + 2) + 3u);
  EXPECT_EQ(bytes.substr(0, 3), "\x1B" "A\x08");
  EXPECT_EQ(bytes.substr(3, 4), std::string("\x1BL\xC0\x03", 4));
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x1B@\f");
  EXPECT_EQ(s.h.PrintedKind(), JobKind::Graph);
  EXPECT_FALSE(s.Saw("Select data file..."));
  EXPECT_EQ(s.console.screens.back().find("BAR GRAPH DEMO"), std::string::npos);
}

TEST(Graphs, ScreenModeIsChosenFromTheAvailableOnes) {
  Opened s;
  s.Run("<F9><Alt-O>Gh");
  EXPECT_TRUE(s.Saw("Vga                   √")) << s.Screens();
  EXPECT_TRUE(s.Saw("Mcga low resolution"));
  EXPECT_EQ(s.app().graphics.GraphMode, 9);
  s.Continue("<Alt-O>G<Esc>");
  EXPECT_EQ(s.app().graphics.GraphMode, 9);
  EXPECT_TRUE(s.Saw("Ega high resolution   √"));
}

}  // namespace fin
