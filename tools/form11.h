// The polygon area window "面积计算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form11.ui at every
// opening and discarded when it closes.
#pragma once

#include "core/ui/secondary_window.h"
#include "ui_form11.h"

namespace tarnix {

class Form11 final : public DesignedWindow<Ui::Form11> {};

}  // namespace tarnix
