#include "core/ui/keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace tarnix {
namespace {

bool Unmodified(const QKeyEvent& key) { return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

// Enter on a command button clicks it. Qt lets a push button take Enter only
// in a dialog (where the message and input boxes rely on it) and a graphical
// (tool) button never. A held key clicks once, as Space does, so that a held
// Enter cannot run a listing over and over.
bool ClickOnEnter(QObject* watched, const QKeyEvent& key) {
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
  if (!Unmodified(key)) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (button == nullptr || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button))) {
    return false;
  }
  if (!button->isEnabled() || qobject_cast<QDialog*>(button->window()) != nullptr) return false;
  if (!key.isAutoRepeat()) button->click();
  return true;
}

// F10 reaches the menu bar of the window that has the keyboard: the window
// is handed the key strokes of a lone Alt, which the menu bar answers by
// highlighting its first menu, or by leaving the menu bar when it is there.
bool MenuBarOnF10(QObject* watched, const QKeyEvent& key) {
  if (key.key() != Qt::Key_F10 || !Unmodified(key)) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  // With a menu open, F10 does what Alt does there: Qt's menu closes at a
  // press of Alt and leaves the menu bar, and the caret goes back to where
  // it was.
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    if (key.isAutoRepeat()) return true;
    QKeyEvent alt_down(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(menu, &alt_down);
    return true;
  }
  if (QApplication::activePopupWidget() != nullptr) return false;
  auto* window = qobject_cast<QMainWindow*>(widget->window());
  // menuWidget, unlike menuBar, never makes a menu bar where there is none.
  auto* bar = window != nullptr ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
  if (bar == nullptr || !bar->isVisible() || bar->actions().isEmpty()) return false;
  if (key.isAutoRepeat()) return true;
  QKeyEvent alt_down(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &alt_down);
  QKeyEvent alt_up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &alt_up);
  return true;
}

class KeyboardRules : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    return ClickOnEnter(watched, key) || MenuBarOnF10(watched, key);
  }
};

}  // namespace

void InstallKeyboardRules() {
  // The rules belong to the application object and go with it.
  static QPointer<KeyboardRules> installed;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app == nullptr || installed) return;
  installed = new KeyboardRules(app);
  app->installEventFilter(installed);
}

}  // namespace tarnix
