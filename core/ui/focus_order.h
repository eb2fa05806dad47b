// The keyboard focus order of a window's controls, as laid out.
#pragma once

#include <initializer_list>

class QWidget;

namespace tarnix {

// Chains the widgets' focus in the given order. A text box takes the focus
// in its editor, so the chain runs through the editors.
void SetFocusOrder(std::initializer_list<QWidget*> widgets);

}  // namespace tarnix
