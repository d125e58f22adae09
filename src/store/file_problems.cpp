#include "store/file_problems.h"

#include <cmath>

#include "base/error.h"

namespace fin {

void FileProblems::Note(int code, std::string message) {
  if (code_ != 0) return;
  code_ = code;
  message_ = std::move(message);
}

void FileProblems::ThrowIfAny() const {
  if (code_ != 0) throw AppError(code_, message_);
}

int FileProblems::Count(int raw, int bound, std::string_view file) {
  if (raw >= 0 && raw <= bound) return raw;
  Note(err::kBadRecordNumber,
       std::string(file) + ": a count of " + std::to_string(raw) + " lies outside 0-" + std::to_string(bound) + ".");
  return raw < 0 ? 0 : bound;
}

double FileProblems::Real(double raw, std::string_view file) {
  if (std::isfinite(raw)) return raw;
  Note(kTypeMismatch, std::string(file) + ": an amount is not a number; it reads as 0.");
  return 0;
}

}  // namespace fin
