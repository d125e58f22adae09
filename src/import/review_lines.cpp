/*
 * Builds the review list's texts for an import line from its flags, tested in about the same order
 * of precedence. A blocked line that is kept or unreadable comes first, then duplicates, matches,
 * check conflicts, skipped lines and proposed accounts. The row is fixed-width and ends in the
 * mark; the note gives the reason, the matched transaction, the shares, or the payee and memo in
 * full.
 */
#include "import/review_lines.h"

#include "base/text.h"
#include "model/accounts.h"
#include "base/money.h"

namespace fin {

std::string ReviewHeading() {
  return Pad(" Date  Memo", 37) + "Amount  " + Pad("Account", 20) + "Mark";
}

std::string ReviewMark(const ImportLine& l) {
  // A blocked line the user skipped, with nothing unreadable in it, falls through and is shown as
  // duplicate or skipped instead.
  if (!l.blocked.empty() && (l.keep || !l.source.problem.empty())) return "can't record";
  if (l.duplicate) return l.keep ? "dup. kept" : "duplicate";
  if (l.match) return "";
  if (!l.checkConflict.empty()) return l.keep ? "check kept" : "check used";
  if (!l.keep) return "skipped";
  if (l.guessed) return "proposed";
  return "";
}

std::string ReviewRow(const LedgerState& st, const ImportLine& l) {
  const StatementLine& s = l.source;
  std::string date = "  -  ";
  // Month 3, day 7 gives "03-07"; an unread date keeps "  -  ", which is the same five columns.
  if (s.month >= 1 && s.month <= 12 && s.day >= 1 && s.day <= 31)
    date = std::string(1, static_cast<char>('0' + s.month / 10)) + static_cast<char>('0' + s.month % 10) + "-" +
           static_cast<char>('0' + s.day / 10) + static_cast<char>('0' + s.day % 10);
  // An unreadable line's amount is left blank.
  std::string amount = s.problem.empty() ? FormatMoney(s.amount) : std::string(11, ' ');
  const std::string head = " " + date + " " + Pad(l.memo, 24) + " " + amount + "  ";
  const std::string mark = ReviewMark(l);
  // A line that is a transaction already recorded shows that transaction in
  // place of an account.
  if (l.match && mark.empty()) return Pad(head + "= " + l.matchText, 78);
  if (l.duplicate && !l.keep && !l.duplicateOf.empty())
    return Pad(head + Pad("= " + l.duplicateOf, 23) + " " + mark, 78);
  // A split shows its share count in the 19 columns that the code, a blank and the name take
  // otherwise.
  if (!l.shares.empty())
    return Pad(head + Pad("split: " + std::to_string(l.shares.size()) + " shares", 19) + " " + mark, 78);
  std::string name;
  // A code that no account has leaves the name blank.
  if (const Account* a = AccountByCode(st, l.counterpart)) name = a->Name;
  return Pad(head + Pad(l.counterpart, 2) + " " + Pad(name, 16) + " " + mark, 78);
}

std::string ReviewNote(const ImportLine& l) {
  if (!l.blocked.empty() && (l.keep || !l.source.problem.empty())) return "Cannot be recorded: " + l.blocked;
  if (l.duplicate) {
    if (l.keep) return "Recorded before; kept, it is recorded again. F5 skips it.";
    if (!l.duplicateOf.empty()) return "Recorded before as " + l.duplicateOf + ". F5 keeps it.";
    return "Recorded before (same bank id, or same day, amount and account). F5 keeps it.";
  }
  if (l.match) {
    // F6 offers the next candidate when there are several; otherwise it clears the match.
    std::string more = l.candidates.size() > 1 ? " F6=NEXT MATCH" : " F6=NONE";
    return "Matches " + l.matchText + ": marked cleared, nothing new." + more + " F5=NEW";
  }
  const std::string check = Trim(l.source.check);
  if (!l.shares.empty()) {
    std::string note = "Split:";
    for (const ImportShare& share : l.shares)
      note += " " + Pad(share.counterpart, 2) + " " + TrimLeft(FormatMoney(share.amount)) + ",";
    // Drops the comma after the last share; shares is not empty here, so the note ends in one.
    note.pop_back();
    return note;
  }
  if (!l.checkConflict.empty())
    return "Check " + check + " is already used: " + l.checkConflict + (l.keep ? ". Kept. F5 skips it." : ". F5 keeps it.");
  std::string note = Trim(l.source.payee);
  if (!Trim(l.source.memo).empty()) note += (note.empty() ? "" : "  ") + Trim(l.source.memo);
  if (!check.empty()) note += "  Check " + check;
  // A kept guess is said first. F6=MATCH at the end offers a candidate that the line is not
  // matched to.
  if (l.guessed && l.keep) note = "Account proposed from earlier memos. " + note;
  if (!l.candidates.empty()) note += "  F6=MATCH";
  return note;
}

}  // namespace fin
