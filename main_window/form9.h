// The About window "看我": a fixed dialog with the program's version and a
// few words to the user. It has no handlers; it closes with its close button.
#pragma once

#include <memory>

#include "core/ui/secondary_window.h"

namespace Ui {
class Form9;
}

namespace tarnix {

class Form9 : public SecondaryWindow {
 public:
  Form9();
  ~Form9() override;

  // The controls while the window is loaded, else null.
  Ui::Form9* ui() const { return ui_.get(); }

 protected:
  void CreateControls(FormWindow& window) override;
  void ControlsDiscarded() override;

 private:
  std::unique_ptr<Ui::Form9> ui_;
};

}  // namespace tarnix
