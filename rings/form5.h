// The tunnel-ring window "管片计算", opened from the main window's menu bar as a
// single-instance window: its controls are created from form5.ui at every
// opening and discarded when it closes.
#pragma once

#include "core/ui/secondary_window.h"
#include "ui_form5.h"

namespace tarnix {

class Form5 final : public DesignedWindow<Ui::Form5> {};

}  // namespace tarnix
