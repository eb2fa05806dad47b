// The levelling record book window "二等水准计算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form6.ui at every
// opening and discarded when it closes.
#pragma once

#include "core/ui/secondary_window.h"
#include "ui_form6.h"

namespace tarnix {

class Form6 final : public DesignedWindow<Ui::Form6> {};

}  // namespace tarnix
