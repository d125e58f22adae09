#pragma once
// Reads the little-endian records of the program's own binary files (the
// journal, the history of actions): whole integers of 1-8 bytes and runs of
// bytes, each read refused, without moving, once the bytes run short.

#include <cstdint>
#include <string>
#include <string_view>

namespace fin {

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  // An unsigned integer of `n` bytes, least significant first.
  bool Int(uint64_t& v, int n) {
    if (bytes_.size() - at_ < static_cast<size_t>(n)) return false;
    v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += static_cast<size_t>(n);
    return true;
  }
  bool Bytes(std::string& s, uint64_t n) {
    if (bytes_.size() - at_ < n) return false;
    s.assign(bytes_.substr(at_, static_cast<size_t>(n)));
    at_ += static_cast<size_t>(n);
    return true;
  }
  bool Done() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace fin
