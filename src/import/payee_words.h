#pragma once
// Payees as banks write them, made comparable: "SAFEWAY #1234", "Safeway
// #0988" and "Safeway  1234 12/05" are all the payee SAFEWAY; and the words a
// payee shares with a memo.

#include <string>
#include <string_view>
#include <vector>

namespace fin {

// Upper case, runs of blanks as one, and the trailing store or terminal
// numbers and dates dropped ("#1234", "0988", "12/05", "2026-12-05"). A payee
// that is nothing but such numbers stays as it is (upper case, blanks folded).
std::string NormalisePayee(std::string_view payee);

// The words of a payee or memo that can tell it apart: upper case, at least
// two characters, at least one a letter; each once, in order.
std::vector<std::string> PayeeWords(std::string_view text);

// How many of `a`'s words `b` holds too.
int SharedWords(const std::vector<std::string>& a, const std::vector<std::string>& b);

}  // namespace fin
