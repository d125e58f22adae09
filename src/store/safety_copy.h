#pragma once
// A backup copy of a data directory made before an operation that rewrites
// many of its files: the data files go into a new sibling folder named
// "<data directory>.backup-<stamp>", and only the newest few such folders are
// kept.

#include <string>

#include "store/file_system.h"

namespace fin {

// Copies every regular file of `dataDir` (except hidden names, starting with
// ".", and the journal "FINORAMA.JNL") into a new folder beside it named
// `dataDir` + ".backup-" + `stamp`, with "-2", "-3" ... added when that name is
// taken, then removes the oldest such folders beyond `keep` (at least 1).
// Returns the new folder's path. Failures are thrown as AppErrors.
std::string MakeSafetyCopy(FileSystem& fs, const std::string& dataDir, const std::string& stamp, int keep);

}  // namespace fin
