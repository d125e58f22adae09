#pragma once
// The operating system's file calls, behind one small interface so that tests
// can make any write, the flush or the rename fail and see that nothing is lost.
// Every failure is thrown as an AppError carrying the program's error number.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fin {

// Link is told only by EntryKind, which does not follow a symbolic link.
enum class PathKind { Missing, File, Directory, Other, Link };

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual PathKind Kind(const std::string& path) = 0;
  // The directory entry itself: a symbolic link is a Link, wherever it points.
  virtual PathKind EntryKind(const std::string& path) = 0;
  // The names in a directory, without "." and "..".
  virtual std::vector<std::string> List(const std::string& dir) = 0;
  // The whole file, or nothing when it does not exist.
  virtual std::optional<std::string> Read(const std::string& path) = 0;
  // The same for a file that is not the program's own (a statement): at most
  // `limit` bytes, else an AppError that names the file and the limit.
  virtual std::optional<std::string> ReadAtMost(const std::string& path, size_t limit);

  // Writing a new file image beside `path`: a fresh temporary file in the same
  // directory (with the permissions of `path` when it exists), written,
  // flushed to the disk, closed and renamed over `path`.
  virtual int CreateTemp(const std::string& path, std::string& tempPath) = 0;
  // Writes all of `size` bytes or throws.
  virtual void Write(int handle, const char* data, size_t size) = 0;
  virtual void Sync(int handle) = 0;
  virtual void Close(int handle) = 0;
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
  // Makes a rename in the directory durable.
  virtual void SyncDirectory(const std::string& dir) = 0;

  // Changing a file in place (the journal and the files it applies to): opens
  // `path` for reading and writing, creating it empty when it does not exist.
  virtual int OpenForUpdate(const std::string& path) = 0;
  // The same for a file that must be an ordinary file of its directory: a
  // symbolic link is not followed and nothing but an ordinary file is opened
  // (a FIFO does not block); the file is created only when `create` is set.
  virtual int OpenRegularForUpdate(const std::string& path, bool create) = 0;
  // Writes all of `size` bytes at `offset` or throws.
  virtual void WriteAt(int handle, uint64_t offset, const char* data, size_t size) = 0;
  virtual void Truncate(int handle, uint64_t size) = 0;
  // Creates the directory `path` in an existing parent; fails when it exists.
  virtual void MakeDirectory(const std::string& path) = 0;
  // Removes the empty directory `path`.
  virtual void RemoveDirectory(const std::string& path) = 0;
  // Whether files in the existing directory `dir` can be changed (false on a
  // read-only mount or without the right to write there).
  virtual bool Writable(const std::string& dir) = 0;
};

// More than any file of the program can hold: month files are some 18 KB, the
// help file and a journal of a whole year's changes well under a megabyte.
constexpr size_t kLargestFile = 16u << 20;

// The real file system of this machine. Read and ReadAtMost refuse anything
// that is not an ordinary file (a FIFO, a device, a directory) without
// blocking, and a file larger than their limit, with a message naming it.
class PosixFileSystem : public FileSystem {
 public:
  PathKind Kind(const std::string& path) override;
  PathKind EntryKind(const std::string& path) override;
  std::vector<std::string> List(const std::string& dir) override;
  std::optional<std::string> Read(const std::string& path) override;
  std::optional<std::string> ReadAtMost(const std::string& path, size_t limit) override;
  int CreateTemp(const std::string& path, std::string& tempPath) override;
  void Write(int handle, const char* data, size_t size) override;
  void Sync(int handle) override;
  void Close(int handle) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
  void SyncDirectory(const std::string& dir) override;
  int OpenForUpdate(const std::string& path) override;
  int OpenRegularForUpdate(const std::string& path, bool create) override;
  void WriteAt(int handle, uint64_t offset, const char* data, size_t size) override;
  void Truncate(int handle, uint64_t size) override;
  void MakeDirectory(const std::string& path) override;
  void RemoveDirectory(const std::string& path) override;
  bool Writable(const std::string& dir) override;
};

// A size for a message: "64 MB", "512 KB", "100 bytes".
std::string SizeText(size_t bytes);

// The directory part of a path ("." when it has none, "/" for the root) and
// its last part.
std::string DirectoryOf(const std::string& path);
std::string BaseOf(const std::string& path);

// One shared instance for code that needs no other.
FileSystem& RealFileSystem();

}  // namespace fin
