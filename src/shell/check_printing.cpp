// The shell's answer to the check question of transaction recording, and the
// retry that printing and storing steps of the print commands run through.

#include "print/check_print.h"
#include "shell/app.h"
#include "shell/print_retry.h"

namespace fin {

StepRunner StepRetry(App& app) {
  return [&app](const std::function<void()>& step) { app.Retry(step); };
}

void ShellTools::OfferCheckPrint(Ui& ui, const std::string& payee, double amount, const std::string& checkNumber,
                                 const std::string& sourceCode) {
  try {
    fin::OfferCheckPrint(ui, StepRetry(app_), payee, amount, checkNumber, sourceCode);
  } catch (const CommandAbandoned&) {
    // The user gave up on the printer: the payment is recorded all the same,
    // and the command that recorded it goes on (the next transaction, the
    // next automatic bill) rather than being abandoned halfway.
  }
}

}  // namespace fin
