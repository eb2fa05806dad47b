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

// Whether the user sees nothing of `widget` because it lies wholly under a
// shown panel in front of it: a widget that paints its own background and
// stands later in the stacking order than the widget or one of its
// containers, within the same window.
bool IsCoveredInWindow(const QWidget& widget);

// The window's Tab (next) or Shift+Tab step, which passes over the controls
// that a panel in front covers, so that no key reaches a box the user
// cannot see. Returns false when no control takes the focus, as Qt's own
// step does. For a window's focusNextPrevChild.
bool StepFocusPastCovered(QWidget& window, bool next);

}  // namespace tarnix
