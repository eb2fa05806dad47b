// The geometric figures window "几何图形计算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form10.ui at every
// opening and discarded when it closes.
#pragma once

#include <memory>

#include "core/ui/secondary_window.h"

namespace Ui {
class Form10;
}

namespace tarnix {

class Form10 : public SecondaryWindow {
 public:
  Form10();
  ~Form10() override;

  // The controls while the window is loaded, else null.
  Ui::Form10* ui() const { return ui_.get(); }

 protected:
  void CreateControls(FormWindow& window) override;
  void ControlsDiscarded() override;

 private:
  std::unique_ptr<Ui::Form10> ui_;
};

}  // namespace tarnix
