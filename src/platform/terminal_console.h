#pragma once
// The console on a real terminal through ncursesw. The program draws into its
// own cell buffer (80 columns, as many rows as the terminal has, at least 25;
// a wider terminal shows the 80 columns centred); Flush compares it with a copy of what the terminal
// shows and sends only the cells that changed, then the cursor. Code page 437
// characters are shown through the one Unicode table, the sixteen PC colours
// on the terminal's ANSI colours.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/key_decoder.h"
#include "platform/screen_diff.h"
#include "platform/terminal_graphics.h"

struct _win_st;
struct screen;

namespace fin {

struct TerminalOptions {
  FILE* in = stdin;
  FILE* out = stdout;
  // The terminal type; empty: $TERM.
  std::string type;
  // Install the signal handlers that give the terminal back (off for a
  // terminal that is not the program's own, as in tests on a pseudo-terminal).
  bool guardSignals = true;
  // How graphs are shown: Auto asks the terminal at start (not a multiplexer
  // such as tmux) and waits at most graphicsQueryMs for its answer.
  GraphicsSetting graphics = GraphicsSetting::Blocks;
  int graphicsQueryMs = 400;
};

class TerminalConsole : public Console {
 public:
  // Throws std::runtime_error when the terminal cannot be used.
  explicit TerminalConsole(const TerminalOptions& options = {});
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Flush() override;
  void FlushRows(int first, int last) override;
  // Sixel or kitty pictures on terminals that speak them, over a blank
  // screen; cells below the picture may still change under it.
  bool ShowPicture(const Framebuffer& fb) override;
  GraphicsProtocol Graphics() const { return graphics_.protocol; }
  void Suspend() override;
  void Resume() override;

  // Rings the terminal's bell.
  void Bell();
  // A visible bell that makes no sound: the screen is shown in reversed
  // colours for a moment.
  void Flash();
  // The terminal changed size: check it and redraw everything.
  void HandleResize();
  // The next flush sends every cell (the terminal's contents are unknown).
  void Invalidate();
  // Below 80x25 the screen cannot be shown; a message asks for a larger terminal.
  bool TooSmall() const { return tooSmall_; }
  // The terminal column where the screen's column 1 is shown: a wider
  // terminal shows the 80 columns centred.
  int ColumnOffset() const { return columnOffset_; }
  // The screen row a terminal row shows: itself, but the status line on the
  // terminal's last row while the screen is taller than the terminal.
  int ScreenRowOf(int terminalRow) const;
  bool Suspended() const { return suspended_; }
  bool MouseAvailable() const { return mouse_; }

  // For the input side: the curses screen and window, and the key codes of
  // keys that have no fixed curses constant.
  ::screen* CursesScreen() const { return curses_; }
  ::_win_st* Window() const { return window_; }
  const ExtraKeyCodes& ExtraKeys() const { return extraKeys_; }
  // Makes this terminal the one curses works on.
  void Select() const;

 private:
  void SetUp();
  void DrawRuns(const std::vector<CellRun>& runs);
  // The terminal row that shows a screen row, 0 for none.
  int TerminalRowOf(int screenRow) const;
  void ShowTooSmallMessage(int rows, int cols);
  void ShowCursor();
  void WriteRaw(const std::string& bytes);
  void AttributesOf(const Cell& c, unsigned& attr, short& pair);
  std::string RestoreSequence() const;

  FILE* in_;
  FILE* out_;
  bool guard_;
  ::screen* curses_ = nullptr;
  ::_win_st* window_ = nullptr;
  ExtraKeyCodes extraKeys_;
  bool colors_ = false;
  bool colors16_ = false;
  bool mouse_ = false;
  std::string mouseOff_;
  std::string shapeInsert_, shapeOvertype_, shapeReset_;
  std::array<short, 256> pairs_{};  // colour pair of each (fg, bg), 0 = not yet made
  short nextPair_ = 1;

  ScreenBuffer shown_;  // what the terminal shows
  bool shownValid_ = false;
  bool tooSmall_ = false;
  int terminalRows_ = kScreenRows;
  int terminalCols_ = kScreenCols;
  int columnOffset_ = 0;
  bool suspended_ = false;
  int shownVisible_ = -1;  // cursor visibility on the terminal, -1 unknown
  int shownShape_ = -1;

  // The picture shown over the cells, and the cells it was shown over.
  void RemovePicture();
  bool FlushUnderPicture();
  TerminalGraphics graphics_;
  bool pictureShown_ = false;
  int pictureRows_ = 0;
  ScreenBuffer pictureOver_;
};

}  // namespace fin
