// The desk accessories and settings of the Options menu end to end: the
// calendar and calculator over a field and from the menu, the screen colours
// dialog, and the accumulation schedule of the Reports menu.

#include <sstream>

#include "e2e/session.h"
#include "store/file_problems.h"
#include "store/settings_files.h"

namespace fin {
namespace {

// The words of a list row (columns 2-79), one blank apart.
std::string Words(Session& s, int row) {
  std::istringstream in(s.console.Screen().Text(row, 2, 78));
  std::string word, words;
  while (in >> word) words += (words.empty() ? "" : " ") + word;
  return words;
}

struct Opened : Session {
  Opened() { MakeDataDirectory("y", "04-01-2026"); }

  // Row and column (1-based) where `text` (code page 437 bytes) is on screen now; 0, 0 when nowhere.
  std::pair<int, int> Find(const std::string& text) {
    for (int r = 1; r <= kScreenRows; ++r) {
      size_t at = console.Screen().Text(r).find(text);
      if (at != std::string::npos) return {r, static_cast<int>(at) + 1};
    }
    return {0, 0};
  }
  Settings StoredSettings() {
    Settings settings;
    FileProblems problems;
    DecodeSettings(home.Read(kSettingsFile), settings, problems);
    return settings;
  }
};

TEST(PopupsOverAField, CalendarAndCalculatorLeaveTheFieldBeingEdited) {
  Opened s;
  // The amount field: "25", the calendar (February 1992 viewed), the
  // calculator, then "0" goes on at the same place: 250.
  s.Run("<F9><Alt-T>c25<Ctrl-C> 21992<F9><Esc><Ctrl-P>2+3*4<F9><Esc>0<Down>Light bulbs<Down>ME<F9><Esc>");
  EXPECT_TRUE(s.Saw("April, 2026"));
  EXPECT_TRUE(s.Saw("February, 1992"));
  EXPECT_TRUE(s.Saw(" F9=VIEW NEW MONTH. Press ESC to cancel."));
  EXPECT_TRUE(s.Saw("│20 "));
  ASSERT_EQ(s.app().st.TransactionCount, 1);
  EXPECT_NE(s.Row(4).find("250.00"), std::string::npos) << s.Row(4);
}

TEST(PopupsOverAField, StatusLineAndFieldAsTheyWere) {
  for (const char* key : {"<Ctrl-C>", "<Ctrl-P>"}) {
    Opened s;
    s.Run(std::string("<F9><Alt-T>c25") + key + "<Esc>");
    EXPECT_EQ(s.Row(25).rfind(" F1=Source/Paid To  F3=ACCOUNTS  F4=MEMORIZE  F5=INSERT  F6=UNPAID  F9=RECORD", 0), 0u)
        << key << s.Row(25);
    EXPECT_EQ(s.Find("April, 2026").first, 0) << key;
    EXPECT_EQ(s.Find("[7]").first, 0) << key;
    EXPECT_NE(s.Find("25         ").first, 0) << key;
    EXPECT_EQ(s.app().ui.WindowDepth, 1) << key;
  }
}

TEST(PopupsOverAField, AMenuKeyClosesOnlyThePopup) {
  Opened s;
  // Alt+F in the calendar closes it; the transaction form is still there and records.
  s.Run("<F9><Alt-T>c25<Ctrl-C><Alt-F>0<Down>Light bulbs<Down>ME<F9><Esc>");
  ASSERT_EQ(s.app().st.TransactionCount, 1);
  EXPECT_NE(s.Row(4).find("250.00"), std::string::npos) << s.Row(4);
  EXPECT_FALSE(s.Saw("Select data file..."));
}

TEST(PopupsFromTheOptionsMenu, CalculatorKeepsItsResultAndTakesMouseKeys) {
  // Where the key caps lie once the calculator is open.
  std::pair<int, int> plus, seven;
  {
    Opened first;
    first.Run("<F9><Alt-O>p");
    plus = first.Find("[+]");
    seven = first.Find("[7]");
    ASSERT_NE(plus.first, 0) << first.Screens();
  }
  auto click = [](std::pair<int, int> cap) {
    return "<Mouse-L " + std::to_string(cap.first) + "," + std::to_string(cap.second + 1) + ">";
  };
  Opened s;
  // 2+3*4 gives 20; behind it "+" and "7" clicked on the key caps: 27.
  s.Run("<F9><Alt-O>p2+3*4<F9><Right><Right>" + click(plus) + click(seven) + "<F9>");
  EXPECT_TRUE(s.Saw("│20" + std::string(32, ' ') + "│"));
  EXPECT_TRUE(s.Saw("│20+7" + std::string(30, ' ') + "│"));
  EXPECT_NE(s.Find("27" + std::string(32, ' ')).first, 0) << s.Screens();
}

TEST(PopupsFromTheOptionsMenu, CalendarShowsAnotherMonth) {
  Opened s;
  s.Run("<F9><Alt-O>c 81992<F9>");
  EXPECT_TRUE(s.Saw("April, 2026"));
  auto [row, col] = s.Find("    30  31  ");
  EXPECT_NE(row, 0) << s.Screens();  // August 1992 needs its sixth week row
  EXPECT_NE(s.Find("August, 1992").first, 0);
}

// Ctrl+P in the colour dialog runs this probe instead of the calculator: the
// colours that hold while the dialog is open.
struct ColourProbe {
  int mainBackground = -1, mainForeground = -1, frameBackground = -1;
  void Plug(Session& s) {
    s.app().commands[Command::PopupCalculator].run = [this](App& app, const CommandArgs&) {
      mainBackground = app.st.settings.MainBackground;
      mainForeground = app.st.settings.MainForeground;
      frameBackground = app.platform.console.Screen().Get(3, 1).bg;
    };
  }
};

TEST(ScreenColours, PreviewShowsAtOnceAndEscUndoesIt) {
  Opened s;
  ColourProbe probe;
  probe.Plug(s);
  // The main background becomes 4 on F1; the probe looks; Esc.
  s.Run("<F9><Alt-O>s 4<F1><Ctrl-P><Esc>");
  EXPECT_EQ(probe.mainBackground, 4);
  EXPECT_EQ(probe.frameBackground, 4);
  EXPECT_EQ(s.app().st.settings.MainBackground, 1);
  EXPECT_EQ(s.console.Screen().Get(3, 1).bg, 1);
  EXPECT_EQ(s.StoredSettings().MainBackground, 1);
}

TEST(ScreenColours, F9RecordsTheColoursInTheSettingsFile) {
  Opened s;
  s.Run("<F9><Alt-O>s 4<Down><Down><Down><Down><Down><Down> 2<F9>");
  EXPECT_EQ(s.app().st.settings.MainBackground, 4);
  EXPECT_EQ(s.console.Screen().Get(3, 1).bg, 4);
  Settings stored = s.StoredSettings();
  EXPECT_EQ(stored.MainBackground, 4);
  EXPECT_EQ(stored.MenuBarBackground, 3);
  EXPECT_EQ(stored.EntryForeground, 2);
  EXPECT_EQ(stored.MainCheckingCode, "CH");  // the rest of the settings kept
}

TEST(ScreenColours, RefusedPreviewsKeepTheColoursAndBeep) {
  struct Case {
    const char* what;
    const char* typed;
    int graphMode;
    int background, foreground;
    bool beeps;
  } cases[] = {
      {"accepted", " 4 0", 0, 4, 0, false},
      {"foreground equal to background", " 4 4", 0, 1, 15, true},
      {"16 is no colour", "16", 0, 1, 15, true},
      {"Hercules: no preview", " 4 0", 3, 1, 15, false},
  };
  for (const Case& c : cases) {
    Opened s;
    ColourProbe probe;
    probe.Plug(s);
    int mode = c.graphMode;
    s.app().seams.GraphMode = [mode](App&) { return mode; };
    s.Run(std::string("<F9><Alt-O>s") + c.typed + "<F1><Ctrl-P>");
    EXPECT_EQ(probe.mainBackground, c.background) << c.what;
    EXPECT_EQ(probe.mainForeground, c.foreground) << c.what;
    bool beeped = false;
    for (const auto& tone : s.h.Tones()) beeped = beeped || tone.first == 349;
    EXPECT_EQ(beeped, c.beeps) << c.what;
  }
}

TEST(ScreenColours, DefaultsThenEscLeaveTheColoursAsTheyWere) {
  Opened s;
  ColourProbe probe;
  probe.Plug(s);
  s.Run("<F9><Alt-O>s 4<F9><Alt-O>s<F5><Ctrl-P><Esc>");
  EXPECT_EQ(probe.mainBackground, 1);  // the defaults while the dialog is open
  EXPECT_EQ(s.app().st.settings.MainBackground, 4);
  EXPECT_EQ(s.StoredSettings().MainBackground, 4);
}

TEST(AccumulationSchedule, FiguresWithoutADataDirectory) {
  Session s;
  // First-run dialog and its help page; Reports, Accumulation Schedule.
  s.Run("<Esc><Esc><Alt-R>a1000<Down>10<Down>3<Down>100<F9>");
  EXPECT_EQ(s.app().st.DataOpen, 0);
  EXPECT_EQ(s.Row(2).rfind("  Future Value            Initial Deposit  Annual Deposits       Total", 0), 0u);
  EXPECT_EQ(Words(s, 4), "Initial Value 1000.00 0.00 1000.00");
  EXPECT_EQ(Words(s, 5), "Value after year 1 1100.00 100.00 1200.00");
  EXPECT_EQ(Words(s, 6), "Value after year 2 1210.00 210.00 1420.00");
  EXPECT_EQ(Words(s, 7), "Value after year 3 1331.00 331.00 1662.00");
  EXPECT_EQ(s.app().st.ReportLineCount, 4);
  EXPECT_EQ(s.app().st.ReportKind, kAccumulationSchedule);

  // Again: the form shows the last values; only the years change.
  s.Continue("<Alt-R>a<Down><Down>5<F9>");
  EXPECT_EQ(s.app().st.ReportLineCount, 6);
  EXPECT_EQ(Words(s, 9), "Value after year 5 1610.51 610.51 2221.02");
}

TEST(AccumulationSchedule, TooManyYearsAreRefusedAndTheFormComesBack) {
  Session s;
  s.Run("<Esc><Esc><Alt-R>a1000<Down>10<Down>999<F9><Esc><Down><Down>384<F9>");
  EXPECT_TRUE(s.Saw("The number of years can be at most 384."));
  EXPECT_EQ(s.app().st.ReportLineCount, 385);
}

TEST(AccumulationSchedule, EscShowsNothing) {
  Session s;
  s.Run("<Esc><Esc><Alt-R>a1000<Esc>");
  EXPECT_EQ(s.app().st.ReportKind, kBanner);
  EXPECT_EQ(s.app().st.ReportLineCount, 1);
}

}  // namespace
}  // namespace fin
