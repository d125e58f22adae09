/*
 * Offers to print a check after a payment and prints it. OfferCheckPrint goes on only for the
 * configured check account and a positive amount, and only when the user agrees. PrintCheck then
 * fills a CheckFace, previews it with the owner's address, and prints it only after F9.
 */
#include "print/check_print.h"

#include <array>
#include <vector>

#include "base/text.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "print/check_layout.h"
#include "print/printer_job.h"
#include "ui/form.h"
#include "ui/prompts.h"

namespace fin {

void OfferCheckPrint(Ui& ui, const StepRunner& retry, const std::string& payee, double amount,
                     const std::string& checkNumber, const std::string& sourceCode) {
  const std::string checkAccount = Pad(ui.state.settings.CheckAccountCode, 2);
  // Two blanks mean no check account is set. `!(amount > 0)` also turns away a NaN amount, not
  // just zero and negatives.
  if (checkAccount == "  " || Pad(sourceCode, 2) != checkAccount || !(amount > 0)) return;
  if (Confirm(ui, "Do you wish to print this check", "PRINT CHECK", kPrintQuestionForm) != 1) return;
  PrintCheck(ui, retry, payee, amount, checkNumber);
}

void PrintCheck(Ui& ui, const StepRunner& retry, const std::string& payee, double amount,
                const std::string& checkNumber) {
  const LedgerState& st = ui.state;
  CheckFace check;
  check.checkNumber = checkNumber;
  check.date = CheckDate(st.TodayDate);
  check.amount = amount;
  check.payee = {Pad(payee, 30), std::string(30, ' '), std::string(30, ' '), std::string(30, ' ')};
  // A zero entry means the name is not on the list, so the padded name and three blank lines are
  // kept.
  if (int entry = FindPayeeEntry(st, payee))
    for (int line = 1; line <= 4; ++line) check.payee[static_cast<size_t>(line - 1)] = Pad(st.MailingEntries[entry][line], 30);

  std::array<std::string, 4> owner;
  for (int line = 1; line <= 4; ++line) owner[static_cast<size_t>(line - 1)] = st.NameAndAddress[line];
  CheckPreviewForm form = CheckPreview(owner, check);
  std::string key;
  RunForm(ui, form.labels, form.values, key, kCheckPreviewForm);
  if (key != keys::F(9) || ui.MenuKeyPressed != MenuExit::None) return;

  // The payee lines may have been edited in the preview, so the printed check takes the form's
  // four values from firstPayeeRow on.
  for (size_t i = 0; i < 4; ++i) check.payee[i] = form.values[form.firstPayeeRow + i];
  PrintJob(ui.platform.printer, retry, JobKind::Check, CheckPrintout(check));
}

}  // namespace fin
