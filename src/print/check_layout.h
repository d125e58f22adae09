#pragma once
// The check as text: the preview form's rows and the printed page, built as
// plain functions of what the check shows.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/ledger_state.h"
#include "print/amount_words.h"

namespace fin {

// What one check shows.
struct CheckFace {
  std::string checkNumber;           // as recorded; the layout has room for 4 characters
  std::string date;                  // MM-DD-YY
  double amount = 0;
  std::array<std::string, 4> payee;  // name and three address lines, 30 characters each
};

// "MM-DD-YY" from today's date "MM-DD-YYYY".
std::string CheckDate(std::string_view todayDate);

// The mailing-list entry (1-based) whose name matches the payee: the first
// ten characters, upper-cased and trimmed, are equal. 0 when none does, or
// when the payee has no such characters.
int FindPayeeEntry(const LedgerState& st, std::string_view payee);

// The words lines of the printed check. Words that fit one line print as
// they are: the millions line (when there is one) and the main line. Longer
// wording would run past 80 columns, so the millions and main words are then
// broken at a blank into two lines.
std::vector<std::string> PrintedWordsLines(const AmountWordsText& words);

// The printed check: lines ending in carriage return and line feed, 42 of
// them, 43 when the words take two lines. No printer control codes.
std::string CheckPrintout(const CheckFace& check);

// The preview form (form 19): text rows with the owner's name and address,
// the number, the date and the amount in words, then the four payee fields.
struct CheckPreviewForm {
  std::vector<std::string> labels;
  std::vector<std::string> values;
  size_t firstPayeeRow = 0;  // index in `values` of the payee's name field
};
CheckPreviewForm CheckPreview(const std::array<std::string, 4>& nameAndAddress, const CheckFace& check);

}  // namespace fin
