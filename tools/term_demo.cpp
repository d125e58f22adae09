// A small demonstration of the terminal platform: a menu bar, a framed box
// with one entry field that echoes what is typed, and the name of the last key
// on the status line. Esc ends it. `--keys FILE` replays a key script first;
// with `--keys-only` the demo ends where the script ends.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/terminal_platform.h"

namespace {

using namespace fin;

// Box corners are inclusive, 1-based screen coordinates, so each frame line is 60 - 20 + 1 = 41
// characters wide.
constexpr int kBoxTop = 8, kBoxLeft = 20, kBoxBottom = 14, kBoxRight = 60;
// The field spans 24 cells from column 30, so the cursor offset pos stays within 0..23 and never
// leaves it.
constexpr int kFieldRow = 11, kFieldCol = 30, kFieldWidth = 24;

// Paints the whole fixed screen once; the key loop in main then rewrites only field cells and the
// status line.
void DrawScreen(ScreenBuffer& s) {
  s.Clear(7, 1);
  for (int r = 2; r <= 24; ++r) s.Write(r, 1, std::string(80, '\xB1'), 7, 1);
  // The menu bar: black on grey with the hot letters in red.
  s.Write(1, 1, std::string(80, ' '), 0, 7);
  const char* titles[] = {"File", "Transactions", "Reports", "Budgets", "Graphs", "Options", "Help"};
  int col = 2;
  for (const char* t : titles) {
    s.Write(1, col, t, 0, 7);
    // Rewriting the first letter over the title recolours just the hot letter; col then moves past
    // the title and two blanks, e.g. "File" at 2 puts "Transactions" at 8.
    s.Write(1, col, std::string(1, t[0]), 4, 7);
    col += static_cast<int>(std::strlen(t)) + 2;
  }
  // The box: a double frame, white on blue, with a shadow.
  for (int r = kBoxTop; r <= kBoxBottom; ++r) {
    std::string line(kBoxRight - kBoxLeft + 1, ' ');
    // Top and bottom rows fill with the horizontal edge and middle rows with blanks; the two ends
    // then get corners or sides.
    char edge = r == kBoxTop || r == kBoxBottom ? '\xCD' : ' ';
    std::fill(line.begin() + 1, line.end() - 1, edge);
    line.front() = r == kBoxTop ? '\xC9' : r == kBoxBottom ? '\xC8' : '\xBA';
    line.back() = r == kBoxTop ? '\xBB' : r == kBoxBottom ? '\xBC' : '\xBA';
    s.Write(r, kBoxLeft, line, 15, 1);
    // Each shadow cell pair sits right of the frame one row lower, so the side shadow covers rows
    // 9 to 15.
    s.Write(r + 1, kBoxRight + 1, "  ", 8, 0);
  }
  // The bottom shadow is shifted two columns right so it meets the side shadow.
  s.Write(kBoxBottom + 1, kBoxLeft + 2, std::string(kBoxRight - kBoxLeft + 1, ' '), 8, 0);
  s.Write(kBoxTop, kBoxLeft + 15, " Terminal demo ", 14, 1);
  s.Write(kFieldRow, kBoxLeft + 3, "Name :", 15, 1);
  s.Write(kFieldRow, kFieldCol, std::string(kFieldWidth, ' '), 0, 3);
  s.Write(kBoxBottom - 1, kBoxLeft + 3, "Type a name, Esc to end.  \xFB", 11, 1);
  s.Write(25, 1, std::string(80, ' '), 0, 7);
  s.Write(25, 72, "WAIT", 16 + 4, 7);
}

void Status(ScreenBuffer& s, const std::string& text) {
  // Padding to 68 columns wipes a longer earlier message, e.g. 10 characters get 58 blanks; text
  // past 68 is still written whole, since only the padding is clamped.
  s.Write(25, 2, text + std::string(68 - std::min<size_t>(text.size(), 68), ' '), 0, 7);
}

}  // namespace

int main(int argc, char** argv) {
  TerminalPlatformOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A --keys with no file after it falls through to the usage error.
    if (arg == "--keys" && i + 1 < argc) {
      try {
        // A script that fails to load exits with 2, like a usage error; failures after start exit
        // with 1.
        options.script = LoadKeyScriptFile(argv[++i]);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "term_demo: %s\n", e.what());
        return 2;
      }
    } else if (arg == "--keys-only") {
      options.afterScript = ScriptKeyboard::AtEnd::EndSession;
    } else {
      std::fprintf(stderr, "usage: term_demo [--keys FILE [--keys-only]]\n");
      return 2;
    }
  }
  std::string field;
  try {
    TerminalPlatform machine(std::move(options));
    Platform& p = machine.platform();
    ScreenBuffer& s = p.console.Screen();
    DrawScreen(s);
    Status(s, "Last key: (none)");
    int pos = 0;
    bool insert = false;
    try {
      for (;;) {
        p.console.SetCursor(kFieldRow, kFieldCol + pos, true, insert ? CursorShape::Insert : CursorShape::Overtype);
        std::string key = p.keyboard.ReadKey(500);
        // An empty key means the 500 wait ran out, so the mouse is polled instead.
        if (key.empty()) {
          MouseState m = p.mouse.State();
          if (m.buttons) Status(s, "Mouse: button " + std::to_string(m.buttons) + " at " + std::to_string(m.row) + "," +
                                       std::to_string(m.col));
          continue;
        }
        Status(s, "Last key: " + keys::Name(key));
        if (key == keys::kEsc) break;
        if (key == keys::kIns) insert = !insert;
        if (key == keys::kLeft && pos > 0) --pos;
        if (key == keys::kRight && pos < kFieldWidth - 1) ++pos;
        if (key == keys::kHome) pos = 0;
        if (key == keys::kEnd) pos = kFieldWidth - 1;
        // Backspace only blanks the cell before the cursor; text to its right does not shift left.
        if (key == keys::kBackspace && pos > 0) {
          --pos;
          s.Write(kFieldRow, kFieldCol + pos, " ", 0, 3);
        }
        if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127) {
          if (insert) {
            // Insert shifts cells pos..22 one cell right, dropping the last cell; at pos 5 that
            // moves 18 cells.
            std::string rest = s.Text(kFieldRow, kFieldCol + pos, kFieldWidth - pos - 1);
            s.Write(kFieldRow, kFieldCol + pos + 1, rest, 0, 3);
          }
          s.Write(kFieldRow, kFieldCol + pos, key, 0, 3);
          // At the last cell the cursor stays put, so further typing overwrites that cell.
          if (pos < kFieldWidth - 1) ++pos;
        }
        if (key == keys::kCtrlC) p.speaker.Tone(349, 0.7);
      }
    } catch (const ScriptEnded&) {
    }
    // Esc and the end of a key script both reach here, so the typed field is printed either way.
    std::string text = s.Text(kFieldRow, kFieldCol, kFieldWidth);
    // Trailing blanks are trimmed; an all-blank field gives npos + 1 = 0, an empty string.
    field = Cp437ToUtf8(text.substr(0, text.find_last_not_of(' ') + 1));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "term_demo: %s\n", e.what());
    return 1;
  }
  std::printf("term_demo: field \"%s\"\n", field.c_str());
  return 0;
}
