/*
 * Lets file readers keep going over damaged data: each check returns a usable value (clamped or 0)
 * and notes the problem. Only the first note is kept, and ThrowIfAny raises it as an AppError once
 * reading is done.
 */
#include "store/file_problems.h"

#include <cmath>
#include <cstdio>

#include "base/error.h"
#include "base/money.h"

namespace fin {

void FileProblems::Note(int code, std::string message) {
  // Later problems are dropped, so the error reported is the earliest one found.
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
  // For example, 40 against a bound of 32 gives 32, and -1 gives 0.
  return raw < 0 ? 0 : bound;
}

namespace {

std::string Where(std::string_view file, int record) {
  return std::string(file) + ", record " + std::to_string(record) + ": ";
}

}  // namespace

double FileProblems::Finite(double raw, std::string_view file, int record) {
  if (std::isfinite(raw)) return raw;
  Note(kTypeMismatch, Where(file, record) + "an amount is not a number; it reads as 0.");
  return 0;
}

double FileProblems::Real(double raw, std::string_view file, int record) {
  // A NaN or infinite value takes Finite's message rather than the money-limit one.
  if (!std::isfinite(raw)) return Finite(raw, file, record);
  if (std::fabs(raw) <= kMoneyLimit) return raw;
  char shown[32];
  // Amounts below 1e12 are shown with cents, and larger ones in %.6g so that they fit the 32-byte
  // buffer.
  std::snprintf(shown, sizeof shown, std::fabs(raw) < 1e12 ? "%.2f" : "%.6g", raw);
  Note(kTypeMismatch, Where(file, record) + "the amount " + shown + " lies beyond the money limit; it reads as 0.");
  return 0;
}

}  // namespace fin
