#include "print/printer_job.h"

namespace fin {

void PrintJob(Printer& printer, const StepRunner& retry, JobKind kind, std::string_view bytes) {
  printer.StartJob(kind);
  // A failed write sends nothing, so trying it again cannot print twice; a
  // failed end of job keeps the job for the next try.
  retry([&] { printer.Write(bytes); });
  retry([&] { printer.Close(); });
}

}  // namespace fin
