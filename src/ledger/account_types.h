#pragma once
// The six account types as posting and the account lists see them: the sign a
// type gives an amount when it is the counterpart and when it is the entry
// account, and the 14-character word the account lists show for it.

#include <string>

namespace fin {

// +1 or -1; 0 outside 1-6.
int CounterpartSign(int type);
int EntrySign(int type);

// " Income       " ... " Asset        " (14 characters); 14 blanks outside 1-6.
std::string AccountListWord(int type);

}  // namespace fin
