// The coordinate inverse and forward window "坐标正反算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form3.ui at every
// opening and discarded when it closes.
#pragma once

#include <memory>

#include "core/ui/secondary_window.h"

namespace Ui {
class Form3;
}

namespace tarnix {

class Form3 : public SecondaryWindow {
 public:
  Form3();
  ~Form3() override;

  // The controls while the window is loaded, else null.
  Ui::Form3* ui() const { return ui_.get(); }

 protected:
  void CreateControls(FormWindow& window) override;
  void ControlsDiscarded() override;

 private:
  std::unique_ptr<Ui::Form3> ui_;
};

}  // namespace tarnix
