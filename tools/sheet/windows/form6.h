// The levelling record book window "二等水准计算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form6.ui at every
// opening and discarded when it closes.
//
// Sheet1 shows a fresh copy of the stored levelling book at every opening;
// what the user types lasts while the window is open and is gone when it
// closes. Nothing is saved.
#pragma once

#include "core/ui/secondary_window.h"
#include "ui_form6.h"

namespace tarnix {

class Form6 final : public DesignedWindow<Ui::Form6> {
 protected:
  void Form_Load() override;
};

}  // namespace tarnix
