#include "tools/polygon_picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace tarnix {
namespace {

constexpr double kTwipsPerPixel = 15;

// Cuts the segment a-b to the rectangle `box` (Liang-Barsky); false when no
// part of it lies inside. Keeps far-away ends (a polygon drawn under another
// scale) out of the painter's fixed-point arithmetic.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& box) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double t = q[i] / p[i];
      if (p[i] < 0) {
        if (t > t1) return false;
        if (t > t0) t0 = t;
      } else {
        if (t < t0) return false;
        if (t < t1) t1 = t;
      }
    }
  }
  const QPointF start = a;
  a = start + QPointF(dx * t0, dy * t0);
  b = start + QPointF(dx * t1, dy * t1);
  return true;
}

}  // namespace

PolygonPicture::PolygonPicture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void PolygonPicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Fit();
}

void PolygonPicture::Fit() {
  // A hidden box gets its resize event only when shown; every operation
  // fits the image to the box first.
  const QSize size = this->size().expandedTo(QSize(1, 1));
  if (image_.size() != size) {
    // Keep what is drawn; new room is black.
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(Qt::black);
    if (!image_.isNull()) {
      QPainter painter(&grown);
      painter.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
  }
  if (!user_scale_) {
    scale_width_ = image_.width() * kTwipsPerPixel;
    scale_height_ = image_.height() * kTwipsPerPixel;
  }
}

void PolygonPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.drawImage(0, 0, image_);
}

QPointF PolygonPicture::ToPixel(double x, double y) const {
  return {(x - scale_left_) * image_.width() / scale_width_, (y - scale_top_) * image_.height() / scale_height_};
}

void PolygonPicture::SetScale(double left, double top, double right, double bottom) {
  Fit();
  user_scale_ = true;
  scale_left_ = left;
  scale_top_ = top;
  scale_width_ = right - left;
  scale_height_ = bottom - top;
}

void PolygonPicture::DrawLine(float x1, float y1, float x2, float y2) {
  Fit();
  QPointF a = ToPixel(x1, y1);
  QPointF b = ToPixel(x2, y2);
  current_x_ = x2;
  current_y_ = y2;
  if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) return;
  if (!ClipSegment(a, b, QRectF(-2, -2, image_.width() + 4, image_.height() + 4))) return;
  QPainter painter(&image_);
  painter.setPen(QPen(fore_color_, 0));
  // A line from a point to itself still marks the point.
  if (a.toPoint() == b.toPoint()) {
    painter.drawPoint(a.toPoint());
  } else {
    painter.drawLine(a, b);
  }
  update();
}

void PolygonPicture::PrintText(std::string_view text) {
  Fit();
  const QFontMetrics metrics(font());
  const QPointF at = ToPixel(current_x_, current_y_);
  const QRectF room(-metrics.height() * 64.0, -metrics.height() * 2.0, image_.width() + metrics.height() * 66.0,
                    image_.height() + metrics.height() * 4.0);
  if (std::isfinite(at.x()) && std::isfinite(at.y()) && room.contains(at)) {
    // Whole pixels in the fore colour, as the lines are: smoothed glyph
    // edges would print the numbers in greys instead.
    QFont face = font();
    face.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&image_);
    painter.setPen(fore_color_);
    painter.setFont(face);
    painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    update();
  }
  current_x_ = scale_left_;
  current_y_ += metrics.height() * scale_height_ / image_.height();
}

void PolygonPicture::Clear() {
  Fit();
  image_.fill(Qt::black);
  current_x_ = 0;
  current_y_ = 0;
  update();
}

}  // namespace tarnix
