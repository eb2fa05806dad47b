// The geometric figures window "几何图形计算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form10.ui at every
// opening and discarded when it closes.
//
// Sheet1 shows the figures workbook; every opening starts from the stored
// document with the area table in front, so edits last only while the
// window is open.
#pragma once

#include "core/ui/secondary_window.h"
#include "ui_form10.h"

namespace tarnix {

class Form10 final : public DesignedWindow<Ui::Form10> {
 protected:
  void ControlsCreated(FormWindow& window) override;
  void Form_Load() override;
};

}  // namespace tarnix
