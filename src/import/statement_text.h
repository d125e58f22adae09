#pragma once
// Statement texts into the data files' code page 437: UTF-8 when the bytes
// are valid UTF-8, else Latin-1. A character code page 437 cannot hold
// becomes its plain letter (accents dropped) or, failing that, "?"; control
// characters become blanks. Blanks around the text are removed.

#include <string>
#include <string_view>

namespace fin {

std::string StatementTextToCp437(std::string_view bytes);
// The same for bytes known to be Latin-1.
std::string Latin1ToCp437(std::string_view bytes);
// Whether the bytes are valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace fin
