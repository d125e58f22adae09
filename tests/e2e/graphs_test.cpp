// The Graphs menu end to end: graphs drawn in text cells, the parameters,
// the graphics mode, the account choice and printing.

#include <png.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "platform/pdf_pages.h"
#include "platform/text_cell_display.h"
#include "session.h"
#include "support/glyph_reader.h"
#include "support/pdf_text.h"
#include "support/run_command.h"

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

// The characters of a screen row (UTF-8) one per cell.
std::u32string Cells(const std::string& screen, int row) {
  size_t start = 0;
  for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
  std::u32string cells;
  for (size_t i = start; i < screen.size() && screen[i] != '\n';) {
    auto b = static_cast<unsigned char>(screen[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(screen[i + k]) & 0x3F);
    cells += c;
    i += 1 + extra;
  }
  return cells;
}

}  // namespace

TEST(Graphs, FortyColumnModesShowTheVerticalAxisNumbers) {
  // An expense budgeted at 20 a month: a scale under 1,000, which in
  // thousands would be a blank label on every row.
  Session s;
  s.MakeDataDirectory("y", "04-01-2026",
                      {{5, "Checking Account", "CH", 500}, {1, "Misc Income", "MI"}, {2, "Misc Expense", "ME", 0, 20}});
  s.Run("<F9><Alt-O>Gc<Alt-G>TE");
  ASSERT_EQ(s.app().graphics.GraphMode, 1);  // "Cga 4 color"
  std::string graph;
  for (const std::string& screen : s.console.screens)
    if (screen.find("▀") != std::string::npos) graph = screen;
  ASSERT_FALSE(graph.empty()) << s.Screens();
  // Each label row's numbers stand left of the axis, in the first 16 cells
  // (text columns 1-8, each character in the first of its two cells).
  std::vector<std::string> labels;
  for (int row = 3; row <= 23; row += 2) {
    std::string digits;
    std::u32string axis = Cells(graph, row).substr(0, 16);
    for (size_t i = 0; i < axis.size(); i += 2)
      if ((axis[i] >= U'0' && axis[i] <= U'9') || axis[i] == U'-') digits += static_cast<char>(axis[i]);
    labels.push_back(digits);
  }
  // The budget of 20 is the largest value: the scale runs from 0 to 24.
  EXPECT_EQ(labels.front(), "24") << graph;  // row 3
  EXPECT_EQ(labels[5], "12") << graph;
  EXPECT_EQ(labels.back(), "0") << graph;    // row 23
}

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

TEST(Graphs, ThePrintedGraphCarriesItsTexts) {
  Session s;
  s.MakeDataDirectory("y", "04-01-2026",
                      {{5, "Checking Account", "CH", 500}, {1, "Misc Income", "MI"}, {2, "Misc Expense", "ME", 0, 20}});
  s.Run("<F9><Alt-G>TEP<Esc>");
  // Mode 12: 640 x 480 pixels, 80 x 30 text cells of 8 x 16.
  std::vector<bool> dark = testing::DecodeGraphPrint(s.h.Printed(), 640, 480);
  ASSERT_FALSE(dark.empty());
  std::vector<std::string> grid =
      testing::ReadTextCells([&](int x, int y) { return dark[static_cast<size_t>(y * 640 + x)]; }, 640, 480, 80, 30);
  for (const char* text : {"EXPENSE ACCOUNTS", "04-15-26", "MONTH", "BUDGET", "Y-T-D", "Jan", "Dec", "24", "0"})
    EXPECT_TRUE(testing::GridHas(grid, text)) << text << "\n" << testing::GridText(grid);
}

// The PDF of a printed graph carries its texts too: the pages are rasterized
// at the printout's own dot pitch (120 x 72 dots per inch), one pixel a dot,
// and read back cell by cell.
TEST(Graphs, ThePdfOfAPrintedGraphCarriesItsTexts) {
  Session s;
  s.MakeDataDirectory("y", "04-01-2026",
                      {{5, "Checking Account", "CH", 500}, {1, "Misc Income", "MI"}, {2, "Misc Expense", "ME", 0, 20}});
  s.Run("<F9><Alt-G>TEP<Esc>");
  TempDir dir;
  dir.Write("graph.pdf", PrinterStreamPdf(JobKind::Graph, s.h.Printed()));
  // The page's margins, 0.25 in and 0.5 in, are 30 and 36 dots; the printout
  // is 960 dot columns (two a screen row) by 640 pins (one a screen column).
  RunCommand("pdftoppm -singlefile -rx 120 -ry 72 -gray -x 30 -y 36 -W 960 -H 640 '" + dir.File("graph.pdf") +
             "' '" + dir.File("graph") + "'");
  GrayPicture picture = ReadGrayPicture(dir.File("graph.pgm"));
  ASSERT_FALSE(picture.pixels.empty()) << "not a gray picture";
  ASSERT_EQ(picture.width, 960);
  ASSERT_EQ(picture.height, 640);
  auto dot = [&](int x, int y) { return picture.Dark(x, y); };
  // A quarter turn back: the bottom screen row is the first pair of dot columns.
  std::vector<std::string> grid = testing::ReadTextCells(
      [&](int x, int y) { return dot(2 * (479 - y), x) || dot(2 * (479 - y) + 1, x); }, 640, 480, 80, 30);
  for (const char* text : {"EXPENSE ACCOUNTS", "04-15-26", "MONTH", "BUDGET", "Y-T-D", "Jan", "Dec", "24", "0"})
    EXPECT_TRUE(testing::GridHas(grid, text)) << text << "\n" << testing::GridText(grid);
}

TEST(Graphs, SSavesThePictureBesideTheReportsAndSaysWhere) {
  Session s;
  s.MakeDataDirectory("y", "04-01-2026",
                      {{5, "Checking Account", "CH", 500}, {1, "Misc Income", "MI"}, {2, "Misc Expense", "ME", 0, 20}});
  s.Run("<F9><Alt-G>TESs<Esc>");
  EXPECT_TRUE(s.Saw("The graph was saved as GRAPH001.PNG and GRAPH001.SVG in ")) << s.Screens();
  // The program's own report directory, the current one, is named as a whole path.
  TempDir current;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(current.Path());
  s.app().reportDir = ".";
  s.Continue("<Alt-G>mS<Esc>");
  std::filesystem::current_path(before);
  EXPECT_TRUE(s.Saw("GRAPH001.SVG in " + current.Path() + ".")) << s.Screens();
  EXPECT_TRUE(current.Exists("GRAPH001.PNG"));
  EXPECT_TRUE(s.Saw("The graph was saved as GRAPH002.PNG and GRAPH002.SVG in "));
  ASSERT_TRUE(s.home.Exists("GRAPH002.PNG"));
  // The picture has the graph's texts where the design puts them.
  std::string png = s.home.Read("GRAPH001.PNG");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 480u);
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  std::vector<std::string> grid = testing::ReadTextCells(
      [&](int x, int y) { return pixels[static_cast<size_t>(y * 640 + x)] != 0; }, 640, 480, 80, 30);
  for (const char* text : {"EXPENSE ACCOUNTS", "04-15-26", "MONTH", "BUDGET", "Y-T-D", "Jan", "Dec", "24", "0"})
    EXPECT_TRUE(testing::GridHas(grid, text)) << text << "\n" << testing::GridText(grid);
  EXPECT_NE(s.home.Read("GRAPH001.SVG").find(">EXPENSE ACCOUNTS"), std::string::npos);
  // The graph stays on screen with the message under it.
  for (const std::string& screen : s.console.screens)
    if (screen.find("GRAPH002.PNG") != std::string::npos) {
      EXPECT_NE(screen.find("▀"), std::string::npos) << screen;
    }
}

TEST(Graphs, PicturesGoWhereThePdfSettingSavesPrintouts) {
  Session s;
  TempDir pdfs;
  ::setenv("FINORAMA_PRINTER", ("pdf:" + pdfs.File("out.pdf")).c_str(), 1);
  s.Run("<Esc><Esc><Alt-G>mS<Esc>");
  ::unsetenv("FINORAMA_PRINTER");
  EXPECT_TRUE(pdfs.Exists("GRAPH001.PNG"));
  EXPECT_TRUE(pdfs.Exists("GRAPH001.SVG"));
  EXPECT_FALSE(s.home.Exists("GRAPH001.PNG"));
}

TEST(Graphs, EveryKindKeepsItsFrameAndTicksInHalfBlocks) {
  // Mode 12: the plot's frame runs along pixel row 56 (the lower half of
  // screen row 3) and pixel column 133 (screen column 17) in colour 14; the
  // position ticks reach pixel rows 442-444, the upper half of screen row 24.
  const char* kinds[] = {"TI", "TE", "TC", "TL", "TB", "TA", "DI", "DE", "DB", "W", "I", "S<Down><Down><Enter>", "m"};
  for (const char* kind : kinds) {
    Opened s;
    s.Run(std::string("<F9><Alt-G>") + kind);  // the script ends with the graph on screen
    const ScreenBuffer& screen = s.console.Screen();
    ASSERT_EQ(screen.Get(3, 40).ch, kUpperHalfBlock) << kind << "\n" << s.console.Row(3);
    int frame = 0, ticks = 0;
    for (int c = 17; c <= 75; ++c) frame += screen.Get(3, c).bg == 14;
    for (int r = 4; r <= 22; ++r) frame += screen.Get(r, 17).fg == 14 && screen.Get(r, 17).bg == 14;
    for (int c = 18; c <= 74; ++c) ticks += screen.Get(24, c).fg == 14;
    EXPECT_EQ(frame, 59 + 19) << kind;
    EXPECT_GE(ticks, 1) << kind;
  }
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
