// The tunnel-ring window "管片计算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form5.ui at every
// opening and discarded when it closes.
#pragma once

#include <memory>

#include "core/ui/secondary_window.h"

namespace Ui {
class Form5;
}

namespace tarnix {

class Form5 : public SecondaryWindow {
 public:
  Form5();
  ~Form5() override;

  // The controls while the window is loaded, else null.
  Ui::Form5* ui() const { return ui_.get(); }

 protected:
  void CreateControls(FormWindow& window) override;
  void ControlsDiscarded() override;

 private:
  std::unique_ptr<Ui::Form5> ui_;
};

}  // namespace tarnix
