#pragma once
// QIF statements: the bank, cash and card sections ("!Type:Bank", "Cash",
// "CCard", "Oth A", "Oth L") with their fields D (date), T or U (amount),
// P (payee), M (memo), N (check number), each record ending with "^". Other
// sections and fields are passed over.

#include <optional>
#include <string_view>

#include "import/statement.h"
#include "import/statement_values.h"

namespace fin {

struct QifDates {
  // How "03/04/2026" reads: from the caller, or found in the file itself (a
  // first number above 12 means day first, a second above 12 month first, an
  // apostrophe before the year is month first). Dotted dates are always day first.
  std::optional<DateOrder> slashOrder;
  // True when the file's slash dates can be read either way and no order was
  // given: every such line then carries the reason, and the caller asks.
  bool ambiguous = false;
};

// `name` names the file in messages. Throws StatementError for a file with no
// bank, cash or card section, or one with no transaction in it.
Statement ReadQif(std::string_view bytes, const std::string& name, QifDates& dates);

}  // namespace fin
