#pragma once
// A file system for tests: the real one, except that it can be told to fail
// the Nth write, the flush or the rename with a given errno, or to stop dead
// at the Nth write as a killed process would (no clean-up afterwards).

#include <map>
#include <string>

#include "store/file_system.h"

namespace fin {

// Thrown where the process "dies"; nothing in the program catches it on purpose.
struct SimulatedKill {};

class FaultyFileSystem : public PosixFileSystem {
 public:
  int failWriteAt = 0;   // 1-based write call that fails; 0 never
  bool failSync = false;
  bool failRename = false;
  int killAtWrite = 0;   // 1-based write call at which the process stops
  bool failAllWrites = false;  // a disk that refuses every write, as a read-only one does
  // This many writes in place into files other than the journal fail (-1:
  // all of them): the journal's record is flushed, the data files cannot take it.
  int dataFileWritesToFail = 0;
  bool readOnlyDirectories = false;  // Writable answers false, as on a read-only mount
  int errnoValue = 0;    // ENOSPC, EIO...

  int writes = 0;
  int renames = 0;

  void Write(int handle, const char* data, size_t size) override;
  // Writes in place count as writes too.
  void WriteAt(int handle, uint64_t offset, const char* data, size_t size) override;
  void Sync(int handle) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
  int OpenForUpdate(const std::string& path) override;
  void Close(int handle) override;
  bool Writable(const std::string& dir) override;

 private:
  bool killed_ = false;
  std::map<int, std::string> paths_;  // the path of each handle opened for update
};

}  // namespace fin
