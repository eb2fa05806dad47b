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
  prepared_ = {};
  update();
}

void DecorPicture::Prepare(QSize inner) {
  prepared_size_ = inner * devicePixelRatioF();
  prepared_ = std::async(std::launch::async, DrawPicture, picture_, prepared_size_);
}

void DecorPicture::paintEvent(QPaintEvent* event) {
  const QRect inner = contentsRect();
  const qreal ratio = devicePixelRatioF();
  const QSize size = inner.size() * ratio;
  if (cache_.isNull() || cache_.size() != size) {
    QImage image;
    if (prepared_.valid()) {
      image = prepared_.get();
      if (prepared_size_ != size) image = QImage();
    }
    if (image.isNull()) image = DrawPicture(picture_, size);
    cache_ = QPixmap::fromImage(std::move(image));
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
