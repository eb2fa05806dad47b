// The angle conversion window "角度转换", opened from the main window's menu bar as a
// single-instance window: its controls are created from form4.ui at every
// opening and discarded when it closes.
#pragma once

#include <memory>

#include "core/ui/secondary_window.h"

namespace Ui {
class Form4;
}

namespace tarnix {

class Form4 : public SecondaryWindow {
 public:
  Form4();
  ~Form4() override;

  // The controls while the window is loaded, else null.
  Ui::Form4* ui() const { return ui_.get(); }

 protected:
  void CreateControls(FormWindow& window) override;
  void ControlsDiscarded() override;

 private:
  std::unique_ptr<Ui::Form4> ui_;
};

}  // namespace tarnix
