#pragma once
// Shared pieces of the store tests: file bytes built by hand from the layouts
// (independently of the program's writers), a feedback that records what it is
// told, and a fixture with a data directory and a program directory.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/feedback.h"
#include "model/ledger_state.h"
#include "store/data_store.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace fin::bytes {

// A 3-byte integer field: little-endian 16 bits and a blank.
inline std::string Int3(int v) {
  auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8), ' '};
}
inline std::string Int2(int v) { return Int3(v).substr(0, 2); }
// An 8-byte double as this (little-endian) machine holds it.
inline std::string Real(double v) {
  char b[8];
  std::memcpy(b, &v, 8);
  return std::string(b, 8);
}
inline double RealAt(const std::string& s, size_t at) {
  double v;
  std::memcpy(&v, s.data() + at, 8);
  return v;
}
inline int IntAt(const std::string& s, size_t at) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8)));
}
inline std::string Text(const std::string& s, size_t n) {
  std::string out = s.substr(0, n);
  out.resize(n, ' ');
  return out;
}
inline std::string Zeros(size_t n) { return std::string(n, '\0'); }
// A record of length n: the given bytes, then `fill` up to n.
inline std::string Rec(const std::string& s, size_t n, char fill = '\0') {
  std::string out = s.substr(0, n);
  out.resize(n, fill);
  return out;
}
// Record r (1-based) of a file image.
inline std::string RecordOf(const std::string& file, size_t length, int r) {
  return file.substr(static_cast<size_t>(r - 1) * length, length);
}

// A 50-byte account record.
inline std::string AccountRec(const std::string& name, const std::string& code, double ytd, double budget,
                              double month) {
  return Text(name, 24) + Text(code, 2) + Real(ytd) + Real(budget) + Real(month);
}
// A 50-byte transaction record.
inline std::string TrnRec(const std::string& cleared, const std::string& tax, const std::string& day,
                          const std::string& src, const std::string& dst, const std::string& check,
                          const std::string& memo, const std::string& column, double amount,
                          const std::string& dir = " 1", const std::string& bank = " 0") {
  return Text(cleared, 1) + Text(tax, 1) + Text(day, 2) + Text(src, 2) + Text(dst, 2) + Text(check, 4) +
         Text(memo, 24) + Text(column, 2) + Text(dir, 2) + Text(bank, 2) + Real(amount);
}
inline std::string TrnCount(int n) { return Int2(n) + std::string(48, ' '); }

}  // namespace fin::bytes

namespace fin {

class RecordingFeedback : public Feedback {
 public:
  void ShowStatusLine(std::string_view text) override { status.emplace_back(text); }
  void ShowBusyLabel(int blink) override { busy.push_back(blink); }
  std::vector<std::string> status;
  std::vector<int> busy;
};

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() : store(st, program.Path(), fs, feedback) {
    st.DataPath = data.Path();
    st.DataOpen = 1;
  }

  // Expects `fn` to throw an AppError with `code`.
  template <class Fn>
  void ExpectError(int code, Fn fn) {
    try {
      fn();
      ADD_FAILURE() << "no error thrown; expected " << code;
    } catch (const AppError& e) {
      EXPECT_EQ(e.Code(), code) << e.what();
    }
  }

  TempDir data;
  TempDir program;
  LedgerState st;
  FaultyFileSystem fs;
  RecordingFeedback feedback;
  DataStore store;
};

}  // namespace fin
