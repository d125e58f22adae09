#pragma once
// A fixed table indexed from 1, as the ledger's tables are. An index outside
// 1..N is a program error and throws rather than touching memory it does not own.

#include <array>
#include <stdexcept>
#include <string>

namespace fin {

template <class T, int N>
class Indexed {
 public:
  static constexpr int kBound = N;
  T& operator[](int i) { return items_[Check(i)]; }
  const T& operator[](int i) const { return items_[Check(i)]; }
  void Fill(const T& value) { items_.fill(value); }

 private:
  static size_t Check(int i) {
    if (i < 1 || i > N) throw std::out_of_range("table index " + std::to_string(i) + " outside 1.." + std::to_string(N));
    return static_cast<size_t>(i - 1);
  }
  std::array<T, N> items_{};
};

}  // namespace fin
