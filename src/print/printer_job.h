#pragma once
// One print job of checks, envelopes and labels: the bytes, then the end of
// the job, each step run through the shell's retry so that a printer that
// does not answer can be switched on and the step tried again with F9.

#include <string_view>

#include "platform/devices.h"
#include "store/data_copy.h"

namespace fin {

void PrintJob(Printer& printer, const StepRunner& retry, JobKind kind, std::string_view bytes);

}  // namespace fin
