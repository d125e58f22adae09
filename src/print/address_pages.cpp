/*
 * Builds the page text for an envelope or a label from address lines.
 */
#include "print/address_pages.h"

namespace fin {

namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string EnvelopePage(const AddressLines* returnAddress, const AddressLines& address) {
  std::string bytes;
  // Without a return address, four empty lines are still written, so the address always starts on
  // the eleventh line.
  for (size_t i = 0; i < 4; ++i) bytes += (returnAddress ? (*returnAddress)[i] : std::string()) + kLineEnd;
  for (int i = 0; i < 6; ++i) bytes += kLineEnd;
  for (const std::string& line : address) bytes += std::string(40, ' ') + line + kLineEnd;
  return bytes;
}

std::string LabelPage(const AddressLines& address) {
  std::string bytes;
  for (const std::string& line : address) bytes += line + kLineEnd;
  bytes += kLineEnd;
  bytes += kLineEnd;
  return bytes;
}

}  // namespace fin
