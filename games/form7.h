// The rock-paper-scissors window "Form7", opened from the main window's menu bar as a
// single-instance window: its controls are created from form7.ui at every
// opening and discarded when it closes.
#pragma once

#include <memory>

#include "core/ui/secondary_window.h"

namespace Ui {
class Form7;
}

namespace tarnix {

class Form7 : public SecondaryWindow {
 public:
  Form7();
  ~Form7() override;

  // The controls while the window is loaded, else null.
  Ui::Form7* ui() const { return ui_.get(); }

 protected:
  void CreateControls(FormWindow& window) override;
  void ControlsDiscarded() override;

 private:
  std::unique_ptr<Ui::Form7> ui_;
};

}  // namespace tarnix
