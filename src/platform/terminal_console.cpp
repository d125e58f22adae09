#include "platform/terminal_console.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/screen_diff.h"
#include "platform/terminal_guard.h"

namespace fin {
namespace {

// PC colour numbers (black, blue, green, cyan, red, magenta, brown, grey) on ANSI colours.
constexpr short kAnsi[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Sequences of the terminal's description, without padding marks ("$<5>").
std::string Capability(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close) {
        p = close;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

bool Utf8Locale() {
  const char* cs = nl_langinfo(CODESET);
  return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (Utf8Locale()) return;
  // The screen's characters need UTF-8; today's terminals speak it even when
  // no locale says so (a bare container, a cron-like environment).
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, name) && Utf8Locale()) return;
}

bool XtermLike(const std::string& type) {
  for (const char* prefix : {"xterm", "tmux", "screen", "rxvt", "vte", "gnome", "konsole", "alacritty", "kitty", "foot"})
    if (type.rfind(prefix, 0) == 0) return true;
  return false;
}

void WriteFd(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

}  // namespace

TerminalConsole::TerminalConsole(const TerminalOptions& options)
    : in_(options.in), out_(options.out), guard_(options.guardSignals) {
  int inFd = fileno(in_);
  if (!isatty(inFd) || !isatty(fileno(out_))) throw std::runtime_error("FINORAMA needs a terminal to run in.");
  UseUtf8Locale();
  termios saved;
  if (tcgetattr(inFd, &saved) != 0) throw std::runtime_error("Cannot read the terminal's settings.");
  std::string type = options.type;
  if (type.empty()) {
    const char* env = std::getenv("TERM");
    type = env ? env : "";
  }
  if (type.empty()) throw std::runtime_error("The terminal type is not set (TERM).");
  if (guard_) terminal_guard::Arm(fileno(out_), inFd, saved);
  // Asked before curses takes the terminal, so that the answer is not read as keys.
  switch (options.graphics) {
    case GraphicsSetting::Auto:
      if (!MultiplexedTerminal(type, std::getenv("TMUX")))
        graphics_ = AskTerminalGraphics(inFd, fileno(out_), options.graphicsQueryMs);
      break;
    case GraphicsSetting::Sixel: graphics_.protocol = GraphicsProtocol::Sixel; break;
    case GraphicsSetting::Kitty: graphics_.protocol = GraphicsProtocol::Kitty; break;
    case GraphicsSetting::Blocks: break;
  }
  curses_ = newterm(type.c_str(), out_, in_);
  if (curses_ == nullptr) {
    if (guard_) terminal_guard::Disarm();
    throw std::runtime_error("Cannot use the terminal type \"" + type + "\".");
  }
  window_ = stdscr;
  SetUp();
  // The cursor shape sequences exist only on terminals of the xterm family.
  std::string ss = Capability("Ss");
  if (!ss.empty()) {
    shapeOvertype_ = tiparm(ss.c_str(), 3);  // blinking underline, like the PC's overtype cursor
    shapeInsert_ = tiparm(ss.c_str(), 1);    // blinking block for insert
    shapeReset_ = Capability("Se");
    if (shapeReset_.empty()) shapeReset_ = "\x1b[0 q";
  } else if (XtermLike(type)) {
    shapeOvertype_ = "\x1b[3 q";
    shapeInsert_ = "\x1b[1 q";
    shapeReset_ = "\x1b[0 q";
  }
  if (guard_) terminal_guard::SetRestoreSequence(RestoreSequence());
  // Terminals open at 80x24 by default: ask an xterm-family terminal once to
  // grow to the 25 rows the screen needs (terminals that do not take window
  // requests ignore it; the enlarge message covers them).
  if (XtermLike(type) && (getmaxy(window_) < kScreenRows || getmaxx(window_) < kScreenCols)) {
    std::fprintf(out_, "\x1b[8;%d;%dt", std::max(getmaxy(window_), kScreenRows), std::max(getmaxx(window_), kScreenCols));
    std::fflush(out_);
  }
  HandleResize();
}

void TerminalConsole::SetUp() {
  raw();  // Ctrl+C, Ctrl+Z, Ctrl+S are keys, not signals or flow control
  noecho();
  nonl();
  keypad(window_, TRUE);
  meta(window_, TRUE);
  intrflush(window_, FALSE);
  leaveok(window_, FALSE);
  scrollok(window_, FALSE);
  set_escdelay(25);  // Esc is answered at once

  if (has_colors()) {
    start_color();
    colors_ = true;
    colors16_ = COLORS >= 16;
  }

  // Ctrl+PgUp and Ctrl+PgDn have no fixed curses constant; find the codes
  // curses gives their sequences in this terminal's description.
  struct Extra {
    const char* cap;
    const std::string* key;
  };
  for (const Extra& e : {Extra{"kPRV5", &keys::kCtrlPgUp}, Extra{"kNXT5", &keys::kCtrlPgDn}}) {
    std::string seq = Capability(e.cap);
    if (seq.empty()) continue;
    int code = key_defined(seq.c_str());
    if (code > 0) extraKeys_[code] = *e.key;
  }

  mmask_t wanted = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED | BUTTON4_PRESSED;
#ifdef BUTTON5_PRESSED
  wanted |= BUTTON5_PRESSED;  // the wheel turned down (curses with the newer mouse interface)
#endif
  mouseinterval(0);  // presses and releases as they come, no synthesized clicks
  mouse_ = mousemask(wanted, nullptr) != 0 && has_mouse();
  if (mouse_) {
    std::string xm = Capability("XM");
    mouseOff_ = xm.empty() ? std::string("\x1b[?1000l") : std::string(tiparm(xm.c_str(), 0));
  }
}

std::string TerminalConsole::RestoreSequence() const {
  std::string seq = mouseOff_;
  seq += Capability("rmkx");
  seq += Capability("sgr0");
  seq += Capability("cnorm");
  seq += shapeReset_;
  seq += Capability("rmcup");
  return seq;
}

TerminalConsole::~TerminalConsole() {
  if (curses_ == nullptr) return;
  Select();
  if (!suspended_) {
    if (!shapeReset_.empty()) WriteRaw(shapeReset_);
    endwin();
  }
  delscreen(curses_);
  if (guard_) terminal_guard::Disarm();
}

void TerminalConsole::Select() const { set_term(curses_); }

void TerminalConsole::WriteRaw(const std::string& bytes) {
  std::fflush(out_);
  WriteFd(fileno(out_), bytes);
}

void TerminalConsole::Invalidate() {
  shownValid_ = false;
  shownVisible_ = -1;
  shownShape_ = -1;
}

void TerminalConsole::HandleResize() {
  Select();
  RemovePicture();
  int rows = getmaxy(window_);
  int cols = getmaxx(window_);
  tooSmall_ = rows < kScreenRows || cols < kScreenCols;
  if (!tooSmall_) {
    terminalRows_ = rows;
    terminalCols_ = cols;
    columnOffset_ = (cols - kScreenCols) / 2;
    SetWindowRows(rows);
  }
  werase(window_);
  clearok(curscr, TRUE);
  Invalidate();
  if (tooSmall_) ShowTooSmallMessage(rows, cols);
}

void TerminalConsole::ShowTooSmallMessage(int rows, int cols) {
  std::string text = "FINORAMA needs a terminal of at least 80 columns and 25 rows; this one has " +
                     std::to_string(cols) + " columns and " + std::to_string(rows) +
                     " rows. Please enlarge the window.";
  wattrset(window_, A_NORMAL);
  int row = 0;
  size_t pos = 0;
  while (pos < text.size() && row < rows && cols > 0) {
    // Break at a blank where the text does not fit the width.
    size_t take = std::min(text.size() - pos, static_cast<size_t>(cols));
    if (pos + take < text.size()) {
      size_t blank = text.rfind(' ', pos + take);
      if (blank != std::string::npos && blank > pos) take = blank - pos;
    }
    mvwaddnstr(window_, row++, 0, text.c_str() + pos, static_cast<int>(take));
    pos += take;
    while (pos < text.size() && text[pos] == ' ') ++pos;
  }
  curs_set(0);
  wnoutrefresh(window_);
  doupdate();
}

void TerminalConsole::AttributesOf(const Cell& c, unsigned& attr, short& pair) {
  int fg = c.fg & 15;
  int bg = c.bg & 15;
  attr = (c.fg & 16) ? A_BLINK : A_NORMAL;
  pair = 0;
  if (!colors_) {
    // Monochrome: coloured backgrounds show reversed, bright text bold.
    if ((bg & 7) != 0) attr |= A_REVERSE;
    if (fg & 8) attr |= A_BOLD;
    return;
  }
  short f = kAnsi[fg & 7];
  short b = kAnsi[bg & 7];
  if (colors16_) {
    if (fg & 8) f = static_cast<short>(f + 8);
    if (bg & 8) b = static_cast<short>(b + 8);
  } else if (fg & 8) {
    attr |= A_BOLD;  // bright text on an eight-colour terminal
  }
  size_t key = static_cast<size_t>(f * 16 + b);
  if (pairs_[key] == 0) {
    if (nextPair_ < COLOR_PAIRS && init_pair(nextPair_, f, b) == OK) {
      pairs_[key] = nextPair_++;
    } else {
      // No pair left (a terminal with few pairs): the nearest made one with the same background.
      for (size_t k = static_cast<size_t>(b); k < pairs_.size(); k += 16)
        if (pairs_[k] > 0) return void(pair = pairs_[k]);
      return;
    }
  }
  pair = pairs_[key];
}

int TerminalConsole::TerminalRowOf(int screenRow) const {
  if (screen_.Rows() <= terminalRows_) return screenRow;
  // A screen taller than the terminal (it shrank while a pop-up was open):
  // its top rows, and its last row, the status line, on the terminal's last.
  if (screenRow == screen_.Rows()) return terminalRows_;
  return screenRow < terminalRows_ ? screenRow : 0;
}

int TerminalConsole::ScreenRowOf(int terminalRow) const {
  if (screen_.Rows() > terminalRows_ && terminalRow == terminalRows_) return screen_.Rows();
  return terminalRow;
}

void TerminalConsole::DrawRuns(const std::vector<CellRun>& runs) {
  cchar_t line[kScreenCols];
  for (const CellRun& run : runs) {
    for (int i = 0; i < run.length; ++i) {
      Cell c = screen_.Get(run.row, run.col + i);
      wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(c.ch)), L'\0'};
      unsigned attr = 0;
      short pair = 0;
      AttributesOf(c, attr, pair);
      setcchar(&line[i], text, attr, pair, nullptr);
    }
    // Rows the terminal does not have (the screen is laid out again for it
    // once no pop-up is open) are left out, but for the status line.
    const int row = TerminalRowOf(run.row);
    if (row == 0) continue;
    // Writes without moving the cursor or wrapping, so the bottom right cell is safe.
    mvwadd_wchnstr(window_, row - 1, run.col - 1 + columnOffset_, line, run.length);
  }
}

void TerminalConsole::Flush() {
  if (suspended_) return;
  Select();
  if (tooSmall_) return;  // the message stays until the terminal is large enough
  if (pictureShown_) {
    if (FlushUnderPicture()) return;
    RemovePicture();
  }
  if (shownValid_ && shown_.Rows() != screen_.Rows()) {
    // The screen changed height: rows it no longer has are cleared too.
    werase(window_);
    shownValid_ = false;
  }
  DrawRuns(shownValid_ ? ChangedRuns(shown_, screen_) : AllRuns(screen_.Rows()));
  shown_ = screen_;
  shownValid_ = true;
  ShowCursor();
}

void TerminalConsole::FlushRows(int first, int last) {
  // While the terminal's contents are unknown only a whole flush can show anything.
  if (suspended_ || tooSmall_ || !shownValid_ || shown_.Rows() != screen_.Rows()) return;
  Select();
  std::vector<CellRun> runs;
  for (const CellRun& run : ChangedRuns(shown_, screen_))
    if (run.row >= first && run.row <= last) runs.push_back(run);
  if (runs.empty()) return;
  DrawRuns(runs);
  for (int r = std::max(first, 1); r <= std::min(last, screen_.Rows()); ++r)
    for (int c = 1; c <= kScreenCols; ++c) shown_.Set(r, c, screen_.Get(r, c));
  // The cursor stays where the last whole flush put it.
  wnoutrefresh(window_);
  doupdate();
}

bool TerminalConsole::ShowPicture(const Framebuffer& fb) {
  if (graphics_.protocol == GraphicsProtocol::Blocks || suspended_ || tooSmall_) return false;
  Select();
  // The size of a cell in pixels: the terminal's window size, else what it
  // answered at start, else a common one.
  int cellWidth = graphics_.cellWidth, cellHeight = graphics_.cellHeight;
  winsize ws{};
  if (ioctl(fileno(out_), TIOCGWINSZ, &ws) == 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0 && ws.ws_col > 0 &&
      ws.ws_row > 0) {
    cellWidth = ws.ws_xpixel / ws.ws_col;
    cellHeight = ws.ws_ypixel / ws.ws_row;
  }
  if (cellWidth < 1 || cellHeight < 1) {
    cellWidth = 8;
    cellHeight = 16;
  }
  // The picture takes the whole window but its last row, which stays free: a
  // sixel image that reached it would scroll the screen.
  const PictureFit fit = FitPicture(fb.Width(), fb.Height(), cellWidth, cellHeight, terminalCols_, terminalRows_ - 1);
  const std::string image = graphics_.protocol == GraphicsProtocol::Sixel ? SixelPicture(fb, fit.width, fit.height)
                                                                          : KittyPicture(fb, fit.columns, fit.rows);
  if (image.empty()) return false;
  RemovePicture();
  werase(window_);
  curs_set(0);
  shownVisible_ = 0;
  wnoutrefresh(window_);
  doupdate();
  const int column = 1 + (terminalCols_ - fit.columns) / 2;
  WriteRaw("\x1b" "7\x1b[1;" + std::to_string(column) + "H" + image + "\x1b" "8");
  pictureShown_ = true;
  pictureRows_ = fit.rows;
  pictureOver_ = screen_;
  shownValid_ = false;
  return true;
}

bool TerminalConsole::FlushUnderPicture() {
  std::vector<int> rows;
  for (const CellRun& run : ChangedRuns(pictureOver_, screen_)) {
    if (run.row <= pictureRows_) return false;
    if (rows.empty() || rows.back() != run.row) rows.push_back(run.row);
  }
  // Whole rows: the terminal shows them blank, not as pictureOver_ holds them.
  std::vector<CellRun> runs;
  for (int row : rows) runs.push_back(CellRun{row, 1, kScreenCols});
  if (!runs.empty()) {
    DrawRuns(runs);
    for (int row : rows)
      for (int c = 1; c <= kScreenCols; ++c) pictureOver_.Set(row, c, screen_.Get(row, c));
    wnoutrefresh(window_);
    doupdate();
  }
  return true;
}

void TerminalConsole::RemovePicture() {
  if (!pictureShown_) return;
  if (graphics_.protocol == GraphicsProtocol::Kitty) WriteRaw(KittyDeletePictures());
  // Every cell is sent again, over whatever the picture left.
  clearok(curscr, TRUE);
  Invalidate();
  pictureShown_ = false;
}

void TerminalConsole::ShowCursor() {
  int row = TerminalRowOf(std::clamp(cursor_.row, 1, screen_.Rows()));
  if (row == 0) row = terminalRows_ - 1;
  int col = std::clamp(cursor_.col, 1, kScreenCols);
  wmove(window_, row - 1, col - 1 + columnOffset_);
  int visible = cursor_.visible ? 1 : 0;
  if (visible != shownVisible_) {
    curs_set(visible);
    shownVisible_ = visible;
  }
  wnoutrefresh(window_);
  doupdate();
  int shape = cursor_.shape == CursorShape::Insert ? 1 : 0;
  if (visible && shape != shownShape_ && !shapeInsert_.empty()) {
    WriteRaw(shape ? shapeInsert_ : shapeOvertype_);
    shownShape_ = shape;
  }
}

void TerminalConsole::Bell() {
  if (suspended_) return;
  Select();
  beep();
}

void TerminalConsole::Flash() {
  if (suspended_ || tooSmall_) return;
  // The terminal's own flash capability is not used: where a terminal has
  // none, curses rings the bell instead.
  const ScreenBuffer kept = screen_;
  for (int r = 1; r <= kept.Rows(); ++r)
    for (int c = 1; c <= kScreenCols; ++c) {
      Cell cell = kept.Get(r, c);
      screen_.Set(r, c, Cell{cell.ch, static_cast<uint8_t>(cell.bg), static_cast<uint8_t>(cell.fg & 15)});
    }
  Flush();
  napms(100);
  screen_ = kept;
  Flush();
}

void TerminalConsole::Suspend() {
  if (suspended_) return;
  Select();
  if (!shapeReset_.empty()) WriteRaw(shapeReset_);
  endwin();
  suspended_ = true;
  if (guard_) terminal_guard::Pause();
}

void TerminalConsole::Resume() {
  if (!suspended_) return;
  if (guard_) terminal_guard::Unpause();
  suspended_ = false;
  Select();
  doupdate();  // takes the terminal back (program modes, alternate screen)
  HandleResize();
  Flush();
}

}  // namespace fin
