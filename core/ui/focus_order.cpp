#include "core/ui/focus_order.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>
#include <vector>

#include "core/ui/text_box.h"

namespace tarnix {

// A text box is a frame around an editor that takes its focus, and both
// stand in the focus chain. Qt's setTabOrder will not move a frame that
// takes no focus itself, so each box is moved with its editor while it takes
// the focus by itself, and then hands the focus to its editor again.
void SetFocusOrder(std::initializer_list<QWidget*> widgets) {
  std::vector<QWidget*> chain;
  std::vector<TextBox*> boxes;
  for (QWidget* widget : widgets) {
    chain.push_back(widget);
    if (auto* box = qobject_cast<TextBox*>(widget)) {
      boxes.push_back(box);
      chain.push_back(box->editor());
      box->setFocusProxy(nullptr);
      box->setFocusPolicy(Qt::StrongFocus);
    }
  }
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
  for (TextBox* box : boxes) {
    box->setFocusPolicy(Qt::NoFocus);
    box->setFocusProxy(box->editor());
  }
}

QWidget* FirstInFocusOrder(const QWidget& container) {
  const QWidget* window = container.window();
  for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain()) {
    if (!container.isAncestorOf(w) || w->focusProxy() != nullptr) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window)) return w;
  }
  return nullptr;
}

bool IsCoveredInWindow(const QWidget& widget) {
  QRect area = widget.rect();
  for (const QWidget* w = &widget; !w->isWindow() && w->parentWidget() != nullptr; w = w->parentWidget()) {
    const QWidget* parent = w->parentWidget();
    area.translate(w->pos());  // now in the parent's coordinates
    const QObjectList& siblings = parent->children();
    // Children stand in stacking order, the front one last.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
      const auto* above = qobject_cast<const QWidget*>(siblings[i]);
      if (above == nullptr || above->isWindow() || above->isHidden()) continue;
      const bool opaque = above->autoFillBackground() || above->testAttribute(Qt::WA_OpaquePaintEvent);
      if (opaque && above->geometry().contains(area)) return true;
    }
  }
  return false;
}

// The control that Qt's focus step would take, found by the same rules (a
// control that takes the focus by Tab, itself or through its focus proxy,
// shown and enabled; a compound control is entered at its front going
// forwards and at its back going backwards), and in addition not covered.
bool StepFocusPastCovered(QWidget& window, bool next) {
  const Qt::FocusPolicy tab_flag =
      QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls ? Qt::TabFocus : Qt::StrongFocus;
  QWidget* from = window.focusWidget() != nullptr ? window.focusWidget() : &window;
  for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w != nullptr && w != from;
       w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
    QWidget* proxy = w->focusProxy();
    while (proxy != nullptr && proxy->focusProxy() != nullptr) proxy = proxy->focusProxy();
    const QWidget* taker = proxy != nullptr ? proxy : w;
    if (!taker->isEnabled() || (taker->focusPolicy() & tab_flag) != tab_flag) continue;
    if (proxy != nullptr && (proxy == from || (next ? proxy->isAncestorOf(w) : w->isAncestorOf(proxy)))) continue;
    if (w->isWindow() || !w->isEnabled() || !w->isVisibleTo(&window) || IsCoveredInWindow(*w)) continue;
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

}  // namespace tarnix
