/*
 * Reads a printer byte stream of control codes and escape commands and lays its text and bit
 * images out on pages. StreamReader walks the bytes once. It keeps the print position (x_, y_) in
 * 1/2160 inch within the current form, together with the form number. PlaceOf maps each printed
 * character or image to a page and a position in inches, which depend on the job kind. Characters
 * gather into runs of one line, style and pitch, images are kept dot by dot, and form feeds or
 * long line feeds move on to the next form.
 */
#include "platform/printed_pages.h"

#include <algorithm>
#include <cmath>

#include "platform/cp437.h"

namespace fin {

namespace {

// Positions are counted in 1/2160 inch, which every pitch, line spacing and
// dot size of the printer is a whole multiple of.
constexpr int kUnit = 2160;
constexpr int kPica = kUnit / 10;
constexpr int kElite = kUnit / 12;
constexpr int kCondensed = 126;  // 17.14 characters per inch
constexpr int kSixLpi = kUnit / 6;

double Inches(long units) { return static_cast<double>(units) / kUnit; }

// Where one form of the stream (a page as the printer feeds it) lands.
struct Paper {
  double width, height;
  long formLength;  // units of the stream before the next form starts
};

Paper PaperOf(JobKind kind) {
  switch (kind) {
    case JobKind::Check:
      // A check form is 42 lines at 6 per inch, which is 7 inches. An envelope is 4 inches, a
      // label 1 inch and every other job 10.5 inches.
      return {8.5, 11, 42L * kSixLpi};
    case JobKind::Envelope:
      return {9.5, 4.125, 24L * kSixLpi};
    case JobKind::Label:
      return {8.5, 11, 6L * kSixLpi};
    case JobKind::Report:
    case JobKind::Graph:
      break;
  }
  return {8.5, 11, 63L * kSixLpi};
}

struct Place {
  size_t page;
  double x, y;
  double xScale = 1;
};

// Check page: the stub (the stream's first 18 lines) in the second third of
// the page, the check from line 19 on at the top.
constexpr long kCheckStubEnd = 18L * kSixLpi;
constexpr double kCheckStubTop = 11.0 / 3;
constexpr double kCheckRaise = 17.0 / 6;

constexpr double kLabelLeft = 3.0 / 16, kLabelTop = 0.5, kLabelPitchX = 2.75, kLabelPitchY = 1;
constexpr double kLabelInsetX = 1.0 / 16, kLabelInsetY = 1.0 / 6;

Place PlaceOf(JobKind kind, int firstLabel, long form, long x, long y) {
  switch (kind) {
    case JobKind::Check:
      if (y < kCheckStubEnd) return {static_cast<size_t>(form), 0.25 + Inches(x), kCheckStubTop + Inches(y)};
      // The stub's 3 inches move down to start a third of the way down the page. Check lines move
      // up: a stream position of 3 inches lands at 3 - 17/6 = 1/6 inch.
      return {static_cast<size_t>(form), 0.25 + Inches(x), Inches(y) - kCheckRaise};
    case JobKind::Envelope:
      return {static_cast<size_t>(form), 0.375 + Inches(x), 0.25 + Inches(y)};
    case JobKind::Label: {
      // Forms fill label slots in rows of 3, starting at firstLabel. With firstLabel 2, form 1 is
      // slot 3, which is column 0 of row 1, on sheet slot / kLabelsPerSheet.
      long slot = firstLabel + form;
      int pos = static_cast<int>(slot % kLabelsPerSheet);
      // Label text is squeezed to elite width: the scale is 180/216 = 5/6, so a pica column takes
      // 1/12 inch.
      const double scale = static_cast<double>(kElite) / kPica;
      return {static_cast<size_t>(slot / kLabelsPerSheet),
              kLabelLeft + (pos % 3) * kLabelPitchX + kLabelInsetX + scale * Inches(x),
              kLabelTop + (pos / 3) * kLabelPitchY + kLabelInsetY + Inches(y), scale};
    }
    case JobKind::Report:
    case JobKind::Graph:
      break;
  }
  return {static_cast<size_t>(form), 0.25 + Inches(x), 0.5 + Inches(y)};
}

// Dot size and bytes per column of a bit-image density (ESC * m).
struct Density {
  int dotWidth;  // units
  int bytes;     // 1 for 8 pins, 3 for 24
};

bool DensityOf(int m, Density& d) {
  switch (m) {
    case 0: d = {36, 1}; return true;   // 60 dpi
    case 1: d = {18, 1}; return true;   // 120 dpi
    case 2: d = {18, 1}; return true;   // 120 dpi, high speed
    case 3: d = {9, 1}; return true;    // 240 dpi
    case 4: d = {27, 1}; return true;   // 80 dpi
    case 5: d = {30, 1}; return true;   // 72 dpi
    case 6: d = {24, 1}; return true;   // 90 dpi
    case 32: d = {36, 3}; return true;  // 24-pin modes
    case 33: d = {18, 3}; return true;
    case 38: d = {24, 3}; return true;
    case 39: d = {12, 3}; return true;
    case 40: d = {6, 3}; return true;
    default: return false;
  }
}

class StreamReader {
 public:
  StreamReader(JobKind kind, std::string_view bytes, int firstLabel)
      : kind_(kind), bytes_(bytes), firstLabel_(std::clamp(firstLabel, 0, kLabelsPerSheet - 1)) {
    Paper p = PaperOf(kind);
    out_.width = p.width;
    out_.height = p.height;
    formLength_ = p.formLength;
    Reset();
  }

  PrintedPages Read() {
    while (at_ < bytes_.size()) Step(Next());
    out_.pages.resize(std::min(out_.pages.size(), printedPages_));
    // Every form that was reached counts, plus a partly fed one. Form_ 2 with y_ above 0 gives 3
    // labels.
    if (kind_ == JobKind::Label) out_.labelsUsed = static_cast<int>(form_ + (y_ > 0 ? 1 : 0));
    return std::move(out_);
  }

 private:
  // Past the end of the stream this gives 0, so a command cut short at the end takes zeros for its
  // missing arguments.
  uint8_t Next() { return at_ < bytes_.size() ? static_cast<uint8_t>(bytes_[at_++]) : 0; }
  int Word() {
    int lo = Next();
    return lo | (Next() << 8);
  }
  void Skip(size_t n) { at_ = std::min(bytes_.size(), at_ + n); }

  void Reset() {
    pitch_ = kPica;
    condensed_ = false;
    bold_ = false;
    italic_ = false;
    graphicsTable_ = true;
    lineSpacing_ = kSixLpi;
  }
  int Pitch() const { return condensed_ ? kCondensed : pitch_; }

  PrintedPage& PageAt(size_t page) {
    if (out_.pages.size() <= page) out_.pages.resize(page + 1);
    printedPages_ = std::max(printedPages_, page + 1);
    return out_.pages[page];
  }

  void LineFeed(long units) {
    y_ += units;
    // A line feed can carry into the next form. A y_ of exactly the form length starts the next
    // form at its top.
    while (y_ >= formLength_) {
      y_ -= formLength_;
      ++form_;
    }
  }

  void FormFeed() {
    ++form_;
    x_ = 0;
    y_ = 0;
  }

  void Print(uint8_t byte) {
    char32_t cp;
    bool italic = italic_;
    if (byte >= 128 && !graphicsTable_) {
      // The italic table: the upper half prints the lower half in italics.
      byte = static_cast<uint8_t>(byte - 128);
      italic = true;
      // With the italic table, bytes 128 and up print their lower-half character in italics. The
      // control positions there print nothing and do not move x.
      if (byte < 32 || byte == 127) return;
    }
    cp = Cp437ToUnicode(byte);
    const int pitch = Pitch();
    if (cp != U' ' && cp != U'\u00A0') {
      Place at = PlaceOf(kind_, firstLabel_, form_, x_, y_);
      PrintedPage& page = PageAt(at.page);
      const double step = at.xScale * Inches(pitch);
      PrintedText* run = page.text.empty() ? nullptr : &page.text.back();
      // A character extends the last run only on the same line, in the same style and pitch, and
      // exactly where the run ends. A space breaks the run, and 1e-9 absorbs rounding.
      if (!run || run->y != at.y || run->bold != bold_ || run->italic != italic || run->pitch != step ||
          std::abs(run->x + run->pitch * static_cast<double>(run->text.size()) - at.x) > 1e-9) {
        page.text.push_back({at.x, at.y, step, bold_, italic, {}});
        run = &page.text.back();
      }
      run->text.push_back(cp);
    }
    x_ += pitch;
  }

  // A bit image of `columns` columns of `bytes` bytes each (8 pins a byte).
  void BitImage(int columns, Density d) {
    size_t size = static_cast<size_t>(columns) * static_cast<size_t>(d.bytes);
    // Skip consumes the declared size even when fewer bytes remain, so reading stops at the end of
    // the stream.
    std::string_view data = bytes_.substr(at_, std::min(size, bytes_.size() - at_));
    Skip(size);
    if (columns <= 0) return;
    Place at = PlaceOf(kind_, firstLabel_, form_, x_, y_);
    PrintedImage img;
    img.x = at.x;
    img.y = at.y;
    img.dotWidth = at.xScale * Inches(d.dotWidth);
    img.dotHeight = Inches(d.bytes == 1 ? kUnit / 72 : kUnit / 180);
    img.columns = columns;
    img.rows = 8 * d.bytes;
    img.dots.assign(static_cast<size_t>(img.columns) * static_cast<size_t>(img.rows), false);
    bool any = false;
    for (size_t i = 0; i < data.size(); ++i) {
      const uint8_t b = static_cast<uint8_t>(data[i]);
      // In 24-pin data the three bytes of a column stack from top to bottom. Byte i = 4 is column
      // 1, rows 8-15, and bit 0x80 is the top row.
      const size_t column = i / static_cast<size_t>(d.bytes), row0 = 8 * (i % static_cast<size_t>(d.bytes));
      for (size_t bit = 0; bit < 8; ++bit)
        if (b & (0x80 >> bit)) {
          img.dots[(row0 + bit) * static_cast<size_t>(columns) + column] = true;
          any = true;
        }
    }
    if (any) PageAt(at.page).images.push_back(std::move(img));
    x_ += static_cast<long>(columns) * d.dotWidth;
  }

  void Escape(uint8_t c) {
    switch (c) {
      case '@': Reset(); return;
      case 't': {  // 0 the italic table, 1 (also as the digit '1') the graphics table
        uint8_t n = Next();
        // Any value other than 0 and '0' selects the graphics table.
        graphicsTable_ = n != 0 && n != '0';
        return;
      }
      case 'E': bold_ = true; return;
      case 'F': bold_ = false; return;
      case 'G': case 'H': return;  // double strike: the same print here
      case '4': italic_ = true; return;
      case '5': italic_ = false; return;
      case 'M': pitch_ = kElite; return;
      case 'P': pitch_ = kPica; return;
      case 'g': pitch_ = kUnit / 15; return;
      case 15: condensed_ = true; return;
      case '!': {
        uint8_t n = Next();
        // Bit 0 selects elite, bit 2 condensed, bit 3 bold and bit 6 italic, so n = 9 gives elite
        // bold.
        pitch_ = n & 1 ? kElite : kPica;
        condensed_ = (n & 4) != 0;
        bold_ = (n & 8) != 0;
        italic_ = (n & 64) != 0;
        return;
      }
      case '0': lineSpacing_ = kUnit / 8; return;
      case '1': lineSpacing_ = 7 * kUnit / 72; return;
      case '2': lineSpacing_ = kSixLpi; return;
      case '3': lineSpacing_ = Next() * (kUnit / 216); return;
      case 'A': lineSpacing_ = Next() * (kUnit / 72); return;
      case 'J': LineFeed(Next() * (kUnit / 216)); return;
      case '$': x_ = static_cast<long>(Word()) * (kUnit / 60); return;
      // The move is a signed count of 1/120 inch (18 units each), and it stops at the left margin.
      case '\\': x_ = std::max(0L, x_ + static_cast<int16_t>(Word()) * (kUnit / 120)); return;
      case 'K': BitImage(Word(), {36, 1}); return;
      case 'L': BitImage(Word(), {18, 1}); return;
      case 'Y': BitImage(Word(), {18, 1}); return;
      case 'Z': BitImage(Word(), {9, 1}); return;
      case '*': {
        int m = Next();
        int columns = Word();
        Density d;
        if (DensityOf(m, d)) BitImage(columns, d);
        return;
      }
      case 'C':
        if (Next() == 0) Skip(1);
        return;
      case 'D': case 'B':  // tab stops, up to a 0
        while (at_ < bytes_.size() && Next() != 0) {
        }
        return;
      case '(': {  // an extended command: its length follows
        Skip(1);
        Skip(static_cast<size_t>(Word()));
        return;
      }
      case '-': case 'W': case 'x': case 'l': case 'Q': case 'N': case 'U': case 'R': case 'k': case 'p':
      case 'S': case 'w': case 'j': case 'I': case 's': case 'a': case 'r': case '+': case 'm': case '/':
        Skip(1);
        return;
      case 'e': case 'f': case 'c': case 'b':
        Skip(2);
        return;
      default:
        return;  // a command without arguments, or one not known: nothing to print
    }
  }

  void Step(uint8_t c) {
    switch (c) {
      case 27: Escape(Next()); return;
      case 13: x_ = 0; return;
      case 10: LineFeed(lineSpacing_); return;
      case 12: FormFeed(); return;
      case 11: LineFeed(lineSpacing_); return;  // vertical tab without stops set
      // A tab jumps to the next multiple of 8 columns at the current pitch. At pica, x 500 becomes
      // (500/1728 + 1) * 1728 = 1728.
      case 9: x_ = (x_ / (8L * Pitch()) + 1) * 8L * Pitch(); return;
      case 8: x_ = std::max(0L, x_ - Pitch()); return;
      case 15: condensed_ = true; return;
      case 18: condensed_ = false; return;
      case 0: case 7: case 14: case 17: case 19: case 20: case 24: case 127: return;
      default:
        if (c < 32) return;
        Print(c);
    }
  }

  JobKind kind_;
  std::string_view bytes_;
  size_t at_ = 0;
  int firstLabel_;
  PrintedPages out_;
  size_t printedPages_ = 0;
  long formLength_ = 0;
  long form_ = 0, x_ = 0, y_ = 0;
  int pitch_ = kPica;
  bool condensed_ = false, bold_ = false, italic_ = false, graphicsTable_ = true;
  long lineSpacing_ = kSixLpi;
};

}  // namespace

PrintedPages LayOutPages(JobKind kind, std::string_view bytes, int firstLabel) {
  return StreamReader(kind, bytes, firstLabel).Read();
}

}  // namespace fin
