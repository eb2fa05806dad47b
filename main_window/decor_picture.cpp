#include "main_window/decor_picture.h"

#include <QPainter>

#include "main_window/pictures.h"

namespace tarnix {

DecorPicture::DecorPicture(QWidget* parent) : QFrame(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DecorPicture::setPicture(int picture) {
  picture_ = picture;
  cache_ = QPixmap();
  update();
}

void DecorPicture::paintEvent(QPaintEvent* event) {
  const QRect inner = contentsRect();
  const qreal ratio = devicePixelRatioF();
  if (cache_.isNull() || cache_.size() != inner.size() * ratio) {
    cache_ = QPixmap::fromImage(DrawPicture(picture_, inner.size() * ratio));
    cache_.setDevicePixelRatio(ratio);
  }
  {
    QPainter painter(this);
    // The picture stands at the top left of the client area; the border
    // around it is the frame's.
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(inner.topLeft(), cache_);
  }
  QFrame::paintEvent(event);
}

}  // namespace tarnix
