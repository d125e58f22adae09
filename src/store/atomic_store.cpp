/*
 * Writes the bytes in 4096-byte chunks to a temporary file, syncs it, closes it and renames it
 * over the target. Any failure closes and removes the temporary file, then rethrows the original
 * error.
 */
#include "store/atomic_store.h"

#include <algorithm>

namespace fin {

void WriteFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes) {
  std::string temp;
  int handle = fs.CreateTemp(path, temp);
  bool open = true;
  try {
    for (size_t at = 0; at < bytes.size(); at += kWriteChunk) {
      size_t n = std::min(kWriteChunk, bytes.size() - at);
      fs.Write(handle, bytes.data() + at, n);
    }
    fs.Sync(handle);
    // Cleared before Close, so a Close that throws is not attempted again in the handler.
    open = false;
    fs.Close(handle);
    fs.Rename(temp, path);
  } catch (...) {
    // Clean up without hiding the first failure.
    try {
      if (open) fs.Close(handle);
    } catch (...) {
    }
    try {
      fs.Remove(temp);
    } catch (...) {
    }
    throw;
  }
  // Syncing the directory makes the rename itself durable.
  fs.SyncDirectory(DirectoryOf(path));
}

}  // namespace fin
