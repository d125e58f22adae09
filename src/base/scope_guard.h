#pragma once
// Runs an action when a scope ends, however it ends: the undo of a step, or
// the end of a busy label, written once beside the step instead of in a
// try/catch that repeats it. The action must not throw.

#include <utility>

namespace fin {

template <class Action>
class ScopeGuard {
 public:
  explicit ScopeGuard(Action action) : action_(std::move(action)) {}
  ~ScopeGuard() {
    if (armed_) action_();
  }
  // The scope ended well and the action is not wanted.
  void Dismiss() { armed_ = false; }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  Action action_;
  bool armed_ = true;
};

}  // namespace fin
