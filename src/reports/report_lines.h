#pragma once
// The pieces that the statements and budget reports build their lines from:
// the owner's name, the dating line, section titles, amount rules and the
// favourable / unfavourable flag. Pure text; nothing here touches the screen.

#include <string>
#include <string_view>

#include "model/ledger_state.h"

namespace fin {

constexpr char kRuleChar = '\xC4';        // '─' of code page 437
constexpr char kDoubleRuleChar = '\xCD';  // '═'

// Line 1 of every statement: the owner's name (line 1 of the name and
// address), 24 characters, with code-0 bytes of a never-written record as blanks.
std::string OwnerName(const LedgerState& st);

// `prefix` ("As of ", "Period ending ") + the month's name + " " + the two day
// digits of today's date + ", " + its four year digits.
std::string DatingLine(const LedgerState& st, std::string_view prefix, int month);

// " ─── TITLE ───": the title is given with its surrounding blanks (" INCOME ").
std::string SectionTitle(std::string_view title);

// `columns` amount rules of 11 characters after `indent` blanks, separated by `gap` blanks.
std::string AmountRule(size_t indent, int columns, size_t gap, char rule = kRuleChar);

// " U" when unfavourable, otherwise " F".
std::string Flag(bool unfavourable);

// Whether `a` lies above `b` by at least a cent once both show as money texts:
// amounts that show the same are equal, so a variance of 0.00 is never flagged.
bool Above(double a, double b);

// The variance column: the size of the difference only; the flag gives its direction.
std::string Variance(double actual, double budget);

}  // namespace fin
