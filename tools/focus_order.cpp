/*
 * Chains widgets into Qt's tab order in the given sequence, linking each widget through its focus
 * proxy when it has one.
 */
#include "tools/focus_order.h"

#include <QWidget>

namespace tarnix {

void SetFocusOrder(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    QWidget* target = widget->focusProxy() ? widget->focusProxy() : widget;
    if (previous) QWidget::setTabOrder(previous, target);
    previous = target;
  }
}

}  // namespace tarnix
