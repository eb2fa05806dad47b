// The ball-and-paddle game window "弹珠", opened from the main window's menu bar as a
// single-instance window: its controls are created from form8.ui at every
// opening and discarded when it closes.
#pragma once

#include "core/ui/secondary_window.h"
#include "ui_form8.h"

namespace tarnix {

class Form8 final : public DesignedWindow<Ui::Form8> {};

}  // namespace tarnix
