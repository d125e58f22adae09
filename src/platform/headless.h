#pragma once
// The headless machine: keys and mouse clicks from a script, the screen read
// back as text, a clock that advances at once when the program waits, tones
// and printer bytes recorded. Every interface test and end-to-end test runs on it.

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/devices.h"
#include "platform/key_script.h"

namespace fin {

class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime start);
  DateTime Now() override;
  void Sleep(double seconds) override { Advance(seconds); }
  void Seed(uint32_t seed) override { state_ = seed ? seed : 1; }
  double Random() override;
  void Advance(double seconds) { elapsed_ += seconds; }
  void Set(DateTime t) {
    start_ = t;
    elapsed_ = 0;
  }

 private:
  DateTime start_;
  double elapsed_ = 0;
  uint32_t state_ = 1;
};

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(DateTime start = DateTime{2026, 12, 12, 10, 0, 0, 0});
  ~HeadlessPlatform();

  Platform& platform() { return platform_; }
  FakeClock& clock() { return clock_; }

  // The window's size: the screen grows to its rows (at least 25); columns
  // beyond 80 only centre the screen on a real terminal. A script's
  // <Resize COLSxROWS> does the same; `onResize` (when set) is told instead,
  // for a console of the caller's own.
  void ResizeWindow(int rows, int cols = kScreenCols);
  void OnResize(std::function<void(int rows, int cols)> onResize) { onResize_ = std::move(onResize); }

  // Appends the events of a key script.
  void Type(std::string_view script);
  bool ScriptDone() const { return events_.empty(); }
  // The script's events not taken yet (each key is one).
  size_t EventsLeft() const { return events_.size(); }

  // The screen: row r (1-25) as UTF-8 text, or as code page 437 bytes.
  std::string Row(int r) const;
  std::string RowBytes(int r) const;
  std::string ScreenText() const;  // every row, UTF-8, one per line
  Cell At(int row, int col) const { return console_.Screen().Get(row, col); }
  const CursorState& Cursor() const { return console_.Cursor(); }
  int Flushes() const { return console_.flushes; }

  const std::vector<std::pair<int, double>>& Tones() const { return speaker_.tones; }
  void ClearTones() { speaker_.tones.clear(); }
  // Bytes the printer was sent; FailPrinter(n) makes the next n writes fail as a printer that does not answer.
  const std::string& Printed() const { return printer_.bytes; }
  void FailPrinter(int times) { printer_.failures = times; }
  // The kind the last print job was named.
  JobKind PrintedKind() const { return printer_.kind; }

 private:
  struct HConsole : Console {
    int flushes = 0;
    void Flush() override { ++flushes; }
    void SetWindow(int rows) { SetWindowRows(rows); }
  };
  struct HKeyboard : Keyboard {
    HeadlessPlatform* owner = nullptr;
    std::string ReadKey(int timeoutMs) override { return owner->NextKey(timeoutMs); }
    std::string ReadKeyDuringPause(int timeoutMs) override {
      if (owner->events_.empty()) {
        owner->clock_.Advance(timeoutMs / 1000.0);
        return {};
      }
      return owner->NextKey(timeoutMs);
    }
  };
  struct HMouse : Mouse {
    MouseState pending;
    bool present = true;
    bool Present() const override { return present; }
    MouseState State() override {
      MouseState s = pending;
      pending.buttons = 0;  // a scripted click is released after one look
      return s;
    }
  };
  struct HSpeaker : Speaker {
    std::vector<std::pair<int, double>> tones;
    void Tone(int hz, double ticks) override { tones.emplace_back(hz, ticks); }
  };
  struct HPrinter : Printer {
    std::string bytes;
    int failures = 0;
    JobKind kind = JobKind::Report;
    void StartJob(JobKind k) override { kind = k; }
    void Write(std::string_view b) override;
  };

  std::string NextKey(int timeoutMs);

  HConsole console_;
  HKeyboard keyboard_;
  HMouse mouse_;
  FakeClock clock_;
  HSpeaker speaker_;
  HPrinter printer_;
  Platform platform_;
  std::deque<ScriptEvent> events_;
  std::function<void(int, int)> onResize_;
};

}  // namespace fin
