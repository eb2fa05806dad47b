#include "main_window/decor_picture.h"

#include <QPainter>

#include "main_window/pictures.h"

namespace tarnix {
namespace {

bool Opaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) != 255) return false;
    }
  }
  return true;
}

// The picture as a pixmap made from it holds it: an opaque picture in the
// opaque format. Converted on the worker thread, the paint has no pass over
// it left to make.
QImage DrawForPixmap(int picture, QSize size) {
  QImage image = DrawPicture(picture, size);
  if (Opaque(image)) image.convertTo(QImage::Format_RGB32);
  return image;
}

}  // namespace

PreparedPicture::PreparedPicture(int picture, QSize inner, qreal ratio)
    : picture_(picture),
      size_(inner * ratio),
      image_(std::async(std::launch::async, DrawForPixmap, picture, size_)) {}

QImage PreparedPicture::Take(int picture, QSize size) {
  if (!image_.valid()) return QImage();
  QImage image = image_.get();
  return picture == picture_ && size == size_ ? image : QImage();
}

DecorPicture::DecorPicture(QWidget* parent) : QFrame(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DecorPicture::setPicture(int picture) {
  picture_ = picture;
  cache_ = QPixmap();
  update();
}

void DecorPicture::Prepare(PreparedPicture prepared) { prepared_ = std::move(prepared); }

void DecorPicture::paintEvent(QPaintEvent* event) {
  const QRect inner = contentsRect();
  const qreal ratio = devicePixelRatioF();
  const QSize size = inner.size() * ratio;
  if (cache_.isNull() || cache_.size() != size) {
    QImage image = prepared_.Take(picture_, size);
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
