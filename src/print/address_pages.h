#pragma once
// An address printed on an envelope or a label, as plain functions. Lines end
// in carriage return and line feed; no form feed is sent, since the user
// puts each envelope or label in by hand.

#include <array>
#include <string>

namespace fin {

using AddressLines = std::array<std::string, 4>;

// Four return-address lines (four empty lines without one), six empty lines,
// then the four address lines, each after 40 blanks.
std::string EnvelopePage(const AddressLines* returnAddress, const AddressLines& address);

// The four address lines and two empty lines: six lines per label.
std::string LabelPage(const AddressLines& address);

}  // namespace fin
