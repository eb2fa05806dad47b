// The polygon area window "面积计算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form11.ui at every
// opening and discarded when it closes.
#pragma once

#include <memory>

#include "core/ui/secondary_window.h"

namespace Ui {
class Form11;
}

namespace tarnix {

class Form11 : public SecondaryWindow {
 public:
  Form11();
  ~Form11() override;

  // The controls while the window is loaded, else null.
  Ui::Form11* ui() const { return ui_.get(); }

 protected:
  void CreateControls(FormWindow& window) override;
  void ControlsDiscarded() override;

 private:
  std::unique_ptr<Ui::Form11> ui_;
};

}  // namespace tarnix
