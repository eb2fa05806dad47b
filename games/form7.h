// The rock-paper-scissors window "Form7", opened from the main window's menu bar as a
// single-instance window: its controls are created from form7.ui at every
// opening and discarded when it closes.
#pragma once

#include "core/ui/secondary_window.h"
#include "ui_form7.h"

namespace tarnix {

class Form7 final : public DesignedWindow<Ui::Form7> {};

}  // namespace tarnix
