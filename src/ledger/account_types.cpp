#include "ledger/account_types.h"

#include "model/ledger_state.h"

namespace fin {

int CounterpartSign(int type) {
  static const int kSigns[] = {0, -1, +1, -1, -1, +1, +1};
  return type >= 1 && type <= kAccountTypes ? kSigns[type] : 0;
}

int EntrySign(int type) {
  // Liability takes -1 in both roles; the others take the opposite of their counterpart sign.
  static const int kSigns[] = {0, +1, -1, +1, -1, -1, -1};
  return type >= 1 && type <= kAccountTypes ? kSigns[type] : 0;
}

std::string AccountListWord(int type) {
  static const char* const kWords[] = {"              ", " Income       ", " Expense      ", " Credit Card  ",
                                       " Liability    ", " Bank Account ", " Asset        "};
  return kWords[type >= 1 && type <= kAccountTypes ? type : 0];
}

}  // namespace fin
