#pragma once
// The six account types as posting and the account lists see them: the sign a
// type gives an amount when it is the counterpart and when it is the entry
// account (CounterpartSign and EntrySign, kept with the account look-up so
// that the readers of the files below the ledger apply the same rule), and
// the 14-character word the account lists show for it.

#include <string>

#include "model/accounts.h"

namespace fin {

// " Income       " ... " Asset        " (14 characters); 14 blanks outside 1-6.
std::string AccountListWord(int type);

}  // namespace fin
