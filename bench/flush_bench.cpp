// What a flush costs on a terminal: the bytes sent and the time taken for a
// one-character edit (typing in a field) and for a full redraw (every cell
// changed), with the terminal backend running on a pseudo-terminal.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "../tests/support/pty_capture.h"
#include "platform/screen_diff.h"
#include "platform/terminal_console.h"

namespace {

using namespace fin;

// A screen of unrelated characters and colours: nothing the terminal could
// reuse by scrolling or shifting, so a change of seed changes every cell.
void Fill(ScreenBuffer& s, uint32_t seed) {
  uint32_t x = seed * 2654435761u + 1;
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      uint8_t ch = static_cast<uint8_t>(seed % 2 ? 'a' + x % 26 : 'A' + x % 26);
      s.Set(r, c, Cell{ch, static_cast<uint8_t>(x >> 8 & 15), static_cast<uint8_t>(x >> 12 & 7)});
    }
}

struct Terminal {
  fin::testing::PtyCapture pty;
  std::unique_ptr<TerminalConsole> console;
  Terminal() {
    unsetenv("LINES");
    unsetenv("COLUMNS");
    TerminalOptions o;
    o.in = pty.In();
    o.out = pty.Out();
    o.type = "xterm-256color";
    o.guardSignals = false;
    console = std::make_unique<TerminalConsole>(o);
    Fill(console->Screen(), 0);
    console->Flush();
    pty.Take();
  }
};

void BM_FlushOneCharacterEdit(benchmark::State& state) {
  Terminal t;
  ScreenBuffer& s = t.console->Screen();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    s.Set(12, 40, Cell{static_cast<uint8_t>(flip ? 'x' : 'y'), 0, 3});
    t.console->SetCursor(12, 41, true, CursorShape::Overtype);
    t.console->Flush();
  }
  state.counters["bytes_per_flush"] =
      benchmark::Counter(static_cast<double>(t.pty.Take().size()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FlushOneCharacterEdit);

void BM_FlushFullRedraw(benchmark::State& state) {
  Terminal t;
  uint32_t seed = 0;
  for (auto _ : state) {
    Fill(t.console->Screen(), ++seed % 2);  // every cell differs from the last flush
    t.console->Flush();
  }
  state.counters["bytes_per_flush"] =
      benchmark::Counter(static_cast<double>(t.pty.Take().size()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FlushFullRedraw);

void BM_ChangedRunsOneCell(benchmark::State& state) {
  ScreenBuffer shown, wanted;
  Fill(shown, 0);
  wanted = shown;
  wanted.Set(12, 40, Cell{'#', 14, 1});
  for (auto _ : state) benchmark::DoNotOptimize(ChangedRuns(shown, wanted));
}
BENCHMARK(BM_ChangedRunsOneCell);

}  // namespace
