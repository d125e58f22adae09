// How long the Esc key takes to arrive: from the byte typed on the terminal
// to the key handed to the program, with the terminal backend on a
// pseudo-terminal. A lone Esc cannot be told from the start of a key's
// sequence until the terminal has had time to send the rest.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "../tests/support/pty_capture.h"
#include "platform/keys.h"
#include "platform/terminal_console.h"
#include "platform/terminal_input.h"

namespace {

using namespace fin;

void BM_EscKey(benchmark::State& state) {
  unsetenv("LINES");
  unsetenv("COLUMNS");
  fin::testing::PtyCapture pty;
  TerminalOptions o;
  o.in = pty.In();
  o.out = pty.Out();
  o.type = "xterm-256color";
  o.guardSignals = false;
  TerminalConsole console(o);
  TerminalInput input(console);
  for (auto _ : state) {
    pty.Type("\x1b");
    if (input.ReadKey(1000) != keys::kEsc) state.SkipWithError("Esc did not arrive");
  }
}

}  // namespace

BENCHMARK(BM_EscKey)->Unit(benchmark::kMillisecond)->Iterations(40);
