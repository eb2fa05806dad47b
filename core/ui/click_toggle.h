// A handler's own alternating flag: successive clicks of one button alternate
// between its two actions (list and clear, warn and compute, show and hide).
// Each flag starts cleared and only its own handler reads or flips it.
#pragma once

namespace tarnix {

class ClickToggle {
 public:
  bool IsSet() const { return set_; }
  void Set() { set_ = true; }
  void Clear() { set_ = false; }

 private:
  bool set_ = false;
};

}  // namespace tarnix
