/*
 * Sorts the program's error numbers into the handler's classes and turns an errno into one of
 * those numbers, so that failed system calls reach the handler as AppErrors with the system's
 * message appended.
 */
#include "base/error.h"

#include <cerrno>
#include <cstring>

namespace fin {

// Every number not listed here, kFileNotFound among them, is Other.
ErrorClass ClassOfError(int code) {
  switch (code) {
    case err::kDeviceTimeout:
    case err::kDeviceFault:
    case err::kOutOfPaper:
      return ErrorClass::Device;
    case err::kDeviceIo:
    case err::kDiskFull:
    case err::kDiskNotReady:
    case err::kDiskMedia:
      return ErrorClass::Disk;
    case err::kOutOfMemory:
    case err::kOutOfTextSpace:
      return ErrorClass::Memory;
    default:
      return ErrorClass::Other;
  }
}

// Several errno values share one number: permission and read-only errors become kDiskNotReady, and
// any unlisted errno becomes kDeviceIo, which ClassOfError puts in the Disk class.
int ErrorCodeFromErrno(int e) {
  switch (e) {
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case ENOSPC:
    case EDQUOT: return err::kDiskFull;
    case EIO: return err::kDeviceIo;
    case EACCES:
    case EPERM:
    case EROFS: return err::kDiskNotReady;
    case ENOMEM: return err::kOutOfMemory;
    case ENAMETOOLONG:
    case EINVAL: return err::kBadFileName;
    case EISDIR: return err::kPathAccess;
    default: return err::kDeviceIo;
  }
}

void ThrowErrno(int errnoValue, const std::string& what) {
  // The message reads as the caller's text, a colon, and the system's text for the errno.
  throw AppError(ErrorCodeFromErrno(errnoValue), what + ": " + std::strerror(errnoValue));
}

}  // namespace fin
