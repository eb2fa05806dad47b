#include "core/ui/focus_order.h"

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

}  // namespace tarnix
