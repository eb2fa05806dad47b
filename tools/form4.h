// The angle conversion window "角度转换", opened from the main window's menu bar as a
// single-instance window: its controls are created from form4.ui at every
// opening and discarded when it closes.
#pragma once

#include "core/ui/secondary_window.h"
#include "ui_form4.h"

namespace tarnix {

class Form4 final : public DesignedWindow<Ui::Form4> {};

}  // namespace tarnix
