#include "platform/bell_speaker.h"

#include <cstdlib>
#include <cstring>

namespace fin {

bool QuietRequested() {
  const char* v = std::getenv("FINORAMA_QUIET");
  return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
}

void BellSpeaker::Tone(int hz, double /*ticks*/) {
  if (hz == kErrorBeepHz && ring_ && !QuietRequested()) ring_();
}

}  // namespace fin
