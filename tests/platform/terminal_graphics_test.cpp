/*
 * Tests how terminal graphics are chosen and sent: the setting read from the environment, the
 * terminal's answers to the attribute and cell-size queries, fitting a picture to the cells, and
 * encoding a framebuffer as sixel or as a chunked kitty PNG command. On a pseudo-terminal, a
 * fixture starts the console while a thread plays the terminal answering its query, then checks
 * which protocol it picked and what it sends for a picture. The sixel output is decoded with
 * libsixel and compared pixel by pixel and as text.
 */
#include "platform/terminal_graphics.h"

#include <sixel.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/picture_files.h"
#include "platform/terminal_console.h"
#include "support/glyph_reader.h"
#include "support/pty_capture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace fin {

namespace {

// Draws a filled box in colour 9 and the words NET WORTH at text row 2, column 30, so a decoded
// image has both colours and letters to check.
Framebuffer Picture() {
  Framebuffer fb;
  EXPECT_TRUE(fb.SetMode(12));
  fb.FillBox(100, 100, 300, 300, 9);
  fb.PrintText(2, 30, "NET WORTH");
  return fb;
}

// Base64 decoder used to recover the PNG from the kitty chunks: each alphabet character adds 6
// bits, and whenever 8 or more are held the top 8 come out as a byte. For example "QQ==": Q is 16,
// so after the second Q the value is 1040 with 12 bits, 4 bits remain and (1040 >> 4) & 0xFF gives
// 65.
std::string Decode64(const std::string& text) {
  std::string out;
  int bits = 0;
  unsigned value = 0;
  for (char c : text) {
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = std::strchr(digits, c);
    // strchr also finds the terminating NUL, so a zero byte is skipped here along with padding and
    // characters outside the alphabet.
    if (c == '=' || !at || !c) continue;
    value = value << 6 | static_cast<unsigned>(at - digits);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

}  // namespace

TEST(TerminalGraphics, SettingNamesAProtocolOrNothing) {
  // A missing or empty value means Auto and case does not matter.
  EXPECT_EQ(ParseGraphicsSetting(nullptr), GraphicsSetting::Auto);
  EXPECT_EQ(ParseGraphicsSetting(""), GraphicsSetting::Auto);
  EXPECT_EQ(ParseGraphicsSetting("auto"), GraphicsSetting::Auto);
  EXPECT_EQ(ParseGraphicsSetting("Sixel"), GraphicsSetting::Sixel);
  EXPECT_EQ(ParseGraphicsSetting("KITTY"), GraphicsSetting::Kitty);
  EXPECT_EQ(ParseGraphicsSetting("blocks"), GraphicsSetting::Blocks);
  // A near miss such as sixels gives no value at all rather than a guess.
  EXPECT_EQ(ParseGraphicsSetting("sixels"), std::nullopt);
}

TEST(TerminalGraphics, AMisspelledSettingStopsTheProgramWithAMessage) {
  TempDir home;
  // Runs the real program with an empty home and the misspelled setting, with input from
  // /dev/null, stderr merged into the output and the exit status echoed after it.
  std::string out = RunCommand("FINORAMA_HOME=" + home.Path() + " FINORAMA_GRAPHICS=sixels " + FINORAMA_BINARY +
                               " </dev/null 2>&1; echo \"exit $?\"");
  EXPECT_EQ(out, "finorama: FINORAMA_GRAPHICS is \"sixels\"; it may be auto, sixel, kitty or blocks.\nexit 2\n");
}

TEST(TerminalGraphics, AnswersTellTheProtocol) {
  // Each case is an answer as a terminal would send it, the protocol it should select, whether it
  // was finished by the attribute reply's final c, and the cell size in pixels from a
  // 6;height;width t report, 0 without one. In the first case 6;20;10 gives height 20 and width
  // 10, and a 4 after the leading class 63 means sixel; a kitty OK wins, while a kitty error falls
  // back to the attributes.
  const struct {
    const char* what;
    std::string answer;
    GraphicsProtocol protocol;
    bool complete;
    int cellWidth, cellHeight;
  } cases[] = {
      {"xterm with sixel", "\x1b[6;20;10t\x1b[?63;1;2;4;6;9;15;22c", GraphicsProtocol::Sixel, true, 10, 20},
      {"no sixel", "\x1b[?62;22c", GraphicsProtocol::Blocks, true, 0, 0},
      {"a 4 that is the class, not a feature", "\x1b[?4;6c", GraphicsProtocol::Blocks, true, 0, 0},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", GraphicsProtocol::Kitty, true, 0, 0},
      {"kitty refusing", "\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62;4c", GraphicsProtocol::Sixel, true, 0, 0},
      {"linux console", "\x1b[?6c", GraphicsProtocol::Blocks, true, 0, 0},
      {"half an answer", "\x1b[?62;4", GraphicsProtocol::Blocks, false, 0, 0},
      {"nothing", "", GraphicsProtocol::Blocks, false, 0, 0},
  };
  for (const auto& c : cases) {
    // Starts the flag at the opposite of the expected value, so the check proves the parser set
    // it.
    bool complete = !c.complete;
    TerminalGraphics g = ParseGraphicsAnswer(c.answer, &complete);
    EXPECT_EQ(g.protocol, c.protocol) << c.what;
    EXPECT_EQ(complete, c.complete) << c.what;
    EXPECT_EQ(g.cellWidth, c.cellWidth) << c.what;
    EXPECT_EQ(g.cellHeight, c.cellHeight) << c.what;
  }
  // The tmux terminal type alone, or a TMUX value, makes the terminal count as multiplexed; an
  // empty TMUX value does not.
  EXPECT_TRUE(MultiplexedTerminal("tmux-256color", nullptr));
  EXPECT_TRUE(MultiplexedTerminal("xterm-256color", "/tmp/tmux-0/default,1,0"));
  EXPECT_FALSE(MultiplexedTerminal("xterm-256color", ""));
}

TEST(TerminalGraphics, PicturesFitTheCellsKeepingTheirShape) {
  // Worked: 640x480 scaled by 384/480 = 0.8 is 512x384, which takes 512/8 = 64 columns and 384/16
  // = 24 rows.
  PictureFit fit = FitPicture(640, 480, 8, 16, 80, 24);  // 640 x 384 pixels of cells
  EXPECT_EQ(fit.width, 512);
  EXPECT_EQ(fit.height, 384);
  EXPECT_EQ(fit.columns, 64);
  EXPECT_EQ(fit.rows, 24);
  // The cells give 800x480 pixels; scaling 320x200 by 800/320 = 2.5 would make it 500 high, so it
  // is scaled by 480/200 = 2.4 to 768x480.
  fit = FitPicture(320, 200, 10, 20, 80, 24);  // wide cells: the width decides
  EXPECT_EQ(fit.width, 768);
  EXPECT_EQ(fit.height, 480);
  EXPECT_EQ(fit.rows, 24);
  EXPECT_EQ(FitPicture(0, 10, 8, 16, 80, 24).width, 0);
}

TEST(TerminalGraphics, SixelImageHoldsThePicture) {
  Framebuffer fb = Picture();
  std::string sixel = SixelPicture(fb, 640, 480);
  // Sixel data is a device control string, opened by ESC P.
  ASSERT_EQ(sixel.substr(0, 2), "\x1bP");
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int w = 0, h = 0, colours = 0;
  // libsixel returns palette indices per pixel and an RGB palette, both allocated by it and freed
  // below with std::free.
  ASSERT_FALSE(SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()),
                                             static_cast<int>(sixel.size()), &pixels, &w, &h, &palette, &colours,
                                             nullptr)));
  std::unique_ptr<unsigned char, decltype(&std::free)> keepPixels(pixels, &std::free), keepPalette(palette, &std::free);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  // Index by index, the decoded colours are the screen's.
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Each decoded pixel's palette entry is compared with the framebuffer colour of that pixel,
      // allowing a difference of up to 3 per channel.
      const unsigned char* rgb = palette + 3 * pixels[y * w + x];
      std::array<uint8_t, 3> want = RgbOf(fb.Palette(fb.Pixel(x, y)));
      if (std::abs(rgb[0] - want[0]) > 3 || std::abs(rgb[1] - want[1]) > 3 || std::abs(rgb[2] - want[2]) > 3) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  // Reads the decoded image back as an 80x30 grid of text cells, a pixel counting as ink when its
  // red is above 200; index 1 and 29 are text row 2, column 30.
  std::vector<std::string> grid = testing::ReadTextCells(
      [&](int x, int y) { return palette[3 * pixels[y * w + x]] > 200; }, w, h, 80, 30);
  EXPECT_EQ(grid[1].substr(29, 9), "NET WORTH");
  // Scaled, the image has the size asked for.
  std::string small = SixelPicture(fb, 512, 384);
  // The raster attributes "1;1;width;height at the start of the sixel data carry the scaled size.
  EXPECT_NE(small.find("\"1;1;512;384"), std::string::npos);
}

TEST(TerminalGraphics, KittyCommandCarriesThePngInChunks) {
  Framebuffer fb = Picture();
  // A linear congruential generator colours every other pixel in both directions with its top four
  // bits (0..15), so the PNG is too large for one chunk.
  uint32_t noise = 1;  // enough detail for a PNG of several chunks
  for (int y = 0; y < 480; y += 2)
    for (int x = 0; x < 640; x += 2) {
      noise = noise * 1103515245u + 12345u;
      fb.FillBox(x, y, x, y, static_cast<int>(noise >> 28));
    }
  std::string kitty = KittyPicture(fb, 64, 24);
  // The first command transmits and shows (a=T) a PNG (f=100) with replies suppressed (q=2),
  // without moving the cursor (C=1), over 64 columns and 24 rows.
  ASSERT_EQ(kitty.rfind("\x1b_Ga=T,f=100,q=2,C=1,c=64,r=24,m=", 0), 0u);
  std::string data;
  size_t chunks = 0;
  // Each chunk is ESC _ G, its keys, a semicolon, at most 4096 base64 bytes and ESC backslash; the
  // payloads joined in order are the whole PNG.
  for (size_t at = 0; (at = kitty.find("\x1b_G", at)) != std::string::npos; ++chunks) {
    size_t semi = kitty.find(';', at), end = kitty.find("\x1b\\", at);
    ASSERT_LE(end - semi - 1, 4096u);
    data += kitty.substr(semi + 1, end - semi - 1);
    at = end;
  }
  EXPECT_EQ(Decode64(data), EncodePng(fb));
  EXPECT_GT(chunks, 1u);
  // The first m=0; must sit straight after the last ESC _ G, so only the final chunk marks itself
  // as the last and carries no other keys.
  EXPECT_EQ(kitty.find("m=0;"), kitty.rfind("\x1b_G") + 3);  // only the last chunk says it is the last
}

// A terminal on a pseudo-terminal that answers the graphics query (or not).
class TerminalAnswering : public ::testing::Test {
 protected:
  // Clears LINES, COLUMNS and TMUX so size and multiplexing come from the pseudo-terminal and the
  // given type, and skips the test where no pseudo-terminal can be opened.
  void SetUp() override {
    unsetenv("LINES");
    unsetenv("COLUMNS");
    unsetenv("TMUX");
    try {
      pty_ = std::make_unique<testing::PtyCapture>();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
  }
  // Starts the console; `answer` is typed once the query has been sent.
  void Start(const std::string& answer, const std::string& type = "xterm-256color",
             GraphicsSetting setting = GraphicsSetting::Auto) {
    query_.clear();
    std::thread terminal;
    if (!answer.empty())
      terminal = std::thread([this, answer] {
        std::string seen;
        for (int i = 0; i < 50 && seen.find("\x1b[c") == std::string::npos; ++i) seen += pty_->Take();
        query_ = seen;
        pty_->Type(answer);
      });
    TerminalOptions o;
    o.in = pty_->In();
    o.out = pty_->Out();
    o.type = type;
    o.guardSignals = false;
    o.graphics = setting;
    // Without an answer the query wait is only 300 ms, so those cases end quickly; with one, 5
    // seconds leaves room for the thread.
    o.graphicsQueryMs = answer.empty() ? 300 : 5000;
    console_ = std::make_unique<TerminalConsole>(o);
    // Joined before taking the rest, so start_ holds all start-up output, including what the
    // thread had already taken.
    if (terminal.joinable()) terminal.join();
    start_ = query_ + pty_->Take();
  }
  void TearDown() override {
    // The console is destroyed before the pseudo-terminal it writes to.
    console_.reset();
    pty_.reset();
  }
  std::unique_ptr<testing::PtyCapture> pty_;
  std::unique_ptr<TerminalConsole> console_;
  std::string query_, start_;
};

TEST_F(TerminalAnswering, SixelForATerminalThatSaysItHasSixel) {
  // Cells 16 high and 8 wide, and a 4 among the attributes after the class, so sixel is chosen.
  Start("\x1b[6;16;8t\x1b[?62;4;22c");
  EXPECT_EQ(console_->Graphics(), GraphicsProtocol::Sixel);
  console_->Flush();
  pty_->Take();
  Framebuffer fb = Picture();
  ASSERT_TRUE(console_->ShowPicture(fb));
  std::string out = pty_->Take();
  // 8 x 16 cells, 80 x 24 of them: 512 x 384 pixels, centred from column 9.
  size_t dcs = out.find("\x1bP");
  ASSERT_NE(dcs, std::string::npos) << out.size();
  EXPECT_NE(out.find("\"1;1;512;384", dcs), std::string::npos);
  // 80 columns of 8 pixels are 640; a picture 512 wide leaves 128, 64 pixels or 8 columns a side,
  // so it is placed at row 1, column 9.
  EXPECT_NE(out.find("\x1b[1;9H\x1bP"), std::string::npos);
  EXPECT_NE(out.find("\x1b\\", dcs), std::string::npos);
}

TEST_F(TerminalAnswering, HalfBlocksForTerminalsWithoutPictures) {
  const struct {
    const char* what;
    const char* answer;
    const char* type;
  } cases[] = {{"no 4 in its attributes", "\x1b[?62;22c", "xterm-256color"},
               {"no answer", "", "xterm-256color"},
               {"tmux, not asked", "", "tmux-256color"}};
  for (const auto& c : cases) {
    // SetUp and TearDown are called by hand around each case, so every case gets a fresh
    // pseudo-terminal and console.
    SetUp();
    Start(c.answer, c.type);
    EXPECT_EQ(console_->Graphics(), GraphicsProtocol::Blocks) << c.what;
    Framebuffer fb = Picture();
    EXPECT_FALSE(console_->ShowPicture(fb)) << c.what;
    EXPECT_EQ(pty_->Take().find("\x1bP"), std::string::npos) << c.what;
    if (std::string(c.type).rfind("tmux", 0) == 0) {
      // For a tmux terminal type not even the kitty probe is sent during start-up.
      EXPECT_EQ(start_.find("\x1b_G"), std::string::npos) << c.what;
    }
    TearDown();
  }
}

TEST_F(TerminalAnswering, KittyPictureStaysUntilTheCellsUnderItChange) {
  Start("", "xterm-256color", GraphicsSetting::Kitty);
  // With kitty forced, the console sends no query, and with no answer the short 300 ms wait
  // applies.
  EXPECT_EQ(start_.find("\x1b[c"), std::string::npos);  // forced: not asked
  console_->Flush();
  pty_->Take();
  Framebuffer fb = Picture();
  ASSERT_TRUE(console_->ShowPicture(fb));
  EXPECT_NE(pty_->Take().find("\x1b_Ga=T,f=100"), std::string::npos);
  console_->Flush();  // nothing changed
  console_->Screen().Write(25, 1, "Saved.", 15, 1);
  console_->Flush();  // under the picture: drawn, the picture stays
  std::string below = pty_->Take();
  EXPECT_NE(below.find("Saved."), std::string::npos);
  // Row 25 lies below the 24 rows of the picture, so no delete command (a=d) is sent.
  EXPECT_EQ(below.find("\x1b_Ga=d"), std::string::npos);
  console_->Screen().Write(3, 1, "Menu", 15, 1);
  console_->Flush();
  std::string over = pty_->Take();
  // Writing on row 3, within the rows the picture covers, deletes it (a=d) and draws the text.
  EXPECT_NE(over.find("\x1b_Ga=d"), std::string::npos);
  EXPECT_NE(over.find("Menu"), std::string::npos);
}

}  // namespace fin
