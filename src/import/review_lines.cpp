#include "import/review_lines.h"

#include "base/text.h"
#include "model/accounts.h"
#include "base/money.h"

namespace fin {

std::string ReviewHeading() {
  return Pad(" Date  Memo", 37) + "Amount  " + Pad("Account", 20) + "Mark";
}

std::string ReviewMark(const ImportLine& l) {
  if (!l.blocked.empty() && (l.keep || !l.source.problem.empty())) return "can't record";
  if (l.duplicate) return l.keep ? "dup. kept" : "duplicate";
  if (!l.keep) return "skipped";
  return "";
}

std::string ReviewRow(const LedgerState& st, const ImportLine& l) {
  const StatementLine& s = l.source;
  std::string date = "  -  ";
  if (s.month >= 1 && s.month <= 12 && s.day >= 1 && s.day <= 31)
    date = std::string(1, static_cast<char>('0' + s.month / 10)) + static_cast<char>('0' + s.month % 10) + "-" +
           static_cast<char>('0' + s.day / 10) + static_cast<char>('0' + s.day % 10);
  std::string name;
  if (const Account* a = AccountByCode(st, l.counterpart)) name = a->Name;
  std::string amount = s.problem.empty() ? FormatMoney(s.amount) : std::string(11, ' ');
  return Pad(" " + date + " " + Pad(l.memo, 24) + " " + amount + "  " + Pad(l.counterpart, 2) + " " + Pad(name, 16) +
                 " " + ReviewMark(l),
             78);
}

std::string ReviewNote(const ImportLine& l) {
  if (!l.blocked.empty() && (l.keep || !l.source.problem.empty())) return "Cannot be recorded: " + l.blocked;
  if (l.duplicate) return "Recorded before (same bank id, or same day, amount and account). F5 keeps it.";
  std::string note = Trim(l.source.payee);
  if (!Trim(l.source.memo).empty()) note += (note.empty() ? "" : "  ") + Trim(l.source.memo);
  if (!Trim(l.source.check).empty()) note += "  Check " + Trim(l.source.check);
  return note;
}

}  // namespace fin
