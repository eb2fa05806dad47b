/*
 * Turns a left press followed by a left release inside the label into one clicked signal, with
 * pressed_ carrying the press from one event to the next.
 */
#include "core/ui/click_label.h"

#include <QMouseEvent>

namespace tarnix {

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  // Any left release ends the press, so a release outside the label emits nothing and leaves no
  // press behind.
  if (event->button() == Qt::LeftButton) pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  // Emitted after the base handler has taken the release.
  if (click) emit clicked();
}

}  // namespace tarnix
