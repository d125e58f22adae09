#pragma once
// Shared by the fuzz harnesses: the input as a byte string, and a check that
// aborts (so the fuzzer reports it) when a property fails.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fin::fuzz {

inline std::string Bytes(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
  }
}

}  // namespace fin::fuzz
