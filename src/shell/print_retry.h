#pragma once
// The step runner the print commands get: App::Retry, so that a printer or
// disk that does not answer is offered again with F9.

#include "store/data_copy.h"

namespace fin {

class App;

StepRunner StepRetry(App& app);

}  // namespace fin
