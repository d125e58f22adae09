#pragma once
// Replacing a file so that a failure never leaves it half written: the new
// bytes go to a temporary file in the same directory, are flushed to the disk
// and then take the old file's place by one rename. Until the rename the old
// file is untouched; after it the new one is complete.

#include <string>
#include <string_view>

#include "store/file_system.h"

namespace fin {

// Bytes handed to one write call; large images take several.
constexpr size_t kWriteChunk = 4096;

// Throws the AppError of the failing step after removing the temporary file.
void WriteFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes);

}  // namespace fin
