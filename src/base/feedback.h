#pragma once
// The few ways the lower layers speak to the user: beeps, an alert, the status
// line and the busy label. The interface kit implements them on the screen;
// tests record them. Code below the kit (the data store, the validators) only
// ever talks to the user through this seam.

#include <string>
#include <string_view>

namespace fin {

class Feedback {
 public:
  virtual ~Feedback() = default;
  virtual void ErrorBeep() {}
  virtual void NoticeBeep() {}
  // A message box with the form number's button bar; returns when dismissed.
  virtual void Alert(std::string_view /*message*/, int /*formNumber*/) {}
  virtual void ShowStatusLine(std::string_view /*text*/) {}
  virtual void ShowBusyLabel(int /*blink*/) {}
};

// Says nothing: for code run without a screen (export, tools).
inline Feedback& SilentFeedback() {
  static Feedback silent;
  return silent;
}

}  // namespace fin
