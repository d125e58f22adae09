#pragma once
// OFX and QFX statements, SGML (1.x) and XML (2.x), read through LibOFX: the
// bank and card statement transactions with their dates, signed amounts,
// names, memos, check numbers and the bank's transaction ids (FITID), the
// account id and the ledger balance.

#include <string>
#include <string_view>

#include "import/statement.h"

namespace fin {

// Whether the bytes begin like an OFX file (its header or its root tag).
bool LooksLikeOfx(std::string_view bytes);

// `name` names the file in messages. The library reads files only, so the
// bytes pass through a private temporary file. Throws StatementError for a
// file that is not OFX, one that ends before its closing tag (a cut-off
// download), one the library refuses, and one with no statement in it.
Statement ReadOfx(std::string_view bytes, const std::string& name);

}  // namespace fin
