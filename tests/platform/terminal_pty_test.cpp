// The terminal backend on a pseudo-terminal: what it sends for a flush, how
// keys typed on the terminal arrive, resizing, and the terminal given back
// when the program is killed.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/keys.h"
#include "platform/terminal_console.h"
#include "platform/terminal_input.h"
#include "support/pty_capture.h"

namespace fin {
namespace {

// Fixture with a console and its key input on one pseudo-terminal, signal guards off so the test
// process keeps its own handlers; teardown resets input, then console, then the terminal.
class TerminalOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("LINES");  // the size must come from the terminal itself
    unsetenv("COLUMNS");
    try {
      pty_ = std::make_unique<testing::PtyCapture>();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    TerminalOptions o;
    o.in = pty_->In();
    o.out = pty_->Out();
    o.type = "xterm-256color";
    o.guardSignals = false;
    console_ = std::make_unique<TerminalConsole>(o);
    // The input reads through the console, so it is made after it and reset before it.
    input_ = std::make_unique<TerminalInput>(*console_);
  }
  void TearDown() override {
    input_.reset();
    console_.reset();
    pty_.reset();
  }
  // Fills the screen with text in many colours, so that every cell differs from a blank screen.
  void DrawBusyScreen() {
    // Row 1 holds code page 437 byte 0xCD and the other rows letters, with foreground (r + c) % 16
    // and background r % 8 varying from cell to cell.
    ScreenBuffer& s = console_->Screen();
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c)
        s.Set(r, c, Cell{static_cast<uint8_t>(r == 1 ? 0xCD : 'A' + (r + c) % 26), static_cast<uint8_t>((r + c) % 16),
                         static_cast<uint8_t>(r % 8)});
  }
  // Types the bytes on the terminal and returns one key read with a wait of up to timeoutMs.
  std::string Key(const std::string& typed, int timeoutMs = 500) {
    pty_->Type(typed);
    return input_->ReadKey(timeoutMs);
  }

  std::unique_ptr<testing::PtyCapture> pty_;
  std::unique_ptr<TerminalConsole> console_;
  std::unique_ptr<TerminalInput> input_;
};

TEST_F(TerminalOnPty, FlushSendsOnlyTheChangedCells) {
  DrawBusyScreen();
  console_->Flush();
  std::string full = pty_->Take();
  EXPECT_NE(full.find("\xE2\x95\x90"), std::string::npos) << "code page 437 205 drawn as U+2550";

  console_->Flush();
  EXPECT_EQ(pty_->Take().size(), 0u) << "nothing changed, nothing sent";

  console_->Screen().Set(12, 40, Cell{'#', 14, 1});
  console_->Flush();
  std::string one = pty_->Take();
  EXPECT_NE(one.find('#'), std::string::npos);
  // One changed cell goes out in under 64 bytes, and the full screen takes more than 40 times
  // that.
  EXPECT_LT(one.size(), 64u);
  EXPECT_GT(full.size(), 40 * one.size());

  // A known terminal state lost (after a shell, a resize): everything again.
  console_->Invalidate();
  console_->HandleResize();
  console_->Flush();
  // More than half the full size shows the whole screen was sent again, not only differences.
  EXPECT_GT(pty_->Take().size(), full.size() / 2);
}

TEST_F(TerminalOnPty, BellRingsAndFlashShowsTheScreenReversedWithoutASound) {
  DrawBusyScreen();
  console_->Flush();
  pty_->Take();
  console_->Bell();
  EXPECT_NE(pty_->Take().find('\a'), std::string::npos);

  const ScreenBuffer before = console_->Screen();
  console_->Flash();
  std::string flash = pty_->Take();
  EXPECT_EQ(flash.find('\a'), std::string::npos) << "the visible bell makes no sound";
  EXPECT_GT(flash.size(), 2000u) << "every cell is sent reversed and then as it was";
  // The buffer itself is unchanged by the flash, and the next flush sends nothing, so the
  // console's record of the terminal still matches it.
  EXPECT_TRUE(console_->Screen().Cells() == before.Cells());
  console_->Flush();
  EXPECT_EQ(pty_->Take().size(), 0u) << "the terminal shows the screen as it was";
}

TEST_F(TerminalOnPty, FlushRowsSendsOnlyTheChangesOfThoseRows) {
  DrawBusyScreen();
  console_->Flush();
  pty_->Take();
  console_->Screen().Write(5, 10, "LIST", 14, 1);
  console_->Screen().Write(25, 2, "STATUS", 14, 1);
  // Only rows 24 and 25 are compared and sent; the change on row 5 waits for the next flush, which
  // does not send row 25 again.
  console_->FlushRows(24, 25);
  std::string rows = pty_->Take();
  EXPECT_NE(rows.find("STATUS"), std::string::npos);
  EXPECT_EQ(rows.find("LIST"), std::string::npos);
  console_->Flush();
  std::string rest = pty_->Take();
  EXPECT_NE(rest.find("LIST"), std::string::npos);
  EXPECT_EQ(rest.find("STATUS"), std::string::npos) << "already shown";
}

TEST_F(TerminalOnPty, CursorShapeAndVisibilityAreSentOnlyWhenTheyChange) {
  console_->Flush();
  pty_->Take();
  console_->SetCursor(5, 10, true, CursorShape::Insert);
  console_->Flush();
  std::string shown = pty_->Take();
  // In the cursor style sequence 1 is a blinking block, used for insert, and 3 a blinking
  // underline, used for overtype; 5;10H puts the cursor on row 5, column 10.
  EXPECT_NE(shown.find("\x1b[1 q"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[5;10H"), std::string::npos);
  console_->Flush();
  // An unchanged shape sends no new style sequence.
  EXPECT_EQ(pty_->Take().find(" q"), std::string::npos);
  console_->SetCursor(5, 11, true, CursorShape::Overtype);
  console_->Flush();
  EXPECT_NE(pty_->Take().find("\x1b[3 q"), std::string::npos);
}

TEST_F(TerminalOnPty, KeysTypedOnTheTerminal) {
  using namespace keys;
  struct Typed {
    std::string bytes;
    std::string key;
  };
  // DEL and BS are both Backspace, the SS3 and CSI forms of F1 and the arrows both count, ;5 adds
  // Ctrl, ESC before a letter is Alt with the letter in upper case, and UTF-8 é becomes code page
  // 437 byte 0x82.
  const Typed typed[] = {
      {"a", "a"},           {"\r", kEnter},          {"\x7f", kBackspace},   {"\x08", kBackspace},
      {"\x03", kCtrlC},     {"\x10", kCtrlP},        {"\t", kTab},           {"\x1bOP", F(1)},
      {"\x1b[21~", F(10)},  {"\x1b[A", kUp},         {"\x1bOB", kDown},      {"\x1b[H", kHome},
      {"\x1b[4~", kEnd},    {"\x1b[5~", kPgUp},      {"\x1b[6~", kPgDn},     {"\x1b[5;5~", kCtrlPgUp},
      {"\x1b[6;5~", kCtrlPgDn}, {"\x1b[2~", kIns},   {"\x1b[3~", kDel},      {"\x1b" "f", Alt('F')},
      {"\x1b" "h", Alt('H')},   {"\xc3\xa9", "\x82"},
  };
  for (const Typed& t : typed) EXPECT_EQ(Key(t.bytes), t.key) << keys::Name(t.key);
}

TEST_F(TerminalOnPty, EscAloneIsAnsweredAtOnceAndUnknownSequencesAreNotTyped) {
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Key("\x1b"), keys::kEsc);
  // A lone ESC comes back within 300 ms rather than waiting for more bytes.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  // Unrecognised sequences are dropped whole, so only the x after them arrives, and the next read
  // finds nothing left over.
  EXPECT_EQ(Key("\x1b[1;9X\x1b[99~x"), "x");
  EXPECT_EQ(Key("", 50), "");
}

TEST_F(TerminalOnPty, ASequenceArrivingInTwoReadsIsOneKey) {
  struct Split {
    std::string first, rest, key;
  };
  // Each sequence is cut in two with a 5 ms pause between the parts; the reader keeps the first
  // part and joins it with the rest into one key.
  const Split splits[] = {{"\x1b[5", "~", keys::kPgUp}, {"\x1b", "OP", keys::F(1)}, {"\x1b[6;", "5~", keys::kCtrlPgDn}};
  for (const Split& s : splits) {
    pty_->Type(s.first);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    pty_->Type(s.rest);
    EXPECT_EQ(input_->ReadKey(500), s.key) << keys::Name(s.key);
  }
  EXPECT_EQ(Key("", 50), "");
}

TEST_F(TerminalOnPty, MouseClicksSetTheButtonState) {
  // The mouse takes its press and release reports through the same input the keys come from.
  TerminalMouse mouse(*input_);
  ASSERT_TRUE(mouse.Present());
  // A press: the key read returns early and empty, the state holds the button.
  EXPECT_EQ(Key("\x1b[<0;12;5M"), "");
  MouseState s = mouse.State();
  EXPECT_EQ(s.buttons, 1);
  EXPECT_EQ(s.row, 5);
  EXPECT_EQ(s.col, 12);
  EXPECT_EQ(mouse.State().buttons, 1) << "still held";
  pty_->Type("\x1b[<0;12;5m");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(mouse.State().buttons, 0) << "the mouse reads the release itself";
  // A quick right click, press and release together, is still seen once; a key typed meanwhile is kept.
  pty_->Type("\x1b[<2;3;4M\x1b[<2;3;4mz");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  s = mouse.State();
  EXPECT_EQ(s.buttons, 2);
  EXPECT_EQ(s.row, 4);
  // The quick click shows once as held and is gone on the next call.
  EXPECT_EQ(mouse.State().buttons, 0);
  EXPECT_EQ(input_->ReadKey(100), "z");
}

// A larger terminal: its rows are offered to the screen, the 80 columns are
// centred (clicks are counted from the screen's first column), and the wheel
// comes as keys.
TEST_F(TerminalOnPty, ALargerTerminalCentresTheColumnsAndOffersItsRows) {
  TerminalMouse mouse(*input_);
  ASSERT_TRUE(mouse.Present());
  EXPECT_EQ(console_->WindowRows(), 25);
  pty_->Resize(43, 132);
  // SIGWINCH is raised in this process by hand, after the pseudo-terminal is resized.
  raise(SIGWINCH);
  EXPECT_EQ(input_->ReadKey(200), "") << "a resize ends the wait at once";
  EXPECT_EQ(console_->WindowRows(), 43);
  // 132 columns less 80 leave 52, 26 on each side, so terminal column 27 is screen column 1.
  EXPECT_EQ(console_->ColumnOffset(), 26);
  console_->Screen().Resize(43);
  console_->Screen().Write(43, 1, "bottom", 15, 1);
  console_->Flush();
  EXPECT_NE(pty_->Take().find("bottom"), std::string::npos);
  EXPECT_EQ(Key("\x1b[<0;27;43M"), "");
  MouseState s = mouse.State();
  EXPECT_EQ(s.col, 1);
  EXPECT_EQ(s.row, 43);
  pty_->Type("\x1b[<0;27;43m");
  // SGR buttons 64 and 65 are the wheel turned up and down, returned as keys, not as mouse state.
  EXPECT_EQ(Key("\x1b[<64;60;10M"), keys::kWheelUp);
  EXPECT_EQ(Key("\x1b[<65;60;10M"), keys::kWheelDown);

  // Shorter again while the screen keeps its 43 rows (a pop-up is open): the
  // top rows are shown, and the status line on the terminal's last row.
  pty_->Resize(30, 132);
  raise(SIGWINCH);
  EXPECT_EQ(input_->ReadKey(200), "");
  EXPECT_EQ(console_->WindowRows(), 30);
  // Screen row 29 fits on the 30-row terminal, while row 35 lies beyond it and is not drawn.
  console_->Screen().Write(29, 1, "top-row", 15, 1);
  console_->Screen().Write(35, 1, "cut-off", 15, 1);
  console_->Flush();
  std::string shown = pty_->Take();
  EXPECT_NE(shown.find("top-row"), std::string::npos);
  EXPECT_NE(shown.find("bottom"), std::string::npos);
  EXPECT_EQ(shown.find("cut-off"), std::string::npos);
  EXPECT_EQ(Key("\x1b[<0;40;30M"), "");
  // A click on the terminal's last row, 30, maps to screen row 43, where the status line is.
  EXPECT_EQ(mouse.State().row, 43);
}

TEST_F(TerminalOnPty, TooSmallTerminalAsksToEnlargeAndRedrawsWhenLargeEnough) {
  DrawBusyScreen();
  console_->Flush();
  pty_->Take();
  pty_->Resize(20, 60);
  raise(SIGWINCH);  // the kernel signals only the terminal's own session
  EXPECT_EQ(input_->ReadKey(200), "");
  // 20 rows by 60 columns is smaller than the 80x25 screen, so the console asks for the terminal
  // to be enlarged.
  EXPECT_TRUE(console_->TooSmall());
  std::string message = pty_->Take();
  EXPECT_NE(message.find("enlarge"), std::string::npos);
  EXPECT_EQ(Key("q", 100), "") << "nothing is typed blind";
  pty_->Resize(30, 100);
  raise(SIGWINCH);
  EXPECT_EQ(input_->ReadKey(200), "");
  EXPECT_FALSE(console_->TooSmall());
  // Once 30 by 100 is large enough, the whole screen is drawn again and keys are typed normally.
  EXPECT_GT(pty_->Take().size(), 2000u) << "the whole screen drawn again";
  EXPECT_EQ(Key("w"), "w");
}

TEST_F(TerminalOnPty, SuspendGivesTheTerminalToAShellAndResumeRedrawsAll) {
  DrawBusyScreen();
  console_->Flush();
  pty_->Take();
  // Suspend hands the terminal back with canonical mode and the normal screen, and flushes draw
  // nothing until Resume.
  console_->Suspend();
  termios shell;
  tcgetattr(pty_->Slave(), &shell);
  EXPECT_NE(shell.c_lflag & ICANON, 0u) << "the shell gets its line editing back";
  EXPECT_NE(pty_->Take().find("\x1b[?1049l"), std::string::npos) << "normal screen for the shell";
  console_->Flush();  // nothing is drawn over the shell
  EXPECT_EQ(pty_->Take().size(), 0u);
  console_->Resume();
  termios ours;
  tcgetattr(pty_->Slave(), &ours);
  // Resume makes the terminal raw again, with no line editing, echo or signal keys.
  EXPECT_EQ(ours.c_lflag & (ICANON | ECHO | ISIG), 0u);
  std::string back = pty_->Take();
  EXPECT_NE(back.find("\x1b[?1049h"), std::string::npos);
  EXPECT_GT(back.size(), 2000u) << "the whole screen drawn again";
}

// Runs `body` in a child process that owns the terminal with the signal
// handlers armed, kills it with `sig` and checks the terminal came back.
void ExpectRestoredAfter(int sig) {
  unsetenv("LINES");
  unsetenv("COLUMNS");
  std::unique_ptr<testing::PtyCapture> ptyOwner;
  try {
    ptyOwner = std::make_unique<testing::PtyCapture>();
  } catch (const std::exception& e) {
    GTEST_SKIP() << e.what();
  }
  testing::PtyCapture& pty = *ptyOwner;
  termios before;
  ASSERT_EQ(tcgetattr(pty.Slave(), &before), 0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // In the child: no core file for the crash signals, guardSignals left as it is by default, and
  // one byte sent on the pipe once the console has drawn and set an insert cursor; after that it
  // only waits for a signal.
  if (pid == 0) {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    TerminalOptions o;
    o.in = pty.In();
    o.out = pty.Out();
    o.type = "xterm-256color";
    TerminalConsole console(o);
    console.SetCursor(3, 3, true, CursorShape::Insert);
    console.Flush();
    if (write(ready[1], "r", 1) != 1) _exit(3);
    for (;;) pause();
  }
  // The parent closes its write end, so the read returns 0 if the child ends without writing.
  close(ready[1]);
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  termios during;
  tcgetattr(pty.Slave(), &during);
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw while running";
  // Start-up output is dropped, so the tail holds only what was written after the signal.
  pty.Take();
  kill(pid, sig);
  int status = 0;
  waitpid(pid, &status, 0);
  // The terminal is restored and the signal still kills the child, as the wait status shows.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "the signal still ends the program";
  termios after;
  tcgetattr(pty.Slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  std::string tail = pty.Take();
  // Also checked: SGR (1006) and click (1000) mouse reports off, and cursor style 2, a steady
  // block.
  EXPECT_NE(tail.find("\x1b[?1049l"), std::string::npos) << "left the alternate screen";
  EXPECT_NE(tail.find("\x1b[?1006;1000l"), std::string::npos) << "mouse reports off";
  EXPECT_NE(tail.find("\x1b[2 q"), std::string::npos) << "cursor shape reset";
}

TEST(TerminalGuard, TerminalIsGivenBackOnTermHangupAndCrashSignals) {
  // Termination, hangup, interrupt and two crash signals, each in its own child on a fresh
  // pseudo-terminal.
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(sig);
    ExpectRestoredAfter(sig);
  }
}

}  // namespace
}  // namespace fin
