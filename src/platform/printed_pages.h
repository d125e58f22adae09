#pragma once
// The pages a job of printer bytes makes, as a pure function: the bytes the
// program sends to an Epson ESC/P dot-matrix printer (text lines with CR and
// LF, form feeds, the character table, pitch, emphasized and italic print,
// line spacing, bit-image graphics) are followed as such a printer would
// follow them, and every character and bit image is placed on a page of the
// paper the job's kind is printed on:
//   Report, Graph  US letter (8.5 x 11 in), 0.25 in left and 0.5 in top margin;
//                  a page holds 63 lines, more go on to the next page.
//   Check          a US letter business check page with the check on top
//                  (3-2/3 in, then two stubs): the stream's first 18 lines (the
//                  stub line with number, date, payee and amount) go to the
//                  top of the second third; from line 19 on, the check itself
//                  goes on top, so that its date (line 21) is 0.5 in, its
//                  amount in figures (line 26) 1-1/3 in, the amount in words
//                  (line 29) 1-5/6 in and the payee's name and address (from
//                  line 32) 2-1/3 in below the page's top edge.
//   Envelope       a #10 envelope (9.5 x 4.125 in, long edge on top), 0.375 in
//                  left and 0.25 in top margin: the address (line 11, column
//                  41) lands 4.375 in from the left and 1.92 in from the top.
//   Label          US letter sheets of 30 labels of 1 x 2-5/8 in (3 across,
//                  10 down, 0.5 in top and 3/16 in left margin, 1/8 in between
//                  the columns). Each 6 lines of the stream are one label; its
//                  text is printed at 12 characters per inch, since 30 columns
//                  at 10 would be wider than the label.
// Text is 10 characters per inch (12 with ESC M, 17.1 condensed) and 6 lines
// per inch unless the stream sets another spacing. Sizes are in inches.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace fin {

// Characters printed side by side in one style; `x`, `y` is the top left of
// the first character's cell (a cell is one line of 6 per inch high).
struct PrintedText {
  double x = 0, y = 0;
  double pitch = 0.1;  // inches from one character to the next
  bool bold = false;
  bool italic = false;
  std::u32string text;
};

// A bit image: `rows` pins high, `columns` dots wide, row-major, true for a
// printed dot; each dot `dotWidth` x `dotHeight`.
struct PrintedImage {
  double x = 0, y = 0;
  double dotWidth = 0, dotHeight = 0;
  int columns = 0, rows = 0;
  std::vector<bool> dots;
};

struct PrintedPage {
  std::vector<PrintedText> text;
  std::vector<PrintedImage> images;
};

struct PrintedPages {
  double width = 8.5, height = 11;
  std::vector<PrintedPage> pages;  // pages after the last printed one are left out
  int labelsUsed = 0;              // Label jobs: the labels the stream went through
};

inline constexpr int kLabelsPerSheet = 30;

// `firstLabel` (0-29) is the place on the sheet of a Label job's first label.
PrintedPages LayOutPages(JobKind kind, std::string_view bytes, int firstLabel = 0);

}  // namespace fin
