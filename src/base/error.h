#pragma once
// Failures travel as exceptions that carry the program's error number. The one
// error handler of the shell sorts them into classes: a printer or device that
// does not answer, a disk that fails, memory, and everything else by number.

#include <stdexcept>
#include <string>

namespace fin {

enum class ErrorClass { Device, Disk, Memory, Other };

// The error numbers the handler tells apart; every other number is shown as is.
namespace err {
constexpr int kOutOfMemory = 7;
constexpr int kOutOfTextSpace = 14;
constexpr int kDeviceTimeout = 24;
constexpr int kDeviceFault = 25;
constexpr int kOutOfPaper = 27;
constexpr int kBadFileName = 52;
constexpr int kFileNotFound = 53;
constexpr int kDeviceIo = 57;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadRecordNumber = 63;
constexpr int kPermissionDenied = 70;
constexpr int kDiskNotReady = 71;
constexpr int kDiskMedia = 72;
constexpr int kPathAccess = 75;
constexpr int kPathNotFound = 76;
}  // namespace err

ErrorClass ClassOfError(int code);

// Maps an errno value of the operating system to the program's error number.
int ErrorCodeFromErrno(int errnoValue);

class AppError : public std::runtime_error {
 public:
  AppError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int Code() const { return code_; }
  ErrorClass Class() const { return ClassOfError(code_); }

 private:
  int code_;
};

// The base of the exceptions that end the session rather than a command: the
// key script ran out, the system asked the program to end, or it must stop.
// No failure handler tells or swallows one; each re-throws it to the top.
// (Not a std::exception, so that a handler of failures never takes one for one.)
class SessionEnding {
 public:
  virtual ~SessionEnding() = default;
};

// Throws the AppError for the current errno, naming what failed.
[[noreturn]] void ThrowErrno(int errnoValue, const std::string& what);

}  // namespace fin
