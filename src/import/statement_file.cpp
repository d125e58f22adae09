#include "import/statement_file.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "import/ofx_reader.h"

namespace fin {

namespace {

bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

// What a file of a well-known kind that is no statement is.
const char* KnownKind(std::string_view bytes) {
  struct Signature {
    std::string_view head;
    const char* kind;
  };
  static const Signature kSignatures[] = {
      {"%PDF-", "a PDF document"},
      {std::string_view("PK\x03\x04", 4), "a ZIP archive (or a spreadsheet saved as one)"},
      {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "an Excel or Word document"},
      {"\x89PNG", "a picture"},
      {"\xFF\xD8\xFF", "a picture"},
      {"GIF8", "a picture"},
      {"\x1F\x8B", "a compressed file"},
      {"{\\rtf", "an RTF document"},
  };
  for (const Signature& s : kSignatures)
    if (StartsWith(bytes, s.head)) return s.kind;
  std::string head = Lower(TrimLeft(std::string(bytes.substr(0, 256))));
  if (StartsWith(head, "<!doctype html") || StartsWith(head, "<html")) return "a web page";
  return nullptr;
}

// Text: no NUL and hardly a control character in the first bytes. (Tab, line
// ends, form feed and the old end-of-file mark ^Z are text.)
bool LooksLikeText(std::string_view bytes) {
  std::string_view head = bytes.substr(0, 65536);
  size_t controls = 0;
  for (char ch : head) {
    auto c = static_cast<unsigned char>(ch);
    if (c == 0) return false;
    if (c < 32 && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != 0x1A) ++controls;
  }
  return controls * 100 <= head.size();
}

}  // namespace

std::string NotAStatement(std::string_view bytes, const std::string& name) {
  const std::string formats = "FINORAMA imports OFX, QFX, QIF and CSV statements.";
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF"))
    return "The file " + name + " is written in UTF-16: save it as UTF-8 text and import it again.";
  if (const char* kind = KnownKind(bytes)) return "The file " + name + " is " + kind + ", not a statement: " + formats;
  // An OFX file is told by its header; a damaged value inside it is the line's problem, not the file's.
  if (LooksLikeOfx(bytes)) return "";
  if (!LooksLikeText(bytes)) return "The file " + name + " is not a statement: its bytes are not text. " + formats;
  return "";
}

std::string ReadStatementFile(FileSystem& fs, const std::string& path) {
  std::optional<std::string> bytes;
  try {
    bytes = fs.ReadAtMost(path, kLargestStatement);
  } catch (const AppError& e) {
    // The reader's own refusals name the file ("... is not an ordinary file.",
    // "... is larger than 64 MB."); the system's say what failed.
    if (e.Code() == err::kBadFileName) throw StatementError("The file " + std::string(e.what()));
    throw StatementError(e.what());
  }
  if (!bytes) throw StatementError("The file " + path + " was not found.");
  std::string problem = NotAStatement(*bytes, path);
  if (!problem.empty()) throw StatementError(problem);
  return std::move(*bytes);
}

}  // namespace fin
