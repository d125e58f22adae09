/*
 * Implements FileSystem on POSIX calls. It reports path kinds, lists directories and reads whole
 * ordinary files up to a byte limit. It also writes through hidden temporary files that are later
 * renamed over their targets, updates files in place at offsets, and syncs data and directories. A
 * missing file reads as nullopt, while other failures throw through ThrowErrno or AppError.
 * RealFileSystem hands out one shared instance.
 */
#include "store/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "base/error.h"

namespace fin {

// For example, "a/b" gives "a", "b" gives "." and "/b" gives "/".
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// stat follows symbolic links, and any failure, not only a missing path, reports Missing.
PathKind PosixFileSystem::Kind(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return PathKind::Missing;
  if (S_ISREG(st.st_mode)) return PathKind::File;
  if (S_ISDIR(st.st_mode)) return PathKind::Directory;
  return PathKind::Other;
}

// lstat reports a symbolic link itself rather than what it points to.
PathKind PosixFileSystem::EntryKind(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return PathKind::Missing;
  if (S_ISLNK(st.st_mode)) return PathKind::Link;
  if (S_ISREG(st.st_mode)) return PathKind::File;
  if (S_ISDIR(st.st_mode)) return PathKind::Directory;
  return PathKind::Other;
}

std::vector<std::string> PosixFileSystem::List(const std::string& dir) {
  // The unique_ptr closes the directory on every exit, including the throws below.
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
  if (!d) ThrowErrno(errno, "Cannot read the directory " + dir);
  std::vector<std::string> names;
  // readdir returns null both at the end and on error, so errno is cleared first and read after
  // the loop to tell the two apart.
  errno = 0;
  while (dirent* e = ::readdir(d.get())) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  if (errno != 0) ThrowErrno(errno, "Cannot read the directory " + dir);
  return names;
}

// Uses the larger unit only when it divides exactly. For example, 2097152 gives "2 MB", 3072 gives
// "3 KB" and 1536 gives "1536 bytes".
std::string SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

std::optional<std::string> FileSystem::ReadAtMost(const std::string& path, size_t limit) {
  std::optional<std::string> bytes = Read(path);
  // This default reads the whole file first and only then compares its size with the limit.
  if (bytes && bytes->size() > limit) throw AppError(err::kBadFileName, path + " is larger than " + SizeText(limit) + ".");
  return bytes;
}

namespace {

// The whole of an ordinary file of at most `limit` bytes; `tooLarge` is the
// message for a larger one.
std::optional<std::string> ReadOrdinaryFile(const std::string& path, size_t limit, const std::string& tooLarge) {
  // Without blocking: a FIFO or a device in the place of a file must not hold
  // the program in open() for good.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Only a missing file is answered with nullopt, and every other open failure throws.
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno(errno, "Cannot open " + path);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) ThrowErrno(errno, "Cannot read " + path);
  if (!S_ISREG(st.st_mode)) throw AppError(err::kBadFileName, path + " is not an ordinary file.");
  // The size is checked before any byte is read, so an oversized file costs no reading.
  if (static_cast<uint64_t>(st.st_size) > limit) throw AppError(err::kBadFileName, tooLarge);
  // A regular file reads the same either way; blocking reads are the plain case.
  int flags = ::fcntl(fd, F_GETFL);
  // A failure to clear O_NONBLOCK is ignored, and reading goes on either way.
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A read interrupted by a signal is retried.
      if (errno == EINTR) continue;
      ThrowErrno(errno, "Cannot read " + path);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    // A file that grows while it is read (or lies about its size) stops here.
    if (bytes.size() > limit) throw AppError(err::kBadFileName, tooLarge);
  }
  return bytes;
}

}  // namespace

std::optional<std::string> PosixFileSystem::Read(const std::string& path) {
  return ReadOrdinaryFile(path, kLargestFile, path + " is larger than any FINORAMA file can be.");
}

std::optional<std::string> PosixFileSystem::ReadAtMost(const std::string& path, size_t limit) {
  return ReadOrdinaryFile(path, limit, path + " is larger than " + SizeText(limit) + ".");
}

int PosixFileSystem::CreateTemp(const std::string& path, std::string& tempPath) {
  std::string dir = DirectoryOf(path);
  // The temporary name is hidden, lies in the target's directory and carries the process id and an
  // attempt number.
  std::string stem = dir + "/." + BaseOf(path) + ".tmp-" + std::to_string(::getpid()) + "-";
  struct stat old {};
  bool hasOld = ::stat(path.c_str(), &old) == 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    tempPath = stem + std::to_string(attempt);
    // O_EXCL opens only a file that did not exist, so an existing name moves on to the next
    // attempt.
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // A replacement keeps the old file's permission bits.
      if (hasOld) (void)::fchmod(fd, old.st_mode & 07777);
      return fd;
    }
    if (errno != EEXIST) ThrowErrno(errno, "Cannot create a file in " + dir);
  }
  // Reached only after all 1000 names were taken.
  ThrowErrno(EEXIST, "Cannot create a file in " + dir);
}

void PosixFileSystem::Write(int handle, const char* data, size_t size) {
  // Loops because write may accept fewer bytes than asked.
  while (size > 0) {
    ssize_t n = ::write(handle, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "Cannot write");
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void PosixFileSystem::Sync(int handle) {
  // The data and the size reach the disk; the rest of the inode need not.
  if (::fdatasync(handle) != 0) ThrowErrno(errno, "Cannot flush to the disk");
}

void PosixFileSystem::Close(int handle) {
  // An interrupted close is not treated as an error.
  if (::close(handle) != 0 && errno != EINTR) ThrowErrno(errno, "Cannot close");
}

void PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(errno, "Cannot replace " + to);
}

void PosixFileSystem::Remove(const std::string& path) {
  // Removing a file that is already gone is not an error.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno(errno, "Cannot remove " + path);
}

void PosixFileSystem::SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, "Cannot open the directory " + dir);
  // Some file systems cannot flush a directory; the rename is done all the same.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    // Saves errno before close can change it.
    int e = errno;
    ::close(fd);
    ThrowErrno(e, "Cannot flush the directory " + dir);
  }
  ::close(fd);
}

int PosixFileSystem::OpenForUpdate(const std::string& path) {
  // Creates the file when missing and follows links, with no check on what it opens.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) ThrowErrno(errno, "Cannot open " + path);
  return fd;
}

int PosixFileSystem::OpenRegularForUpdate(const std::string& path, bool create) {
  // O_NOFOLLOW makes a final symbolic link fail with ELOOP, and O_NONBLOCK keeps a FIFO from
  // holding open().
  int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT : 0);
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    if (errno == ELOOP) throw AppError(err::kBadFileName, path + " is a symbolic link.");
    ThrowErrno(errno, "Cannot open " + path);
  }
  struct stat st {};
  // Anything but a regular file is closed and refused.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw AppError(err::kBadFileName, path + " is not an ordinary file.");
  }
  return fd;
}

void PosixFileSystem::WriteAt(int handle, uint64_t offset, const char* data, size_t size) {
  while (size > 0) {
    // pwrite writes at the given offset without moving the file position, looping over partial
    // writes.
    ssize_t n = ::pwrite(handle, data, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "Cannot write");
    }
    data += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
}

void PosixFileSystem::Truncate(int handle, uint64_t size) {
  if (::ftruncate(handle, static_cast<off_t>(size)) != 0) ThrowErrno(errno, "Cannot write");
}

void PosixFileSystem::MakeDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) != 0) ThrowErrno(errno, "Cannot create the directory " + path);
}

void PosixFileSystem::RemoveDirectory(const std::string& path) {
  if (::rmdir(path.c_str()) != 0 && errno != ENOENT) ThrowErrno(errno, "Cannot remove the directory " + path);
}

bool PosixFileSystem::Writable(const std::string& dir) {
  struct statvfs vfs {};
  // A read-only mount answers false first. Otherwise, including when statvfs fails, write and
  // search permission decide.
  if (::statvfs(dir.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY)) return false;
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

FileSystem& RealFileSystem() {
  // The static is built on first use, and every call returns the same instance.
  static PosixFileSystem fs;
  return fs;
}

}  // namespace fin
