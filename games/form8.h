// The ball-and-paddle game window "弹珠", opened from the main window's menu bar as a
// single-instance window: its controls are created from form8.ui at every
// opening and discarded when it closes.
#pragma once

#include <memory>

#include "core/ui/secondary_window.h"

namespace Ui {
class Form8;
}

namespace tarnix {

class Form8 : public SecondaryWindow {
 public:
  Form8();
  ~Form8() override;

  // The controls while the window is loaded, else null.
  Ui::Form8* ui() const { return ui_.get(); }

 protected:
  void CreateControls(FormWindow& window) override;
  void ControlsDiscarded() override;

 private:
  std::unique_ptr<Ui::Form8> ui_;
};

}  // namespace tarnix
