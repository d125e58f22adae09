/*
 * Simulates a disk that keeps only what was flushed. Each change is made on the real disk by
 * PosixFileSystem and also queued in pending_, while durable_ holds each touched path's surviving
 * state, which Touch snapshots before the first change. Sync moves one file's writes and
 * truncations into durable_, and SyncDirectory moves the creations and removals of one directory.
 * Flush counts both kinds of sync; at lossAtFlush it sets lost and throws before that sync applies
 * anything, and from then on Alive makes later calls throw. CrashState replays a chosen subset of
 * pending_ over durable_, and Apply writes the result into a copy of a directory.
 */
#include "support/power_loss_file_system.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fin {

namespace {

// Replays one Change on a file image. A write past the end zero-fills the gap: bytes "abc" with a
// Write of "xy" at offset 5 become "abc", two '\0', then "xy". Truncate both shrinks and
// zero-extends.
void ApplyChange(bool& exists, std::string& bytes, const PowerLossFileSystem::Change& c) {
  switch (c.kind) {
    case PowerLossFileSystem::Change::Create:
      // The bytes are the new file's own: cleared when it was made, or flushed since.
      exists = true;
      break;
    case PowerLossFileSystem::Change::Remove:
      exists = false;
      bytes.clear();
      break;
    case PowerLossFileSystem::Change::Write:
      // A write to a file whose creation was dropped leaves the file absent.
      if (!exists) break;
      if (bytes.size() < c.offset + c.bytes.size()) bytes.resize(static_cast<size_t>(c.offset) + c.bytes.size(), '\0');
      bytes.replace(static_cast<size_t>(c.offset), c.bytes.size(), c.bytes);
      break;
    case PowerLossFileSystem::Change::Truncate:
      if (exists) bytes.resize(static_cast<size_t>(c.offset), '\0');
      break;
  }
}

}  // namespace

// Only the first call for a path snapshots the real file, before this object changes it; a missing
// file gives exists false and no bytes.
void PowerLossFileSystem::Touch(const std::string& path) {
  if (durable_.count(path)) return;
  Durable d;
  if (std::optional<std::string> bytes = PosixFileSystem::Read(path)) {
    d.exists = true;
    d.bytes = std::move(*bytes);
  }
  durable_[path] = std::move(d);
}

// The count rises before the comparison, so lossAtFlush 1 stops the first sync and 0 never
// matches.
void PowerLossFileSystem::Flush() {
  Alive();
  if (++flushes == lossAtFlush) {
    lost = true;
    throw SimulatedKill{};
  }
}

int PowerLossFileSystem::OpenForUpdate(const std::string& path) {
  Alive();
  Touch(path);
  // Checked before opening, since opening may create the file; only a file that was missing queues
  // a Create.
  const bool fresh = Kind(path) == PathKind::Missing;
  int handle = PosixFileSystem::OpenForUpdate(path);
  if (fresh) pending_.push_back({Change::Create, path, 0, {}});
  paths_[handle] = path;
  return handle;
}

int PowerLossFileSystem::OpenRegularForUpdate(const std::string& path, bool create) {
  Alive();
  Touch(path);
  const bool fresh = Kind(path) == PathKind::Missing;
  int handle = PosixFileSystem::OpenRegularForUpdate(path, create);
  if (fresh) pending_.push_back({Change::Create, path, 0, {}});
  paths_[handle] = path;
  return handle;
}

void PowerLossFileSystem::WriteAt(int handle, uint64_t offset, const char* data, size_t size) {
  Alive();
  PosixFileSystem::WriteAt(handle, offset, data, size);
  pending_.push_back({Change::Write, paths_[handle], offset, std::string(data, size)});
}

void PowerLossFileSystem::Truncate(int handle, uint64_t size) {
  Alive();
  PosixFileSystem::Truncate(handle, size);
  pending_.push_back({Change::Truncate, paths_[handle], size, {}});
}

void PowerLossFileSystem::Sync(int handle) {
  Flush();
  // The file's data reaches the disk; its name waits for its directory.
  auto it = paths_.find(handle);
  if (it == paths_.end()) return;  // a temporary file: durable at once
  const std::string& path = it->second;
  Durable& d = durable_[path];
  bool exists = true;
  for (auto c = pending_.begin(); c != pending_.end();) {
    if (c->path == path && (c->kind == Change::Write || c->kind == Change::Truncate)) {
      ApplyChange(exists, d.bytes, *c);
      c = pending_.erase(c);
    } else {
      // A Create still waiting for its directory means this file began empty, so the durable bytes
      // restart from nothing before the later writes are applied.
      if (c->path == path && c->kind == Change::Create) d.bytes.clear();
      ++c;
    }
  }
}

void PowerLossFileSystem::Close(int handle) {
  paths_.erase(handle);
  // Close never calls Alive, so handles can still be released after the loss.
  if (!lost) PosixFileSystem::Close(handle);
  else ::close(handle);
}

void PowerLossFileSystem::Remove(const std::string& path) {
  Alive();
  Touch(path);
  const bool existed = Kind(path) != PathKind::Missing;
  PosixFileSystem::Remove(path);
  if (existed) pending_.push_back({Change::Remove, path, 0, {}});
}

void PowerLossFileSystem::SyncDirectory(const std::string& dir) {
  Flush();
  for (auto c = pending_.begin(); c != pending_.end();) {
    if (DirectoryOf(c->path) == dir && (c->kind == Change::Create || c->kind == Change::Remove)) {
      Durable& d = durable_[c->path];
      d.exists = c->kind == Change::Create;
      if (!d.exists) d.bytes.clear();
      c = pending_.erase(c);
    } else {
      ++c;
    }
  }
}

void PowerLossFileSystem::Write(int handle, const char* data, size_t size) {
  Alive();
  PosixFileSystem::Write(handle, data, size);
}

void PowerLossFileSystem::Rename(const std::string& from, const std::string& to) {
  Alive();
  PosixFileSystem::Rename(from, to);
  // Durable at once, as the header says.
  if (auto d = durable_.find(to); d != durable_.end()) {
    d->second.exists = true;
    d->second.bytes = PosixFileSystem::Read(to).value_or(std::string());
  }
}

std::map<std::string, std::optional<std::string>> PowerLossFileSystem::CrashState(const std::vector<bool>& keep) const {
  std::map<std::string, Durable> files = durable_;
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Changes past the end of keep are kept. For example, pending Create a then Write a with keep
    // {true, false} leaves a existing with its durable bytes, which are empty for a new file.
    if (i < keep.size() && !keep[i]) continue;
    Durable& d = files[pending_[i].path];
    ApplyChange(d.exists, d.bytes, pending_[i]);
  }
  std::map<std::string, std::optional<std::string>> state;
  for (const auto& [path, d] : files) state[path] = d.exists ? std::optional<std::string>(d.bytes) : std::nullopt;
  return state;
}

void PowerLossFileSystem::Apply(const std::map<std::string, std::optional<std::string>>& state, const std::string& from,
                                const std::string& to) {
  for (const auto& [path, bytes] : state) {
    // Only paths whose directory equals from are copied; a path with no bytes in the state removes
    // the target, and errors are ignored.
    if (DirectoryOf(path) != from) continue;
    const std::string target = to + "/" + BaseOf(path);
    if (bytes) {
      std::ofstream(target, std::ios::binary | std::ios::trunc) << *bytes;
    } else {
      std::error_code ec;
      std::filesystem::remove(target, ec);
    }
  }
}

}  // namespace fin
