// Envelopes and labels as printed bytes.

#include "print/address_pages.h"

#include <gtest/gtest.h>

namespace fin {
namespace {

// Each line is 30 columns wide and the fourth is all blanks. The expected pages print these lines
// as they are, trailing blanks included.
const AddressLines kTo = {"Power Co                      ", "12 Main St                    ",
                          "Springfield                   ", "                              "};
const std::string k40(40, ' ');

// The return address starts at the left margin, its empty fourth line still ending in CR LF. Six
// empty lines follow, so 4 + 6 = 10 lines come before the address. Each address line is indented
// by 40 blanks.
TEST(EnvelopePage, WithReturnAddress) {
  AddressLines from = {"Pat Smith", "1 Elm Road", "Shelbyville", ""};
  EXPECT_EQ(EnvelopePage(&from, kTo),
            "Pat Smith\r\n1 Elm Road\r\nShelbyville\r\n\r\n"
            "\r\n\r\n\r\n\r\n\r\n\r\n" +
                k40 + kTo[0] + "\r\n" + k40 + kTo[1] + "\r\n" + k40 + kTo[2] + "\r\n" + k40 + kTo[3] + "\r\n");
}

// Without a return address, ten empty lines take its place, so the address lands on the same
// printed line either way. No form feed is sent.
TEST(EnvelopePage, WithoutReturnAddressTenEmptyLinesComeFirst) {
  std::string page = EnvelopePage(nullptr, kTo);
  std::string tenEmpty;
  for (int i = 0; i < 10; ++i) tenEmpty += "\r\n";
  EXPECT_EQ(page, tenEmpty + k40 + kTo[0] + "\r\n" + k40 + kTo[1] + "\r\n" + k40 + kTo[2] + "\r\n" + k40 + kTo[3] +
                      "\r\n");
  EXPECT_EQ(page.find('\f'), std::string::npos);
}

// A label is the four address lines at the left margin plus two empty lines, six lines in all.
TEST(LabelPage, SixLinesNoIndent) {
  EXPECT_EQ(LabelPage(kTo), kTo[0] + "\r\n" + kTo[1] + "\r\n" + kTo[2] + "\r\n" + kTo[3] + "\r\n\r\n\r\n");
}

}  // namespace
}  // namespace fin
