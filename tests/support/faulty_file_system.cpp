/*
 * Wraps the real POSIX file system and injects faults into writes, flushes and renames. Write and
 * WriteAt share one `writes` counter, so `failWriteAt` and `killAtWrite` count both kinds of write
 * together. Each write checks, in order: the kill, then the refusal of every write, then (WriteAt
 * only) the failures meant for data files, then the failure at the Nth write. OpenForUpdate
 * records each handle's path so that WriteAt can tell the journal from data files, and Close
 * forgets it. After a simulated kill, Remove does nothing, so the files the dead process left stay
 * on disk.
 */
#include "support/faulty_file_system.h"

#include "base/error.h"
#include "store/journal.h"

namespace fin {

void FaultyFileSystem::Write(int handle, const char* data, size_t size) {
  ++writes;
  // The kill is checked first, so if it falls on the same count as `failWriteAt`, the kill
  // happens.
  if (writes == killAtWrite) {
    // Half the chunk reaches the disk, then the process is gone.
    PosixFileSystem::Write(handle, data, size / 2);
    killed_ = true;
    throw SimulatedKill{};
  }
  if (failAllWrites) ThrowErrno(errnoValue, "Cannot write");
  if (writes == failWriteAt) {
    PosixFileSystem::Write(handle, data, size / 2);  // a short write, as a full disk gives
    ThrowErrno(errnoValue, "Cannot write");
  }
  PosixFileSystem::Write(handle, data, size);
}

void FaultyFileSystem::WriteAt(int handle, uint64_t offset, const char* data, size_t size) {
  ++writes;
  if (writes == killAtWrite) {
    PosixFileSystem::WriteAt(handle, offset, data, size / 2);
    killed_ = true;
    throw SimulatedKill{};
  }
  if (failAllWrites) ThrowErrno(errnoValue, "Cannot write");
  // A negative count is never decremented, so every such write fails. A positive count runs down
  // to zero. A handle not opened through OpenForUpdate gets an empty path from the map's
  // operator[], which counts as not being the journal.
  if (dataFileWritesToFail != 0 && BaseOf(paths_[handle]) != kJournalFile) {
    if (dataFileWritesToFail > 0) --dataFileWritesToFail;
    ThrowErrno(errnoValue, "Cannot write");
  }
  if (writes == failWriteAt) {
    PosixFileSystem::WriteAt(handle, offset, data, size / 2);
    ThrowErrno(errnoValue, "Cannot write");
  }
  PosixFileSystem::WriteAt(handle, offset, data, size);
}

int FaultyFileSystem::OpenForUpdate(const std::string& path) {
  int handle = PosixFileSystem::OpenForUpdate(path);
  paths_[handle] = path;
  return handle;
}

void FaultyFileSystem::Close(int handle) {
  paths_.erase(handle);
  PosixFileSystem::Close(handle);
}

bool FaultyFileSystem::Writable(const std::string& dir) {
  return !readOnlyDirectories && PosixFileSystem::Writable(dir);
}

void FaultyFileSystem::Sync(int handle) {
  if (failSync) ThrowErrno(errnoValue, "Cannot flush to the disk");
  PosixFileSystem::Sync(handle);
}

void FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  ++renames;
  if (failRename) ThrowErrno(errnoValue, "Cannot replace " + to);
  PosixFileSystem::Rename(from, to);
}

void FaultyFileSystem::Remove(const std::string& path) {
  if (!killed_) PosixFileSystem::Remove(path);
}

}  // namespace fin
