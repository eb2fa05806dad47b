// The levelling record book window "二等水准计算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form6.ui at every
// opening and discarded when it closes.
#pragma once

#include <memory>

#include "core/ui/secondary_window.h"

namespace Ui {
class Form6;
}

namespace tarnix {

class Form6 : public SecondaryWindow {
 public:
  Form6();
  ~Form6() override;

  // The controls while the window is loaded, else null.
  Ui::Form6* ui() const { return ui_.get(); }

 protected:
  void CreateControls(FormWindow& window) override;
  void ControlsDiscarded() override;

 private:
  std::unique_ptr<Ui::Form6> ui_;
};

}  // namespace tarnix
