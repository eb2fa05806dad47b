/*
 * Keeps a process-wide list of loaded top-level windows and ties each SecondaryWindow to at most
 * one FormWindow at a time. Load creates the parentless FormWindow, builds its controls, records
 * it in the list and wires its closed signal before running the load handler. An accepted close
 * emits closed, which unlists the window, clears the owner's pointer and discards the controls;
 * deleteLater then frees the widget. The list holds QPointers, so deleted windows turn null and
 * are pruned or skipped.
 */
#include "core/ui/secondary_window.h"

#include <QCloseEvent>

#include "core/ui/focus_order.h"
#include "core/ui/keyboard.h"

namespace tarnix {
namespace {

QList<QPointer<QWidget>>& LoadOrder() {
  static QList<QPointer<QWidget>> windows;
  return windows;
}

}  // namespace

FormWindow::FormWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  InstallKeyboardRules();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted()) return;
  emit closed();
  // Deferred deletion lets the slots on closed finish before the widget goes away.
  deleteLater();
}

bool FormWindow::focusNextPrevChild(bool next) { return StepFocusPastCovered(*this, next); }

SecondaryWindow::~SecondaryWindow() {
  if (window_) {
    // Unlisted before deletion so the list never keeps this entry.
    RemoveLoadedWindow(window_);
    delete window_.data();
  }
}

void SecondaryWindow::Load() {
  auto* window = new FormWindow(nullptr);
  window_ = window;
  CreateControls(*window);
  AddLoadedWindow(window);
  QObject::connect(window, &FormWindow::closed, window, [this, window] {
    RemoveLoadedWindow(window);
    // The check keeps a newer window loaded since then from losing its pointer.
    if (window_ == window) window_ = nullptr;
    ControlsDiscarded();
  });
  // Runs after the connection, so a close from inside the load handler is still handled.
  Form_Load();
}

void SecondaryWindow::ShowModeless() {
  if (!IsLoaded()) Load();
  // A minimised window comes back in the state it had before.
  if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void SecondaryWindow::SetVisible(bool visible) {
  if (!IsLoaded()) Load();
  window_->setVisible(visible);
}

void AddLoadedWindow(QWidget* window) {
  // Removing first moves a re-added window to the end, so each window is listed once.
  RemoveLoadedWindow(window);
  LoadOrder().append(window);
}

void RemoveLoadedWindow(QWidget* window) {
  // Entries whose window was already deleted are pruned here as well.
  LoadOrder().removeIf([window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
}

QList<QWidget*> LoadedWindows() {
  QList<QWidget*> windows;
  for (const auto& w : LoadOrder()) {
    if (!w.isNull()) windows.append(w.data());
  }
  return windows;
}

}  // namespace tarnix
