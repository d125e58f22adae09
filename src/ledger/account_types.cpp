/*
 * Maps an account type number to the 14-character word the account lists print, with slot 0 as the
 * blank word for numbers outside 1-kAccountTypes.
 */
#include "ledger/account_types.h"

#include "model/ledger_state.h"

namespace fin {

std::string AccountListWord(int type) {
  static const char* const kWords[] = {"              ", " Income       ", " Expense      ", " Credit Card  ",
                                       " Liability    ", " Bank Account ", " Asset        "};
  return kWords[type >= 1 && type <= kAccountTypes ? type : 0];
}

}  // namespace fin
