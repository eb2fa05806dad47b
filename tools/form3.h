// The coordinate inverse and forward window "坐标正反算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form3.ui at every
// opening and discarded when it closes.
#pragma once

#include "core/ui/secondary_window.h"
#include "ui_form3.h"

namespace tarnix {

class Form3 final : public DesignedWindow<Ui::Form3> {};

}  // namespace tarnix
