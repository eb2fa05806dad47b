/*
 * Draws the program's pictures into images at run time: the plotting-paper background, a route
 * plan over contour lines, a tunnel lining ring, and the program icon at six sizes. DrawPicture
 * picks the drawing by its number. Every number except 5 and 6 gives the paper, which DrawPaper
 * builds by copying one 80-pixel strip of DrawPaperSheet across each row. The other drawings paint
 * straight onto a painter over the full size, and nothing is shared between calls.
 */
#include "main_window/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarnix {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// Plotting paper: a sky-blue gradient from top to bottom under a faint
// white grid, every fifth line stronger.
void DrawPaperSheet(QPainter& p, QSize size) {
  // The gradient runs downwards only, so every column gets the same colours. Together with grid
  // lines at multiples of 16 and 80, this is what lets DrawPaper repeat one 80-pixel strip.
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0.0, QColor(0xD8, 0xE6, 0xF2));
  sky.setColorAt(1.0, QColor(0xA8, 0xC2, 0xDA));
  p.fillRect(QRect(QPoint(0, 0), size), sky);
  p.setPen(QPen(QColor(255, 255, 255, 70), 1));
  for (int x = 0; x < size.width(); x += 16) p.drawLine(x, 0, x, size.height());
  for (int y = 0; y < size.height(); y += 16) p.drawLine(0, y, size.width(), y);
  p.setPen(QPen(QColor(255, 255, 255, 120), 1));
  // Each strong line falls on a faint one already drawn, since 80 is a multiple of 16. It is
  // therefore blended twice and shows whiter.
  for (int x = 0; x < size.width(); x += 80) p.drawLine(x, 0, x, size.height());
  for (int y = 0; y < size.height(); y += 80) p.drawLine(0, y, size.width(), y);
}

namespace {

// The paper repeats every 80 pixels across, and each column of it depends
// only on its place within those 80: one strip of them is drawn and copied
// side by side, which gives the very pixels the whole sheet drawn at once
// would, at a fraction of the cost of drawing every grid line.
constexpr int kPaperPeriod = 80;

void DrawPaper(QImage& image) {
  const int width = image.width(), height = image.height();
  // The strip is at most 80 pixels wide and as tall as the image; a narrower image gets a strip of
  // its own width. Its painter ends with the block, before the strip's bytes are copied.
  QImage strip(std::min(kPaperPeriod, width), height, image.format());
  {
    QPainter p(&strip);
    DrawPaperSheet(p, strip.size());
  }
  const auto strip_bytes = static_cast<std::size_t>(strip.bytesPerLine());
  const int pixel_bytes = image.depth() / 8;
  for (int y = 0; y < height; ++y) {
    const uchar* from = strip.constScanLine(y);
    uchar* to = image.scanLine(y);
    for (int x = 0; x < width; x += kPaperPeriod) {
      // Each copy fills one period, or what is left of the row. For a width of 200, the copies at
      // x = 0 and x = 80 take 80 pixels (320 bytes) each, and the copy at x = 160 takes only 40
      // pixels (160 bytes). The cap at the strip's row length keeps each read within one strip
      // row.
      const int count = std::min(kPaperPeriod, width - x);
      std::memcpy(to + static_cast<std::size_t>(x) * pixel_bytes, from,
                  std::min(strip_bytes, static_cast<std::size_t>(count) * pixel_bytes));
    }
  }
}

// A plan of a route: a straight, a transition, a circular curve, a second
// transition and a straight again, over soft contour lines.
void DrawAlignment(QPainter& p, QSize size) {
  const double w = size.width(), h = size.height();
  QLinearGradient ground(0, 0, 0, h);
  ground.setColorAt(0.0, QColor(0xF2, 0xF7, 0xFB));
  ground.setColorAt(1.0, QColor(0xF4, 0xEE, 0xDC));
  p.fillRect(QRectF(0, 0, w, h), ground);

  p.setRenderHint(QPainter::Antialiasing);
  // Nine contours lie at 25% to 97% of the height. Each is sampled at 101 points and waved by two
  // sines of up to 27 pixels together; k = 0, 4 and 8 are drawn stronger and wider.
  for (int k = 0; k < 9; ++k) {
    QPainterPath contour;
    const double base = h * (0.25 + 0.09 * k);
    for (int i = 0; i <= 100; ++i) {
      const double x = w * i / 100.0;
      const double y = base + 18.0 * std::sin(x / 90.0 + k * 0.7) + 9.0 * std::sin(x / 37.0 - k);
      if (i == 0) contour.moveTo(x, y); else contour.lineTo(x, y);
    }
    p.setPen(QPen(QColor(0x9C, 0xB8, 0x8A, k % 4 == 0 ? 150 : 90), k % 4 == 0 ? 1.6 : 1.0));
    p.drawPath(contour);
  }

  // The alignment: straight, clothoid-like transition, arc, transition, straight.
  QPainterPath route;
  const QPointF start(w * 0.02, h * 0.86);
  route.moveTo(start);
  QPointF point(w * 0.30, h * 0.62);
  route.lineTo(point);
  double heading = std::atan2(point.y() - start.y(), point.x() - start.x());
  const double step = 2.0, radius = h * 0.42, spiral = 120.0, arc = 260.0;
  // Each step turns the heading by the curvature times the 2-pixel step, then moves 2 pixels along
  // it. Because y grows downwards, a growing heading turns the route clockwise on screen.
  auto advance = [&](double curvature) {
    heading += curvature * step;
    point += QPointF(step * std::cos(heading), step * std::sin(heading));
    route.lineTo(point);
  };
  // Curvature climbs linearly from 0 to 1/radius over 120 pixels, holds for 260 and falls back
  // again. This turns the heading by 59/r, 260/r and 61/r radians, 380/r in all; with h = 300 (r =
  // 126) the route turns about 3.0 radians.
  for (double s = 0; s < spiral; s += step) advance(s / spiral / radius);
  for (double s = 0; s < arc; s += step) advance(1.0 / radius);
  for (double s = spiral; s > 0; s -= step) advance(s / spiral / radius);
  route.lineTo(point + QPointF(w * 0.5 * std::cos(heading), w * 0.5 * std::sin(heading)));
  p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 200), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(route);
  p.setPen(QPen(QColor(0xA0, 0x34, 0x2B), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(route);

  // Chainage ticks every 40 pixels along the line.
  p.setPen(QPen(QColor(0x50, 0x50, 0x60), 1.2));
  const double length = route.length();
  for (double s = 0; s < length; s += 40.0) {
    const double t = route.percentAtLength(s);
    const QPointF at = route.pointAtPercent(t);
    // Qt gives the tangent in degrees counter-clockwise with y pointing up. Negating it and
    // converting to radians gives the screen angle, and a quarter turn more gives the normal,
    // along which a 12-pixel tick is drawn centred on the route.
    const double a = -route.angleAtPercent(t) * kPi / 180.0 + kPi / 2.0;
    const QPointF normal(6.0 * std::cos(a), 6.0 * std::sin(a));
    p.drawLine(at - normal, at + normal);
  }
}

// A tunnel lining ring of segments, seen along the tunnel.
void DrawRing(QPainter& p, QSize size) {
  const double w = size.width(), h = size.height();
  QLinearGradient back(0, 0, w, h);
  back.setColorAt(0.0, QColor(0xE4, 0xEA, 0xF0));
  back.setColorAt(1.0, QColor(0xC6, 0xD2, 0xDE));
  p.fillRect(QRectF(0, 0, w, h), back);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(w * 0.5, h * 0.45);
  // The outer radius is 38% of the smaller side and the inner radius 86% of that. The shaded inner
  // disc is drawn over the flat outer one, so only the band between them shows the lining.
  const double outer = std::min(w, h) * 0.38, inner = outer * 0.86;
  QRadialGradient shade(centre, outer);
  shade.setColorAt(0.0, QColor(0x70, 0x78, 0x84));
  shade.setColorAt(1.0, QColor(0x30, 0x36, 0x40));
  p.setBrush(QColor(0x9A, 0xA4, 0xB0));
  p.setPen(QPen(QColor(0x50, 0x58, 0x64), 2));
  p.drawEllipse(centre, outer, outer);
  p.setBrush(shade);
  p.drawEllipse(centre, inner, inner);
  p.setPen(QPen(QColor(0x50, 0x58, 0x64), 2));
  // Six joints, 60 degrees apart, start 15 degrees off the horizontal and are drawn across the
  // band only.
  for (int k = 0; k < 6; ++k) {
    const double a = kPi / 3.0 * k + kPi / 12.0;
    p.drawLine(centre + QPointF(inner * std::cos(a), inner * std::sin(a)),
               centre + QPointF(outer * std::cos(a), outer * std::sin(a)));
  }
  p.setPen(QPen(QColor(0xE0, 0x40, 0x30), 1.5, Qt::DashLine));
  p.drawLine(centre - QPointF(outer * 1.1, 0), centre + QPointF(outer * 1.1, 0));
  p.drawLine(centre - QPointF(0, outer * 1.1), centre + QPointF(0, outer * 1.1));
}

// Draws the icon at one square size on a transparent ground. Stroke widths scale with the side but
// stay at least 1 and 1.5 pixels, so the small sizes keep visible lines.
QPixmap IconPixmap(int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = side;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x00, 0x80, 0x80));
  p.drawRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.18, s * 0.18);
  const QPointF c(s * 0.5, s * 0.5);
  p.setBrush(Qt::white);
  p.drawEllipse(c, s * 0.32, s * 0.32);
  p.setBrush(QColor(0xC0, 0x30, 0x28));
  // Pie angles are in sixteenths of a degree, so the two red quarters are the upper-right one (0
  // to 90) and the lower-left one (180 to 270).
  p.drawPie(QRectF(c.x() - s * 0.32, c.y() - s * 0.32, s * 0.64, s * 0.64), 0, 90 * 16);
  p.drawPie(QRectF(c.x() - s * 0.32, c.y() - s * 0.32, s * 0.64, s * 0.64), 180 * 16, 90 * 16);
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), std::max(1.0, s / 32.0)));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(s * 0.12, c.y()), QPointF(s * 0.88, c.y()));
  p.drawLine(QPointF(c.x(), s * 0.12), QPointF(c.x(), s * 0.88));
  QPainterPath curve;
  curve.moveTo(s * 0.10, s * 0.85);
  curve.cubicTo(s * 0.45, s * 0.85, s * 0.55, s * 0.20, s * 0.92, s * 0.18);
  p.setPen(QPen(QColor(0xFF, 0xD0, 0x40), std::max(1.5, s / 14.0), Qt::SolidLine, Qt::RoundCap));
  p.drawPath(curve);
  return pixmap;
}

}  // namespace

QImage DrawPicture(int picture, QSize size) {
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  if (picture != 5 && picture != 6) {
    DrawPaper(image);
    return image;
  }
  QPainter painter(&image);
  if (picture == 5) {
    DrawAlignment(painter, size);
  } else {
    DrawRing(painter, size);
  }
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  // With six sizes available, QIcon picks the nearest one for each place it is shown rather than
  // scaling a single pixmap.
  for (int side : {16, 24, 32, 48, 64, 128}) icon.addPixmap(IconPixmap(side));
  return icon;
}

}  // namespace tarnix
