// The About window "看我": a fixed dialog with the program's version and a
// few words to the user. It has no handlers; it closes with its close button.
#pragma once

#include "core/ui/secondary_window.h"
#include "ui_form9.h"

namespace tarnix {

class Form9 final : public DesignedWindow<Ui::Form9> {
 protected:
  void ControlsCreated(FormWindow& window) override;
};

}  // namespace tarnix
