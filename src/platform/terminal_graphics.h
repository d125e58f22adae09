#pragma once
// Pictures on terminals that can show them: which graphics protocol a
// terminal speaks (its own answer to a query, or the FINORAMA_GRAPHICS
// setting), and a graphics screen encoded for it, scaled to fit a block of
// text cells. Terminals that show no pictures get half blocks instead
// (text_cell_display.h).

#include <optional>
#include <string>
#include <string_view>

#include "platform/framebuffer.h"

namespace fin {

enum class GraphicsProtocol { Blocks, Sixel, Kitty };

// FINORAMA_GRAPHICS: "auto" (ask the terminal; also when unset or empty),
// "sixel", "kitty" or "blocks", in any letter case.
enum class GraphicsSetting { Auto, Blocks, Sixel, Kitty };
// The setting a text names, or nothing for a text that names none.
std::optional<GraphicsSetting> ParseGraphicsSetting(const char* text);

// What a terminal told about pictures: the protocol, and the size of a text
// cell in pixels (0 when it did not say).
struct TerminalGraphics {
  GraphicsProtocol protocol = GraphicsProtocol::Blocks;
  int cellWidth = 0, cellHeight = 0;
};

// The query: a kitty graphics query, the cell size (CSI 16 t) and the primary
// device attributes (CSI c), which every terminal answers, last.
std::string GraphicsQuery();
// Reads a terminal's answer to the query: kitty when it acknowledged the
// kitty query, else sixel when its device attributes list 4. `complete` (when
// given) tells whether the device attributes, the last answer, are in.
TerminalGraphics ParseGraphicsAnswer(std::string_view answer, bool* complete = nullptr);

// Whether the terminal is a multiplexer (tmux, screen), which is not asked
// and shows half blocks.
bool MultiplexedTerminal(const std::string& type, const char* tmuxVariable);

// Sends the query on `outFd` and reads the answer from `inFd` (a terminal in
// its own settings, which are kept) for at most `timeoutMs` milliseconds.
TerminalGraphics AskTerminalGraphics(int inFd, int outFd, int timeoutMs);

// How a picture of w x h pixels fits a block of at most `columns` x `rows`
// cells of cellWidth x cellHeight pixels, keeping its shape: the cells it
// takes and its size in pixels.
struct PictureFit {
  int columns = 0, rows = 0, width = 0, height = 0;
};
PictureFit FitPicture(int w, int h, int cellWidth, int cellHeight, int columns, int rows);

// The screen as a sixel image of width x height pixels (nearest pixels).
std::string SixelPicture(const Framebuffer& fb, int width, int height);
// The screen as a kitty graphics command (a PNG the terminal scales to
// columns x rows cells, placed at the cursor, which stays put).
std::string KittyPicture(const Framebuffer& fb, int columns, int rows);
// Removes every kitty picture placed.
std::string KittyDeletePictures();

}  // namespace fin
