#pragma once
// OFX and QFX statements, SGML (1.x, leaf tags left open) and XML (2.x):
// the bank and card statement transactions with their dates, signed amounts,
// names, memos, check numbers and the bank's transaction ids (FITID), the
// account id and the ledger balance. One pass over the bytes: the time grows
// with the file. Investment statements are passed over.

#include <functional>
#include <string>
#include <string_view>

#include "import/statement.h"

namespace fin {

// Whether the bytes begin like an OFX file (its header or its root tag).
bool LooksLikeOfx(std::string_view bytes);

// Told the share of the file read so far, 0-100, now and then on a long file.
using ReadProgress = std::function<void(int percent)>;

// `name` names the file in messages. A transaction whose date or amount is
// not a whole valid date or number is listed with the reason, never read as
// another day or amount. Throws StatementError for a file that is not OFX,
// one that ends before its closing tag (a cut-off download), one with no bank
// or card statement in it, and one with the statements of several accounts.
Statement ReadOfx(std::string_view bytes, const std::string& name, const ReadProgress& progress = nullptr);

}  // namespace fin
