#pragma once
// Check printing: the question after a payment from the check-writing
// account, the preview in which the payee's name and address can be put
// right, and the check sent to the printer.

#include <string>

#include "store/data_copy.h"
#include "ui/ui.h"

namespace fin {

// After a payment was recorded from `sourceCode`: when that is the Print
// Checks Account, asks "Do you wish to print this check" and prints it when
// the user agrees. Nothing happens for other accounts or amounts not above 0.
void OfferCheckPrint(Ui& ui, const StepRunner& retry, const std::string& payee, double amount,
                     const std::string& checkNumber, const std::string& sourceCode);

// Shows the check in the preview form, its payee's address filled from the
// mailing list when the name is found there, and prints it unless the
// preview is left with Esc or a menu key.
void PrintCheck(Ui& ui, const StepRunner& retry, const std::string& payee, double amount,
                const std::string& checkNumber);

}  // namespace fin
