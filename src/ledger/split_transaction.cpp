/*
 * Splits one transaction amount over several accounts and records each share as a transaction of
 * its own. SplitTransaction chooses the path from the counterpart code. FreeSplit collects shares
 * one form at a time. StoredSplit fills a form from a group's remembered amounts, or from a loan's
 * amortization plus its remembered extra amounts. Both paths end in RecordShares, which checks for
 * room, takes out any replaced transaction and records the positive shares. After a stored split,
 * KeepSplitAmounts writes the amounts back for the next use.
 */
#include "ledger/split_transaction.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/money.h"
#include "base/text.h"
#include "ledger/loan_math.h"
#include "ledger/check_question.h"
#include "ledger/posting.h"
#include "ledger/transaction_entry.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "store/undo_history.h"
#include "ui/form.h"

namespace fin {

namespace {

// Trims the formatted amount on the left and pads it to the 11-character width of the split forms'
// amount fields.
std::string SplitMoneyField(double amount) { return Pad(TrimLeft(FormatMoney(amount)), 11); }
std::string Dollars(double amount) { return TrimLeft(FormatMoney(amount)); }

// A blank code is never a tax item; otherwise the code is looked up in TaxIdCodes, which is
// scanned from index 1 through kTaxIdCodes.
bool IsTaxItem(const LedgerState& st, const std::string& code) {
  if (Trim(code).empty()) return false;
  for (int i = 1; i <= kTaxIdCodes; ++i)
    if (st.TaxIdCodes[i] == code) return true;
  return false;
}

// Always returns 24 characters, all blanks when the code names no account, so the form labels and
// memos keep their columns.
std::string AccountName(const LedgerState& st, const std::string& code) {
  const Account* account = AccountByCode(st, code);
  return account ? Pad(account->Name, 24) : std::string(24, ' ');
}

// False after the share's alert when ShareRefusal refuses it.
bool ShareCanBeRecorded(Ui& ui, const std::string& entry, const std::string& code) {
  // Only an empty refusal text counts as acceptance, so every refusal text ShareRefusal can return
  // must be non-empty.
  const std::string refusal = ShareRefusal(ui.state, entry, code);
  if (!refusal.empty()) ui.Alert(refusal, kMessageForm);
  return refusal.empty();
}

// Records the shares greater than 0, after taking out the transaction being
// modified; each is followed by the transaction list. Refused, recording
// nothing, when the month has no room for all of them.
bool RecordShares(Ui& ui, DataStore& ds, const TransactionInput& form, const std::vector<Share>& shares,
                  SplitReplaces replaces) {
  LedgerState& st = ui.state;
  const int needed = static_cast<int>(
      std::count_if(shares.begin(), shares.end(), [](const Share& s) { return s.amount > 0; }));
  // Free places are the unused slots plus the one the replaced transaction will release; with two
  // slots left and a replaced transaction, three shares fit and a fourth refuses them all.
  const int free = kMaxTransactions - std::clamp(st.TransactionCount, 0, kMaxTransactions) + (replaces.posted ? 1 : 0);
  if (needed > free) {
    ui.Alert("Maximum number of transactions is 360 per month.", kMessageForm);
    return false;
  }
  // The replaced transaction comes out before any share goes in, so the place counted for it above
  // exists when the shares are recorded.
  if (replaces.posted) RemoveTransaction(st, ds, replaces.index, *replaces.posted);
  for (const Share& s : shares) {
    if (!(s.amount > 0)) continue;
    TransactionInput t = form;
    t.counterpart = s.code;
    t.tax = s.tax;
    t.memo = Pad(s.memo, 24);
    t.amount = s.amount;
    RecordTransaction(st, ds, ui.platform.speaker, t, replaces.posted != nullptr, form.memo);
    ShowTransactionList(ui, ds);
  }
  TransactionRecord whole;
  whole.memo = form.memo;
  whole.day = form.day;
  whole.amount = form.amount;
  whole.source = form.entry;
  whole.destination = form.counterpart;
  // An 'L' counterpart names the action a loan payment; otherwise it is a split, and an edit takes
  // precedence over both.
  const bool loan = Pad(form.counterpart, 2)[0] == 'L';
  ds.NameAction((replaces.posted ? "edit " : loan ? "loan payment " : "split ") + TransactionName(whole, st.WorkingMonth));
  OfferCheckPrinting(ui, form);
  return true;
}

// "G0": shares typed one after the other until the amount is used up.
SplitOutcome FreeSplit(Ui& ui, DataStore& ds, const TransactionInput& form, SplitReplaces replaces) {
  const double total = form.amount;
  std::vector<Share> shares;
  std::vector<std::string> summaries;
  double sum = 0;
  for (;;) {
    const double remaining = total - sum;
    // The remainder is rounded to cents through FormatMoney, so floating leftovers do not ask for
    // another share; a remainder of 0.01 or less ends the typing.
    if (!(ParseNumber(FormatMoney(remaining)) > 0.01)) break;
    const int n = static_cast<int>(shares.size()) + 1;
    const std::string number = std::to_string(n);
    // Defaults for the next share: the form's memo, a blank code, the whole remainder as the
    // amount and a blank tax flag.
    std::vector<std::string> values{Pad(form.memo, 24), "  ", FormatMoney(remaining), " "};
    for (;;) {
      // Accepted shares are shown as rows above the four fields of the share being typed, which
      // are always the last four values.
      std::vector<std::string> labels = summaries;
      std::vector<std::string> rowValues(summaries.size(), std::string());
      labels.insert(labels.end(), {"Memo #" + number + ":", form.direction == 0 ? "Source :" : "Paid to :",
                                   "Amount :", "Tax :"});
      rowValues.insert(rowValues.end(), values.begin(), values.end());
      FieldKinds kinds(rowValues.size(), FieldKind::Text);
      kinds[rowValues.size() - 2] = FieldKind::Number;  // the amount
      std::string key;
      RunForm(ui, labels, rowValues, key, kFreeSplitForm, kinds);
      if (ui.MenuKeyPressed != MenuExit::None || key == keys::kEsc) return SplitOutcome::Cancelled;
      // Copies the last four fields back so that what was typed survives the redisplay after any
      // key or refused share.
      std::copy(rowValues.end() - 4, rowValues.end(), values.begin());
      if (key != keys::F(9)) continue;

      Share s;
      s.memo = values[0];
      s.code = Upper(values[1]);
      s.amount = ParseNumber(values[2]);
      // Any non-blank tax entry becomes "T".
      s.tax = Trim(values[3]).empty() ? " " : "T";
      std::string code = s.code;
      // Blanks are removed only for the length check; s.code keeps the code as typed.
      code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
      if (!(s.amount > 0)) {
        ui.Alert("That's not a valid dollar amount", kMessageForm);
        continue;
      }
      if (code.size() < 2) {
        ui.ErrorBeep();
        ui.Alert("A two digit code would help here!", kMessageForm);
        continue;
      }
      // The tolerance allows a tiny excess: with a total of 100 and 60 already taken, a share of
      // 40.005 is accepted, but 40.02 is refused.
      if (sum + s.amount - total > kSplitTolerance) {
        ui.Alert("The dollar amount for the group cannot exceed " + Dollars(total) + " Dollars.", kMessageForm);
        continue;
      }
      if (!ShareCanBeRecorded(ui, form.entry, s.code)) continue;
      // The last permitted share must take everything that remains, otherwise the form would need
      // another row it cannot hold.
      if (n >= kMaxFreeShares && ParseNumber(FormatMoney(total - sum - s.amount)) > 0.01) {
        ui.Alert("A group entry holds at most " + std::to_string(kMaxFreeShares) +
                     " amounts; enter the whole remaining amount.",
                 13);
        continue;
      }
      sum += s.amount;
      summaries.push_back("#" + number + " - " + s.code + " " + s.tax + " " + Pad(s.memo, 24) + ":" +
                          FormatMoney(s.amount));
      shares.push_back(s);
      break;
    }
  }
  // Cancelled also covers RecordShares refusing for lack of room, since nothing was recorded then.
  return RecordShares(ui, ds, form, shares, replaces) ? SplitOutcome::Recorded : SplitOutcome::Cancelled;
}

// The working slot of a stored group or loan payment: its name, its codes and
// the amounts offered for them.
struct SplitSlot {
  // Names are always 24 printable characters, because PrintableName pads them and turns NUL bytes
  // into blanks.
  std::string name;
  std::vector<std::string> codes;
  std::vector<double> amounts;
};

// Trailing blanks and NULs are dropped, then the text is cut into two-character codes; "G1L2A"
// gives "G1", "L2" and "A " (the last one padded).
std::vector<std::string> CodesOf(std::string_view joined) {
  std::string text = TrimRight(joined);
  std::replace(text.begin(), text.end(), '\0', ' ');
  text = TrimRight(text);
  std::vector<std::string> codes;
  for (size_t i = 0; i < text.size(); i += 2) codes.push_back(Pad(text.substr(i, 2), 2));
  return codes;
}

std::string PrintableName(std::string_view name) {
  std::string s = Pad(name, 24);
  std::replace(s.begin(), s.end(), '\0', ' ');
  return s;
}

// Steps for a group: the slot is the group itself.
SplitSlot GroupSlot(const LedgerState& st, int group) {
  const Group& g = st.Groups[group];
  SplitSlot slot;
  slot.name = PrintableName(g.GroupName);
  slot.codes = CodesOf(Pad(g.GroupCodes, 30).substr(0, 2 * kGroupItems));
  // Codes and amounts run in step: each code's amount comes from the 1-based GroupAmounts.
  for (size_t i = 0; i < slot.codes.size(); ++i) slot.amounts.push_back(g.GroupAmounts[static_cast<int>(i) + 1]);
  return slot;
}

// Steps for a loan payment: principal and interest of this payment, then the
// remembered amounts of the other accounts. False when the loan's terms cannot
// be computed.
bool LoanSlot(Ui& ui, const Loan& loan, SplitSlot& slot) {
  ui.ShowStatusLine("Computing principle and interest . . .");
  LoanPaymentParts parts = LoanPaymentSplit(loan);
  if (!parts.valid) return false;
  const std::string text = Pad(loan.LoanText, 34);
  slot.name = PrintableName(text.substr(0, 24));
  // Ten characters give at most five codes, so the five-element array below always covers
  // slot.codes.size().
  slot.codes = CodesOf(text.substr(24, 10));
  const double all[5] = {parts.principal, parts.interest, loan.OtherAmounts[1], loan.OtherAmounts[2],
                         loan.OtherAmounts[3]};
  slot.amounts.assign(all, all + slot.codes.size());
  return true;
}

SplitOutcome StoredSplit(Ui& ui, DataStore& ds, const TransactionInput& form, bool interactive,
                         SplitReplaces replaces) {
  LedgerState& st = ui.state;
  // The second character is read as a digit: "L3" selects Loans[3] and "G2" selects Groups[2].
  const std::string code = Pad(form.counterpart, 2);
  const bool isLoan = code[0] == 'L';
  const int number = code[1] - '0';
  // The form works on a copy of the loan: the tables (and so the files, which
  // are written at every key wait) see its payment count only once recorded.
  Loan* const stored = isLoan ? &st.Loans[number] : nullptr;
  Loan working = stored ? *stored : Loan{};
  Loan* loan = stored ? &working : nullptr;
  const double total = form.amount;

  SplitSlot slot;
  int paymentNumber = 0;
  // Each loan computation adds one to the working copy's payment count, so a loan with 11 payments
  // made offers payment 12.
  auto compute = [&]() {
    if (!loan) {
      slot = GroupSlot(st, number);
      return true;
    }
    loan->PaymentsMade += 1;
    paymentNumber = loan->PaymentsMade;
    return LoanSlot(ui, *loan, slot);
  };
  auto cancel = [&]() { return SplitOutcome::Cancelled; };
  if (!compute()) {
    ui.Alert("This loan's amount, rate or length cannot be computed.  Correct it with Setup Loan.", kMessageForm);
    return cancel();
  }

  std::vector<std::string> values;
  // One 11-character amount field per code; for a loan, a 3-character payment number follows as
  // the last value.
  auto fillValues = [&]() {
    values.clear();
    for (double a : slot.amounts) values.push_back(SplitMoneyField(a));
    if (loan) values.push_back(Pad(std::to_string(paymentNumber), 3));
  };
  fillValues();
  const int shareCount = static_cast<int>(slot.codes.size());

  for (;;) {
    if (interactive) {
      // The first row is a header showing the name and total and has no field of its own, so its
      // value is blank and skipped when read back.
      std::vector<std::string> labels{"     " + slot.name + FormatMoney(total)};
      std::vector<std::string> rowValues{std::string()};
      for (int i = 0; i < shareCount; ++i) {
        const std::string& c = slot.codes[static_cast<size_t>(i)];
        const bool tax = IsTaxItem(st, Pad(form.entry, 2)) || IsTaxItem(st, c);
        labels.push_back(std::string(tax ? "T" : " ") + " " + c + " " + AccountName(st, c) + " :");
      }
      if (loan) labels.push_back("         Payment Number :");
      rowValues.insert(rowValues.end(), values.begin(), values.end());
      std::string key;
      // Every field is an amount, or the payment number.
      RunForm(ui, labels, rowValues, key, loan ? kLoanPaymentForm : kGroupForm,
              FieldKinds(rowValues.size(), FieldKind::Number));
      if (ui.MenuKeyPressed != MenuExit::None || key == keys::kEsc) return cancel();
      // Drops the header's value, so values again lines up with slot.codes, with the payment
      // number last.
      values.assign(rowValues.begin() + 1, rowValues.end());
      // F5 recomputes the split for a typed payment number; the count is set one lower because
      // compute adds one, so typing 24 stores 23 and computes payment 24.
      if (loan && key == keys::F(5)) {
        const double typed = ParseNumber(values.back());
        if (!(typed >= 1) || typed > 9999) {
          ui.ErrorBeep();  // no payment before the first
          continue;
        }
        loan->PaymentsMade = static_cast<int>(typed) - 1;
        if (!compute()) {
          ui.Alert("This loan's amount, rate or length cannot be computed.  Correct it with Setup Loan.", kMessageForm);
          return cancel();
        }
        fillValues();
        continue;
      }
      if (key != keys::F(9)) continue;
    }

    // StoredShares stops at the shorter list, so the trailing payment number is never taken as a
    // share.
    const std::vector<Share> shares = StoredShares(st, form.entry, slot.codes, values);
    bool ok = SharesAddUpTo(shares, total);
    if (!ok) ui.Alert("The dollar amount for the group must equal " + Dollars(total) + " Dollars.", kMessageForm);
    for (const Share& s : shares)
      if (ok && s.amount > 0 && !ShareCanBeRecorded(ui, form.entry, s.code)) ok = false;
    if (!ok) {
      // A stored split that does not add up, or that is refused, falls back to the form even when
      // it was called non-interactively.
      interactive = true;
      continue;
    }
    // The payment's number goes with its shares, in the same action.
    const int madeBefore = stored ? stored->PaymentsMade : 0;
    if (stored) {
      stored->PaymentsMade = loan->PaymentsMade;
      st.LoansChanged = true;
    }
    if (!RecordShares(ui, ds, form, shares, replaces)) {
      if (stored) stored->PaymentsMade = madeBefore;
      interactive = true;
      continue;
    }
    KeepSplitAmounts(st, code, shares);
    return SplitOutcome::Recorded;
  }
}

}  // namespace

std::string ShareRefusal(const LedgerState& st, const std::string& entry, const std::string& code) {
  const int type = AccountTypeOfCode(st, code);
  // Refusal checks run in a fixed order, so a group or loan code is reported as such before any
  // check on whether the account exists.
  if (IsReservedCode(code)) return "A group entry cannot hold another group or loan.";
  if (type == 0) return "The Account '" + code + "' does not exist.";
  if (code == Pad(entry, 2)) return "Can't do that.  You're using the same code twice.";
  if (type == kIncome && AccountTypeOfCode(st, entry) == kIncome) return "This is an illegal transaction.";
  return "";
}

std::vector<Share> StoredShares(const LedgerState& st, const std::string& entry, const std::vector<std::string>& codes,
                                const std::vector<std::string>& amounts) {
  std::vector<Share> shares;
  // Shares pair codes and amount texts by position; any extra entries in the longer list are
  // ignored.
  for (size_t i = 0; i < codes.size() && i < amounts.size(); ++i) {
    Share s;
    s.code = codes[i];
    s.amount = ParseNumber(amounts[i]);
    s.memo = AccountName(st, s.code);
    s.tax = IsTaxItem(st, Pad(entry, 2)) || IsTaxItem(st, s.code) ? "T" : " ";
    shares.push_back(s);
  }
  return shares;
}

bool SharesAddUpTo(const std::vector<Share>& shares, double total) {
  double sum = 0;
  for (const Share& s : shares)
    if (s.amount > 0) sum += s.amount;
  // Only positive shares count: shares of 50, 0 and 50 match a total of 100.
  return std::fabs(sum - total) <= kSplitTolerance;
}

void KeepSplitAmounts(LedgerState& st, const std::string& code, const std::vector<Share>& shares) {
  const std::string c = Pad(code, 2);
  const int number = c[1] - '0';
  const int count = static_cast<int>(shares.size());
  // Only L1-L8 and G1-G5 are written; any other code leaves the state unchanged.
  if (c[0] == 'L' && number >= 1 && number <= 8) {
    // The principal and interest come from the amortization each time.
    Loan& loan = st.Loans[number];
    // Shares 3 to 5 go to OtherAmounts 1 to 3; with four shares, OtherAmounts[1] and [2] receive
    // shares[2] and shares[3].
    for (int i = 3; i <= count && i - 2 <= 3; ++i) loan.OtherAmounts[i - 2] = shares[static_cast<size_t>(i - 1)].amount;
  } else if (c[0] == 'G' && number >= 1 && number <= 5) {
    Group& g = st.Groups[number];
    for (int i = 1; i <= count && i <= kGroupItems; ++i) {
      const double a = shares[static_cast<size_t>(i - 1)].amount;
      // A share that is zero or negative is remembered as 0.
      g.GroupAmounts[i] = a > 0 ? a : 0;
    }
    st.GroupsChanged = true;
  }
}

SplitOutcome SplitTransaction(Ui& ui, DataStore& ds, const TransactionInput& form, bool interactive,
                              SplitReplaces replaces) {
  const std::string code = Pad(form.counterpart, 2);
  // "G0" is typed share by share, G1-G5 and L1-L8 use stored splits, and any other code is
  // Cancelled without a message.
  if (code == "G0") return FreeSplit(ui, ds, form, replaces);
  if ((code[0] == 'G' && code[1] >= '1' && code[1] <= '5') || (code[0] == 'L' && code[1] >= '1' && code[1] <= '8'))
    return StoredSplit(ui, ds, form, interactive, replaces);
  return SplitOutcome::Cancelled;
}

}  // namespace fin
