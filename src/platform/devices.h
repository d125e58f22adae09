#pragma once
// The machine as the program sees it: one interface per device. The terminal
// backend puts them on a real terminal, the headless backend on a script and
// a record for tests. Nothing here knows about finance.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/screen_buffer.h"

namespace fin {

class Framebuffer;

enum class CursorShape { Overtype, Insert };

struct CursorState {
  int row = 25;
  int col = 1;
  bool visible = false;
  CursorShape shape = CursorShape::Overtype;
};

// The text screen. Drawing goes into the buffer; Flush shows on the device
// only the cells that changed since the last flush, and the cursor.
class Console {
 public:
  virtual ~Console() = default;
  ScreenBuffer& Screen() { return screen_; }
  const ScreenBuffer& Screen() const { return screen_; }
  void SetCursor(int row, int col, bool visible, CursorShape shape) { cursor_ = {row, col, visible, shape}; }
  const CursorState& Cursor() const { return cursor_; }
  virtual void Flush() = 0;
  // Shows only the changes of rows first..last (the progress of a step that
  // is still running), the rest of the screen staying as the last flush left
  // it. A device that cannot show part of the screen shows all of it.
  virtual void FlushRows(int /*first*/, int /*last*/) { Flush(); }
  // Shows a graphics screen at its own pixels, scaled to fit, over the text
  // screen just drawn, where the device can show pictures; the picture stays
  // until the screen's cells under it change. False, with nothing shown, where
  // it cannot: the caller then flushes the cells.
  virtual bool ShowPicture(const Framebuffer& /*fb*/) { return false; }
  // Give the device back to the system (for a shell) and take it again.
  virtual void Suspend() {}
  virtual void Resume() {}

  // The rows the window offers the screen (at least 25): when it differs from
  // the screen's own height, the program lays its screen out again at the
  // next moment it can (the main screen waiting for a key). A wider window
  // shows the 80 columns centred.
  int WindowRows() const { return windowRows_; }

 protected:
  void SetWindowRows(int rows) { windowRows_ = std::clamp(rows, kScreenRows, kMaxScreenRows); }
  ScreenBuffer screen_;
  CursorState cursor_;
  int windowRows_ = kScreenRows;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key text, waiting at most `timeoutMs` milliseconds (0: only look).
  // Returns the empty text when no key came; also returns early (empty) when
  // mouse input arrived, so the caller can poll the mouse.
  virtual std::string ReadKey(int timeoutMs) = 0;
  // The same for a timed pause, which ends by itself: a keyboard whose input
  // has run out (a finished key script) lets the time pass instead of ending
  // the session.
  virtual std::string ReadKeyDuringPause(int timeoutMs) { return ReadKey(timeoutMs); }
};

struct MouseState {
  int buttons = 0;  // 1 left, 2 right
  int row = 0;      // text row and column, from 1
  int col = 0;
};

class Mouse {
 public:
  virtual ~Mouse() = default;
  virtual bool Present() const = 0;
  virtual MouseState State() = 0;
  virtual void ShowPointer(bool /*show*/) {}
};

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  double fraction = 0;  // of the current second
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
  // Seconds since midnight, with fractions.
  double SecondsSinceMidnight() {
    DateTime t = Now();
    return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction;
  }
  virtual void Sleep(double seconds) = 0;
  virtual void Seed(uint32_t seed) = 0;
  virtual double Random() = 0;  // in [0, 1)
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // A tone of `hz` for `ticks` clock ticks of 1/18.2 second.
  virtual void Tone(int hz, double ticks) = 0;
};

// What a print job holds; it decides the paper a page is laid out on.
enum class JobKind { Report, Graph, Check, Envelope, Label };

class Printer {
 public:
  virtual ~Printer() = default;
  // Names what the next job holds; a job not named is a report.
  virtual void StartJob(JobKind kind) { (void)kind; }
  // Sends bytes to the printer; throws AppError (device class) when it does not answer.
  virtual void Write(std::string_view bytes) = 0;
  // Ends a print job (the queue may print what it collected).
  virtual void Close() {}
  // While a job is handed to a slow receiver, `watch` is called about every
  // tenth of a second; when it answers false the program stops waiting and
  // the receiver goes on with the whole job on its own.
  virtual void SetSendingWatch(std::function<bool()> watch) { (void)watch; }
  // When a job is saved as a file instead of printed, `notice` is told the
  // file's path once the file is complete.
  virtual void SetSavedNotice(std::function<void(const std::string& path)> notice) { (void)notice; }
};

struct Platform {
  Console& console;
  Keyboard& keyboard;
  Mouse& mouse;
  Clock& clock;
  Speaker& speaker;
  Printer& printer;
};

}  // namespace fin
