#pragma once
// A statement file as the import reads it: through the program's own file
// reader (ordinary files only, opened without blocking, at most
// kLargestStatement bytes), and refused when its bytes are plainly no
// statement (a PDF, a spreadsheet, a picture, a web page, bytes that are not
// text).

#include <cstddef>
#include <string>
#include <string_view>

#include "import/statement.h"
#include "store/file_system.h"

namespace fin {

// Far more than a year of a busy account in OFX, the wordiest of the formats.
constexpr size_t kLargestStatement = 64u << 20;

// The file's bytes. Throws StatementError naming the file when it is missing,
// not an ordinary file (a FIFO, a device, a directory), larger than
// kLargestStatement, unreadable, or no statement at all.
std::string ReadStatementFile(FileSystem& fs, const std::string& path);

// Why the bytes are no statement of any format the import reads, or empty
// when they may be one. `name` names the file.
std::string NotAStatement(std::string_view bytes, const std::string& name);

}  // namespace fin
