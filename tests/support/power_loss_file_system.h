#pragma once
// A file system for tests that loses power: writes in place reach the disk
// only when their file is flushed, and the creation or removal of a file only
// when its directory is flushed. Until then they are kept apart; at the
// chosen flush call the "machine" stops (SimulatedKill), and CrashState gives
// what the disk could hold afterwards with any subset of the unflushed
// changes lost, in any order. (Files replaced by a rename are taken as
// durable at once: only changes in place are held back.)

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/file_system.h"
#include "support/faulty_file_system.h"

namespace fin {

class PowerLossFileSystem : public PosixFileSystem {
 public:
  int lossAtFlush = 0;  // 1-based flush (Sync or SyncDirectory) before which the power goes; 0 never
  int flushes = 0;      // flushes made
  bool lost = false;

  // One change not yet on the disk.
  struct Change {
    enum Kind { Write, Truncate, Create, Remove } kind;
    std::string path;
    uint64_t offset = 0;  // Write: where; Truncate: the new length
    std::string bytes;
  };
  const std::vector<Change>& Unflushed() const { return pending_; }
  // The files as the disk holds them after the loss when only the unflushed
  // changes marked in `keep` reached it: each path touched, with its bytes or
  // nothing when it does not exist.
  std::map<std::string, std::optional<std::string>> CrashState(const std::vector<bool>& keep) const;
  // Writes a crash state into the copy `to` of the directory `from`.
  static void Apply(const std::map<std::string, std::optional<std::string>>& state, const std::string& from,
                    const std::string& to);

  int OpenForUpdate(const std::string& path) override;
  int OpenRegularForUpdate(const std::string& path, bool create) override;
  void WriteAt(int handle, uint64_t offset, const char* data, size_t size) override;
  void Truncate(int handle, uint64_t size) override;
  void Sync(int handle) override;
  void Close(int handle) override;
  void Remove(const std::string& path) override;
  void SyncDirectory(const std::string& dir) override;
  void Write(int handle, const char* data, size_t size) override;
  void Rename(const std::string& from, const std::string& to) override;

 private:
  struct Durable {
    bool exists = false;
    std::string bytes;
  };
  void Touch(const std::string& path);
  void Flush();  // counts a flush; the power goes at the chosen one
  void Alive() const {
    if (lost) throw SimulatedKill{};
  }
  std::map<std::string, Durable> durable_;
  std::vector<Change> pending_;
  std::map<int, std::string> paths_;
};

}  // namespace fin
