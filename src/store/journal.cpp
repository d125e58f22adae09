#include "store/journal.h"

#include <array>

#include "base/error.h"
#include "store/byte_reader.h"
#include "store/file_names.h"

namespace fin {

namespace {

constexpr std::string_view kMagic = "FJR1";
constexpr size_t kHeader = 16;  // magic, sequence, payload length, checksum
// Changed stretches this close together are written as one.
constexpr size_t kMergeGap = 8;

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutInt(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads little-endian integers and byte strings, refusing to run past the end.
std::string JournalPath(const std::string& dir) { return dir + "/" + kJournalFile; }

// A name a record may write to: a plain file name of this directory.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name != kJournalFile;
}

// Runs `step` on an open handle and closes it, closing also when it throws.
template <class Step>
void ThenClose(FileSystem& fs, int handle, Step step) {
  try {
    step(handle);
  } catch (...) {
    try {
      fs.Close(handle);
    } catch (...) {
    }
    throw;
  }
  fs.Close(handle);
}

// Opens, runs `step` on the handle and closes.
template <class Step>
void WithFile(FileSystem& fs, const std::string& path, Step step) {
  ThenClose(fs, fs.OpenForUpdate(path), step);
}

void WriteRanges(FileSystem& fs, int handle, const std::vector<JournalRange>& ranges, uint64_t length) {
  for (const JournalRange& r : ranges) fs.WriteAt(handle, r.offset, r.bytes.data(), r.bytes.size());
  fs.Truncate(handle, length);
}

[[noreturn]] void Refuse(const std::string& dir, const std::string& why) {
  throw AppError(err::kBadFileName, "The journal " + JournalPath(dir) + " cannot be replayed: " + why +
                                        ". It was left as it is, and no file was changed.");
}

}  // namespace

std::vector<JournalRange> ChangedRanges(std::string_view before, std::string_view after) {
  std::vector<JournalRange> ranges;
  size_t i = 0;
  const size_t n = after.size();
  auto differs = [&](size_t k) { return k >= before.size() || before[k] != after[k]; };
  while (i < n) {
    if (!differs(i)) {
      ++i;
      continue;
    }
    size_t start = i, end = i + 1;
    size_t k = end;
    while (k < n) {
      if (differs(k)) {
        end = ++k;
      } else if (k - end >= kMergeGap) {
        break;
      } else {
        ++k;
      }
    }
    ranges.push_back({start, std::string(after.substr(start, end - start))});
    i = end;
  }
  return ranges;
}

std::string EncodeJournalRecord(uint32_t sequence, const std::vector<JournalFileChange>& files) {
  std::string payload;
  PutInt(payload, files.size(), 4);
  for (const JournalFileChange& f : files) {
    PutInt(payload, f.name.size(), 2);
    payload += f.name;
    PutInt(payload, f.length, 8);
    PutInt(payload, f.ranges.size(), 4);
    for (const JournalRange& r : f.ranges) {
      PutInt(payload, r.offset, 8);
      PutInt(payload, r.bytes.size(), 4);
      payload += r.bytes;
    }
  }
  std::string record(kMagic);
  PutInt(record, sequence, 4);
  PutInt(record, payload.size(), 4);
  PutInt(record, Crc32(payload), 4);
  return record + payload;
}

JournalDecoding DecodeJournalChecked(std::string_view bytes) {
  JournalDecoding out;
  size_t at = 0;
  for (uint32_t expected = 1;; ++expected) {
    if (bytes.size() - at < kHeader || bytes.substr(at, 4) != kMagic) break;
    ByteReader head(bytes.substr(at + 4, kHeader - 4));
    uint64_t sequence = 0, length = 0, crc = 0;
    head.Int(sequence, 4);
    head.Int(length, 4);
    head.Int(crc, 4);
    if (sequence != expected || bytes.size() - at - kHeader < length) break;
    std::string_view payload = bytes.substr(at + kHeader, static_cast<size_t>(length));
    if (Crc32(payload) != crc) break;

    // The record is whole: from here on, anything amiss is a fault, not a tear.
    const std::string which = "record " + std::to_string(expected);
    auto fault = [&](const std::string& why) { out.fault = which + " " + why; };
    ByteReader in(payload);
    std::vector<JournalFileChange> files;
    uint64_t count = 0;
    if (!in.Int(count, 4)) fault("is cut short");
    for (uint64_t f = 0; out.fault.empty() && f < count; ++f) {
      JournalFileChange change;
      uint64_t nameLength = 0, rangeCount = 0;
      if (!in.Int(nameLength, 2) || !in.Bytes(change.name, nameLength) || !in.Int(change.length, 8) ||
          !in.Int(rangeCount, 4)) {
        fault("is cut short");
        break;
      }
      if (!IsPlainName(change.name)) {
        fault("names \"" + change.name + "\", which is no file of the directory");
        break;
      }
      if (change.length > kLargestFile) {
        fault("makes " + change.name + " " + std::to_string(change.length) +
              " bytes long, more than any FINORAMA file can be");
        break;
      }
      for (uint64_t r = 0; r < rangeCount; ++r) {
        JournalRange range;
        uint64_t size = 0;
        if (!in.Int(range.offset, 8) || !in.Int(size, 4) || !in.Bytes(range.bytes, size)) {
          fault("is cut short");
          break;
        }
        // Without overflow: offset + size may not wrap around.
        if (range.offset > change.length || size > change.length - range.offset) {
          fault("writes past the end of " + change.name);
          break;
        }
        change.ranges.push_back(std::move(range));
      }
      if (out.fault.empty()) files.push_back(std::move(change));
    }
    if (out.fault.empty() && !in.Done()) fault("holds bytes after its last file");
    if (!out.fault.empty()) break;
    out.records.push_back(std::move(files));
    at += kHeader + static_cast<size_t>(length);
  }
  return out;
}

std::vector<std::vector<JournalFileChange>> DecodeJournal(std::string_view bytes) {
  return DecodeJournalChecked(bytes).records;
}

std::optional<std::string> Journal::Committed(const std::string& path) {
  if (auto u = unsaved_.find(path); u != unsaved_.end()) return u->second;
  return OnDisk(path);
}

std::optional<std::string> Journal::OnDisk(const std::string& path) {
  if (auto w = unwritten_.find(path); w != unwritten_.end()) return w->second.bytes;
  if (auto d = disk_.find(path); d != disk_.end()) return d->second;
  if (auto b = bases_.find(path); b != bases_.end()) return b->second;
  if (auto o = overlay_.find(path); o != overlay_.end()) return o->second;
  std::optional<std::string> bytes = fs_.Read(path);
  if (caching_) disk_[path] = bytes;
  return bytes;
}

std::optional<std::string> Journal::Read(const std::string& path) {
  if (auto s = staged_.find(path); s != staged_.end()) return s->second;
  return Committed(path);
}

void Journal::Stage(const std::string& path, std::string bytes, const std::string* before) {
  if (before && !staged_.count(path) && !unsaved_.count(path) && !unwritten_.count(path) && !disk_.count(path))
    bases_[path] = *before;
  staged_[path] = std::move(bytes);
}

std::vector<std::string> Journal::StagedPaths() const {
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : staged_) paths.push_back(path);
  return paths;
}

std::vector<std::string> Journal::PendingFiles() const {
  std::set<std::string> names;
  for (const auto& [path, bytes] : staged_) names.insert(BaseOf(path));
  for (const auto& [path, bytes] : unsaved_) names.insert(BaseOf(path));
  return {names.begin(), names.end()};
}

std::vector<std::string> Journal::UnwrittenFiles() const {
  std::vector<std::string> names;
  for (const auto& [path, w] : unwritten_) names.push_back(BaseOf(path));
  return names;
}

void Journal::DiscardAll() {
  staged_.clear();
  unsaved_.clear();
  bases_.clear();
}

void Journal::Commit() {
  for (auto& [path, bytes] : staged_) unsaved_[path] = std::move(bytes);
  staged_.clear();
  // Earlier changes that did not reach their files go first, so that the
  // ranges below are measured against what the files will hold.
  WriteFiles();

  std::map<std::string, std::vector<JournalFileChange>> byDirectory;
  std::map<std::string, std::vector<JournalRange>> rangesOf;
  for (const auto& [path, bytes] : unsaved_) {
    std::optional<std::string> before = OnDisk(path);
    std::string_view old = before ? std::string_view(*before) : std::string_view();
    if (before && *before == bytes) continue;
    // The one limit every reader of the files keeps: no journal may make a file unreadable.
    if (bytes.size() > kLargestFile)
      throw AppError(err::kBadFileName, path + " would be larger than any FINORAMA file can be.");
    JournalFileChange change{BaseOf(path), bytes.size(), ChangedRanges(old, bytes)};
    rangesOf[path] = change.ranges;
    byDirectory[DirectoryOf(path)].push_back(std::move(change));
  }
  for (const auto& [dir, files] : byDirectory) {
    Append(dir, files);
    // Committed: from here on these changes are the journal's to write.
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
      if (DirectoryOf(it->first) != dir) {
        ++it;
        continue;
      }
      auto ranges = rangesOf.find(it->first);
      if (ranges != rangesOf.end()) {
        Unwritten& w = unwritten_[it->first];
        w.bytes = std::move(it->second);
        w.ranges = std::move(ranges->second);
      }
      it = unsaved_.erase(it);
    }
  }
  unsaved_.clear();  // what is left equals its file already
  bases_.clear();
  WriteFiles();
  for (auto& [dir, journal] : journals_)
    if (journal.size >= kJournalCheckpointBytes) CheckpointDirectory(dir, journal);
}

void Journal::Append(const std::string& dir, const std::vector<JournalFileChange>& files) {
  auto found = journals_.find(dir);
  bool fresh = found == journals_.end() || found->second.size == 0;
  if (found == journals_.end()) {
    // A journal left by a stopped run is finished before a new one starts.
    if (Recover(fs_, dir) > 0) disk_.clear();
    found = journals_.emplace(dir, DirectoryJournal{}).first;
  }
  DirectoryJournal& journal = found->second;
  std::string record = EncodeJournalRecord(journal.sequence + 1, files);
  try {
    WithFile(fs_, JournalPath(dir), [&](int handle) {
      // Whatever a failed attempt left after the last whole record goes first.
      fs_.Truncate(handle, journal.size);
      fs_.WriteAt(handle, journal.size, record.data(), record.size());
      fs_.Sync(handle);
    });
    if (fresh) fs_.SyncDirectory(dir);
  } catch (...) {
    // A journal that holds no whole record is of no use: it goes, if it can.
    if (fresh) {
      try {
        fs_.Remove(JournalPath(dir));
      } catch (...) {
      }
    }
    throw;
  }
  journal.size += record.size();
  journal.sequence += 1;
  journaled_ += record.size();
}

void Journal::WriteFiles() {
  for (auto it = unwritten_.begin(); it != unwritten_.end();) {
    const std::string& path = it->first;
    Unwritten& w = it->second;
    try {
      WithFile(fs_, path, [&](int handle) {
        if (w.whole) {
          fs_.WriteAt(handle, 0, w.bytes.data(), w.bytes.size());
          fs_.Truncate(handle, w.bytes.size());
        } else {
          WriteRanges(fs_, handle, w.ranges, w.bytes.size());
        }
      });
    } catch (...) {
      w.whole = true;  // part of it may have been written
      throw;
    }
    journals_[DirectoryOf(path)].written.insert(path);
    if (caching_) disk_[path] = std::move(w.bytes);
    it = unwritten_.erase(it);
  }
}

void Journal::CheckpointDirectory(const std::string& dir, DirectoryJournal& journal) {
  for (const std::string& path : journal.written) WithFile(fs_, path, [&](int handle) { fs_.Sync(handle); });
  journal.written.clear();
  if (journal.size > 0) {
    // Files the journal's changes created are named on the disk before the
    // journal goes: a power loss may keep the removal and lose the creation.
    fs_.SyncDirectory(dir);
    fs_.Remove(JournalPath(dir));
    fs_.SyncDirectory(dir);
  }
  journal.size = 0;
  journal.sequence = 0;
}

void Journal::Checkpoint() {
  WriteFiles();
  for (auto& [dir, journal] : journals_) CheckpointDirectory(dir, journal);
}

namespace {

// The journal of `dir` (none when there is no journal), every record checked
// against the directory before anything is written: each file it names is an
// ordinary file there, or one of the program's data files yet to be made.
std::optional<std::vector<std::vector<JournalFileChange>>> CheckedJournal(FileSystem& fs, const std::string& dir) {
  const std::string path = JournalPath(dir);
  PathKind kind = fs.EntryKind(path);
  if (kind == PathKind::Missing) return std::nullopt;
  if (kind != PathKind::File) Refuse(dir, "it is not an ordinary file");
  std::optional<std::string> bytes;
  try {
    bytes = fs.Read(path);
  } catch (const AppError& e) {
    if (e.Class() == ErrorClass::Disk || e.Class() == ErrorClass::Device) throw;
    Refuse(dir, e.what());
  }
  if (!bytes) return std::nullopt;
  JournalDecoding decoded = DecodeJournalChecked(*bytes);
  if (!decoded.fault.empty()) Refuse(dir, decoded.fault);
  for (const auto& files : decoded.records) {
    for (const JournalFileChange& f : files) {
      switch (fs.EntryKind(dir + "/" + f.name)) {
        case PathKind::File:
          break;
        case PathKind::Missing:
          if (!IsProgramDataFile(f.name)) Refuse(dir, "it would create " + f.name + ", which is no FINORAMA data file");
          break;
        case PathKind::Link:
          Refuse(dir, f.name + " is a symbolic link");
        case PathKind::Directory:
          Refuse(dir, f.name + " is a directory");
        case PathKind::Other:
          Refuse(dir, f.name + " is not an ordinary file");
      }
    }
  }
  return std::move(decoded.records);
}

}  // namespace

bool Journal::Present(FileSystem& fs, const std::string& dir) {
  return fs.EntryKind(JournalPath(dir)) != PathKind::Missing;
}

int Journal::Recover(FileSystem& fs, const std::string& dir) {
  if (fs.Kind(dir) != PathKind::Directory) return 0;
  // Checked first: a journal refused leaves the directory exactly as it was.
  auto records = CheckedJournal(fs, dir);
  for (const std::string& name : fs.List(dir)) {
    if (name.size() > 1 && name[0] == '.' && name.find(".tmp-") != std::string::npos) {
      PathKind kind = fs.EntryKind(dir + "/" + name);
      if (kind == PathKind::File || kind == PathKind::Link) fs.Remove(dir + "/" + name);
    }
  }
  if (!records) return 0;

  std::set<std::string> written;
  for (const auto& files : *records) {
    for (const JournalFileChange& f : files) {
      std::string path = dir + "/" + f.name;
      ThenClose(fs, fs.OpenRegularForUpdate(path, IsProgramDataFile(f.name)),
                [&](int handle) { WriteRanges(fs, handle, f.ranges, f.length); });
      written.insert(path);
    }
  }
  for (const std::string& path : written) {
    ThenClose(fs, fs.OpenRegularForUpdate(path, false), [&](int handle) { fs.Sync(handle); });
  }
  // The files made by the replay are named on the disk before the journal goes.
  if (!written.empty()) fs.SyncDirectory(dir);
  fs.Remove(JournalPath(dir));
  fs.SyncDirectory(dir);
  return static_cast<int>(records->size());
}

std::map<std::string, std::string> Journal::ReadThrough(FileSystem& fs, const std::string& dir) {
  std::map<std::string, std::string> images;
  if (fs.Kind(dir) != PathKind::Directory) return images;
  auto records = CheckedJournal(fs, dir);
  if (!records) return images;
  for (const auto& files : *records) {
    for (const JournalFileChange& f : files) {
      std::string path = dir + "/" + f.name;
      auto found = images.find(path);
      if (found == images.end()) found = images.emplace(path, fs.Read(path).value_or(std::string())).first;
      std::string& image = found->second;
      // As the writes and the truncation of a replay leave it: all ranges lie within the length.
      image.resize(static_cast<size_t>(f.length), '\0');
      for (const JournalRange& r : f.ranges) image.replace(static_cast<size_t>(r.offset), r.bytes.size(), r.bytes);
    }
  }
  return images;
}

}  // namespace fin
