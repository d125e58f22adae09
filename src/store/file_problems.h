#pragma once
// Damaged data in a file is never trusted: the readers clamp a count to its
// table's bound, read what the file holds, replace a value that is not a number
// by 0, and then report the damage as one file error. They note each problem
// here and throw the first one when they are done.
//
// Error numbers: 62 (input past end) when the file ends before the records or
// items it announces, 63 (bad record number) when a count lies outside its
// table's bounds, 13 (type mismatch) when a value is not of its field's kind
// (an amount that is not a finite number or lies beyond the money limit, a
// malformed or extra item).

#include <string>
#include <string_view>

namespace fin {

constexpr int kTypeMismatch = 13;

class FileProblems {
 public:
  // Keeps the first problem noted.
  void Note(int code, std::string message);
  bool Any() const { return code_ != 0; }
  int Code() const { return code_; }
  const std::string& Message() const { return message_; }
  void ThrowIfAny() const;

  // A count read from `file`, clamped to 0..bound.
  int Count(int raw, int bound, std::string_view file);
  // An amount read from record `record` of `file`: itself when it is a
  // number within the money limit (+-9999999.99), else 0.
  double Real(double raw, std::string_view file, int record);
  // A figure that no money text holds (a loan's principal, computed from its
  // payments): itself when it is a number, else 0.
  double Finite(double raw, std::string_view file, int record);

 private:
  int code_ = 0;
  std::string message_;
};

}  // namespace fin
