#pragma once
// Group entries and loan payments: one amount of the transaction form split
// over several accounts, each share recorded as a transaction of its own.
// "G0" is a free split typed share by share, "G1"-"G5" a stored group with
// remembered amounts, "L1"-"L8" a loan payment split into principal and
// interest by the loan's amortization, plus up to three further accounts.

#include <string>
#include <vector>

#include "ledger/record_transaction.h"
#include "store/data_store.h"
#include "ui/ui.h"

namespace fin {

// Sums of shares agree with the transaction amount within this (the
// single-precision 0.01 the amounts were always compared with).
constexpr double kSplitTolerance = 0.009999999776482582;

// The free split's form holds the accepted shares as one row each above the
// four rows of the next share; a form has at most 21 rows, so at most 18 shares.
constexpr int kMaxFreeShares = 18;

enum class SplitOutcome { Recorded, Cancelled };

// One share of a split: recorded as a transaction of its own.
struct Share {
  std::string code;  // 2
  std::string tax;   // "T" or blank
  std::string memo;  // 24
  double amount = 0;
};

// The rules of a split, apart from its dialogs.
// Why a share to `code` cannot be recorded against the entry account, as the
// transaction form refuses a transaction: a group or loan code, an account
// that does not exist, the entry account itself, or Income to Income. Empty
// when it can.
std::string ShareRefusal(const LedgerState& st, const std::string& entry, const std::string& code);
// The shares of a stored group or loan payment as typed: the account's name as
// memo, "T" when the entry account or the share's account is a tax item.
std::vector<Share> StoredShares(const LedgerState& st, const std::string& entry, const std::vector<std::string>& codes,
                                const std::vector<std::string>& amounts);
// Only the shares greater than 0 are recorded, so only they must add up to the
// transaction's amount (within kSplitTolerance).
bool SharesAddUpTo(const std::vector<Share>& shares, double total);
// A recorded group keeps its amounts (0 for a share not above 0) for the next
// time; a loan payment keeps the amounts after principal and interest.
void KeepSplitAmounts(LedgerState& st, const std::string& code, const std::vector<Share>& shares);

// The modification under way in the transaction form: the transaction that
// the split replaces. It is taken out only when the split is recorded, so a
// cancelled split leaves the ledger exactly as it was.
struct SplitReplaces {
  int index = 0;
  const PostedTransaction* posted = nullptr;
};

// `form` holds the transaction form's values: amount, memo as typed, the group
// or loan code as counterpart, the entry account, direction, day, check number,
// tax and cleared flags. Interactive use shows the split's form; otherwise a
// stored group or loan is recorded with its remembered amounts at once, unless
// they do not add up (then the form is shown after all). A free split is always
// typed. Returns Cancelled when nothing was recorded (the user cancelled, or the
// split was refused with a message).
SplitOutcome SplitTransaction(Ui& ui, DataStore& ds, const TransactionInput& form, bool interactive,
                              SplitReplaces replaces = {});

}  // namespace fin
