#pragma once
// The account dialog: creating, modifying, deleting an account and changing
// its type, each carried into the twelve month files by SaveAccount.

#include <string>
#include <string_view>

#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

enum class AccountDialogMode {
  Create,                 // File menu, "New account..."
  Modify,                 // F1 on a line of the account balances list
  Delete,                 // the delete command on that list, after its confirmation
  CreateFromTransaction,  // the create-account request of the transaction form
};

enum class AccountDialogResult {
  NotShown,   // no data directory open, or the line is no account
  Cancelled,  // Esc or a menu key: nothing changed
  Refused,    // a full type, or an account in use that cannot be deleted
  Changed,
};

// What the chart's rules say of the account form's type and code: incomplete
// (a blank code, or a type that is not 1-6: the form is shown again after a
// beep), the type full (40 accounts; a new account or a change of type is
// refused), the code taken by another account or a group/loan code (the form
// is shown again), or accepted. `oldType` and `oldCode` are the modified
// account's (0 and blanks when creating).
enum class AccountFormVerdict { Incomplete, TypeFull, CodeTaken, Accepted };
struct AccountFormCheck {
  AccountFormVerdict verdict = AccountFormVerdict::Incomplete;
  int type = 0;  // 1-6 when the type text is one
};
AccountFormCheck CheckAccountForm(const LedgerState& st, std::string_view typeText, std::string_view code,
                                  int oldType, std::string_view oldCode);

// `selectedLine` is the line of the account balances list (Modify, Delete).
// From the transaction form, `transactionMemo` becomes the proposed name and
// `transactionCode` the proposed code; on success it receives the new code.
// The caller rebuilds the account balances list when it is on screen (see
// reports/account_balances.h, which does both).
AccountDialogResult AccountDialog(Ui& ui, DataStore& ds, AccountDialogMode mode, int selectedLine = 0,
                                  std::string* transactionCode = nullptr, std::string_view transactionMemo = "");

}  // namespace fin
