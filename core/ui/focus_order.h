// The keyboard focus order of a window's controls, as laid out.
#pragma once

#include <initializer_list>

class QWidget;

namespace tarnix {

// Chains the widgets' focus in the given order. A text box takes the focus
// in its editor, so the chain runs through the editors.
void SetFocusOrder(std::initializer_list<QWidget*> widgets);

// The first control inside `container`, in its window's focus order, that
// Tab could reach as the window stands now (shown and enabled), or null
// when there is none.
QWidget* FirstInFocusOrder(const QWidget& container);

}  // namespace tarnix
