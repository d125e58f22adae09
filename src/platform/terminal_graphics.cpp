/*
 * Finds out which picture protocol a terminal speaks and encodes a framebuffer for it.
 * AskTerminalGraphics writes GraphicsQuery, collects the raw reply and hands the whole text so far
 * to ParseGraphicsAnswer after each read, until the device attributes arrive or time runs out.
 * FitPicture turns a picture size and the reported cell size into a size in pixels and in cells.
 * SixelPicture samples and encodes the screen through libsixel; KittyPicture sends it as a base64
 * PNG split into chunked escape sequences.
 */
#include "platform/terminal_graphics.h"

#include <poll.h>
#include <sixel.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <vector>

#include "platform/picture_files.h"

namespace fin {

namespace {

// The id the kitty query uses; its answer names it.
constexpr const char* kKittyQueryId = "31";

// Casting to unsigned char keeps std::tolower defined for bytes above 127.
std::string LowerCased(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Base64 with padding: each full 3 bytes become 4 digits; a tail of 1 byte gives 2 digits and
// "==", and a tail of 2 bytes gives 3 digits and "=", so 5 bytes produce 8 characters.
std::string Base64(std::string_view bytes) {
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                 static_cast<uint8_t>(bytes[i + 2]);
    for (int k = 18; k >= 0; k -= 6) out += kDigits[(v >> k) & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// libsixel's output callback: priv is the std::string given to sixel_output_new, which collects
// the encoded bytes; returning size reports every byte as taken.
int WriteSixel(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<size_t>(size));
  return size;
}

// The numbers of a control sequence's parameters ("62;4;22").
std::vector<std::string> Params(std::string_view text) {
  // Starts with one empty field, so a text without ';' yields one parameter and an empty text
  // yields one empty parameter; "62;4;22" yields three.
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == ';') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

}  // namespace

std::optional<GraphicsSetting> ParseGraphicsSetting(const char* text) {
  // A null text is read as empty and so means Auto.
  const std::string s = LowerCased(text ? text : "");
  if (s.empty() || s == "auto") return GraphicsSetting::Auto;
  if (s == "blocks") return GraphicsSetting::Blocks;
  if (s == "sixel") return GraphicsSetting::Sixel;
  if (s == "kitty") return GraphicsSetting::Kitty;
  return std::nullopt;
}

std::string GraphicsQuery() {
  return std::string("\x1b_Gi=") + kKittyQueryId + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\" + "\x1b[16t" + "\x1b[c";
}

TerminalGraphics ParseGraphicsAnswer(std::string_view answer, bool* complete) {
  TerminalGraphics g;
  bool kitty = false, sixel = false, done = false;
  // Replies are found by their ESC in any order; an unfinished reply at the end stops the scan,
  // and a later call with more bytes reads it.
  for (size_t i = 0; i + 1 < answer.size(); ++i) {
    if (answer[i] != '\x1b') continue;
    if (answer[i + 1] == '_') {
      // ESC _ G i=31;OK ESC \ : the kitty protocol is understood.
      size_t end = answer.find("\x1b\\", i + 2);
      if (end == std::string_view::npos) break;
      std::string_view body = answer.substr(i + 2, end - i - 2);
      if (body.substr(0, 1) == "G" && body.find(std::string("i=") + kKittyQueryId) != std::string_view::npos &&
          body.find(";OK") != std::string_view::npos)
        kitty = true;
      // end is the ESC of the terminator; the loop's ++i then steps past its backslash.
      i = end + 1;
    } else if (answer[i + 1] == '[') {
      size_t end = i + 2;
      // A CSI reply's parameters are digits, ';' and '?'; the first other byte is its final
      // letter.
      while (end < answer.size() && (std::isdigit(static_cast<unsigned char>(answer[end])) || answer[end] == ';' ||
                                     answer[end] == '?'))
        ++end;
      if (end >= answer.size()) break;
      std::string_view params = answer.substr(i + 2, end - i - 2);
      if (answer[end] == 'c' && params.substr(0, 1) == "?") {
        std::vector<std::string> p = Params(params.substr(1));
        // The first parameter is skipped, so for "?62;4;22c" only 4 and 22 are searched, and 4
        // sets sixel.
        sixel = std::find(p.begin() + 1, p.end(), "4") != p.end();
        done = true;
      } else if (answer[end] == 't') {
        std::vector<std::string> p = Params(params);
        // Only the three-part form beginning with 6 counts: "6;20;10" gives cellHeight 20 and
        // cellWidth 10.
        if (p.size() == 3 && p[0] == "6") {
          g.cellHeight = std::atoi(p[1].c_str());
          g.cellWidth = std::atoi(p[2].c_str());
        }
      }
      i = end;
    }
  }
  // An acknowledged kitty query wins over sixel when both were answered.
  g.protocol = kitty ? GraphicsProtocol::Kitty : sixel ? GraphicsProtocol::Sixel : GraphicsProtocol::Blocks;
  if (complete) *complete = done;
  return g;
}

bool MultiplexedTerminal(const std::string& type, const char* tmuxVariable) {
  // rfind at position 0 matches only a prefix, so "screen-256color" counts and "xscreen" does not.
  if (tmuxVariable && *tmuxVariable) return true;
  return type.rfind("tmux", 0) == 0 || type.rfind("screen", 0) == 0;
}

TerminalGraphics AskTerminalGraphics(int inFd, int outFd, int timeoutMs) {
  termios saved;
  // When the input is not a terminal, the default Blocks result is returned and nothing is
  // written.
  if (tcgetattr(inFd, &saved) != 0) return {};
  termios raw = saved;
  // Non-canonical with no echo and VMIN and VTIME 0: read returns at once with the bytes already
  // there, and the reply is not echoed onto the screen.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(inFd, TCSANOW, &raw);
  const std::string query = GraphicsQuery();
  ssize_t written = ::write(outFd, query.data(), query.size());
  std::string answer;
  bool complete = false;
  TerminalGraphics g;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // A short or failed write skips the wait and returns Blocks; each pass polls only for the time
  // left, so a timed-out or interrupted poll goes back to the deadline check.
  while (written == static_cast<ssize_t>(query.size()) && !complete) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{inFd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buf[256];
    ssize_t n = ::read(inFd, buf, sizeof buf);
    if (n <= 0) continue;
    answer.append(buf, static_cast<size_t>(n));
    // The whole answer is parsed again each time, since a reply can be split across reads.
    g = ParseGraphicsAnswer(answer, &complete);
  }
  // The settings saved at the start are put back on every path once they were changed.
  tcsetattr(inFd, TCSANOW, &saved);
  return g;
}

PictureFit FitPicture(int w, int h, int cellWidth, int cellHeight, int columns, int rows) {
  PictureFit fit;
  // Any size below 1 returns the all-zero fit.
  if (w < 1 || h < 1 || cellWidth < 1 || cellHeight < 1 || columns < 1 || rows < 1) return fit;
  // The smaller scale keeps the shape: 320x200 into 80x24 cells of 8x16 pixels gives min(640/320,
  // 384/200) = 1.92, so a 614x384 picture.
  const double scale = std::min(static_cast<double>(columns * cellWidth) / w, static_cast<double>(rows * cellHeight) / h);
  fit.width = std::max(1, static_cast<int>(w * scale));
  fit.height = std::max(1, static_cast<int>(h * scale));
  // Cells are rounded up: 614 wide in 8-pixel cells takes 77 columns and 384 high in 16-pixel
  // cells takes 24 rows, each clamped into 1 and the limit.
  fit.columns = std::clamp((fit.width + cellWidth - 1) / cellWidth, 1, columns);
  fit.rows = std::clamp((fit.height + cellHeight - 1) / cellHeight, 1, rows);
  return fit;
}

std::string SixelPicture(const Framebuffer& fb, int width, int height) {
  std::string out;
  if (width < 1 || height < 1 || fb.Width() < 1) return out;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Nearest-pixel sampling: with a framebuffer 320 wide and width 640, x = 3 reads source column
  // 1; each byte stays a palette index.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          fb.Pixel(x * fb.Width() / width, y * fb.Height() / height);
  std::vector<unsigned char> palette;
  // RGB triples in palette order, so the indices in pixels select the right colours under
  // SIXEL_PIXELFORMAT_PAL8.
  for (int a = 0; a < fb.Colours(); ++a) {
    std::array<uint8_t, 3> rgb = RgbOf(fb.Palette(a));
    palette.insert(palette.end(), rgb.begin(), rgb.end());
  }
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  // On any failure an empty string is returned, after releasing whatever libsixel objects were
  // already made.
  if (SIXEL_FAILED(sixel_output_new(&output, WriteSixel, &out, nullptr))) return {};
  if (SIXEL_FAILED(sixel_dither_new(&dither, fb.Colours(), nullptr))) {
    sixel_output_unref(output);
    return {};
  }
  sixel_dither_set_palette(dither, palette.data());
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  // A failed encode drops whatever partial output was already written.
  if (SIXEL_FAILED(sixel_encode(pixels.data(), width, height, 0, dither, output))) out.clear();
  sixel_dither_unref(dither);
  sixel_output_unref(output);
  return out;
}

std::string KittyPicture(const Framebuffer& fb, int columns, int rows) {
  const std::string data = Base64(EncodePng(fb));
  constexpr size_t kChunk = 4096;
  std::string out;
  // The base64 text goes out in pieces of 4096 characters; only the first carries the size in
  // cells, and m=1 marks every piece but the last. The at == 0 test and the break still send one
  // command, with m=0, when the data is empty.
  for (size_t at = 0; at < data.size() || at == 0; at += kChunk) {
    const bool more = at + kChunk < data.size();
    out += "\x1b_G";
    if (at == 0)
      out += "a=T,f=100,q=2,C=1,c=" + std::to_string(columns) + ",r=" + std::to_string(rows) + ",";
    out += std::string("m=") + (more ? "1" : "0") + ";" + data.substr(at, kChunk) + "\x1b\\";
    if (data.empty()) break;
  }
  return out;
}

std::string KittyDeletePictures() { return "\x1b_Ga=d,d=A,q=2\x1b\\"; }

}  // namespace fin
