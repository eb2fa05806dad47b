#include "main_window/grade_sketch.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ui/twips.h"

namespace tarnix {
namespace {

// One vertical curve of a sketch, in fractions of the sketch's width and
// height (y downwards): the start point, the point of vertical intersection
// and the end point. The curve is the parabola tangent to both grade lines at
// the start and end points, that is the quadratic Bezier curve whose control
// point is the intersection.
struct Figure {
  QPointF start;
  QPointF pvi;
  QPointF end;
  const char* grade_in;   // label of the entry grade line
  const char* grade_out;  // label of the exit grade line
  const char* sense;      // "凹", "凸" or nullptr when not marked
};

std::vector<Figure> Figures(int sketch) {
  switch (sketch) {
    case 1:
      return {{{0.12, 0.28}, {0.50, 0.80}, {0.88, 0.38}, "i1(-)", "i2(+)", "凹"}};
    case 2:
      return {{{0.12, 0.72}, {0.50, 0.20}, {0.88, 0.62}, "i1(+)", "i2(-)", "凸"}};
    case 3:
      return {{{0.08, 0.16}, {0.22, 0.74}, {0.44, 0.86}, "i1(-)", "i2(-)", "凹"},
              {{0.56, 0.16}, {0.78, 0.28}, {0.92, 0.86}, "i1(-)", "i2(-)", nullptr}};
    case 4:
      return {{{0.08, 0.84}, {0.22, 0.26}, {0.44, 0.14}, "i1(+)", "i2(+)", "凸"},
              {{0.56, 0.84}, {0.78, 0.72}, {0.92, 0.14}, "i1(+)", "i2(+)", nullptr}};
    default:
      return {};
  }
}

QSizeF TextSize(const QPainter& painter, const QString& text) {
  return QSizeF(painter.fontMetrics().horizontalAdvance(text) + 4, painter.fontMetrics().height());
}

// Writes a short text centred on `centre`, kept inside `bounds`.
void Label(QPainter& painter, const QRectF& bounds, QPointF centre, const QString& text) {
  const QSizeF box = TextSize(painter, text);
  QRectF place(centre.x() - box.width() / 2, centre.y() - box.height() / 2, box.width(),
               box.height());
  place.moveLeft(std::clamp(place.left(), bounds.left(), bounds.right() - place.width()));
  place.moveTop(std::clamp(place.top(), bounds.top(), bounds.bottom() - place.height()));
  painter.drawText(place, Qt::AlignCenter, text);
}

QPointF Midpoint(QPointF a, QPointF b) { return (a + b) / 2; }

// What is left of `area` beside `cover`: the largest of the pieces left,
// right, above and below it (the whole area when they do not meet, nothing
// when the cover hides all of it).
QRect LargestPieceBeside(const QRect& area, const QRect& cover) {
  if (!area.intersects(cover)) return area;
  const QRect pieces[] = {
      QRect(QPoint(area.left(), area.top()), QPoint(cover.left() - 1, area.bottom())),
      QRect(QPoint(cover.right() + 1, area.top()), QPoint(area.right(), area.bottom())),
      QRect(QPoint(area.left(), area.top()), QPoint(area.right(), cover.top() - 1)),
      QRect(QPoint(area.left(), cover.bottom() + 1), QPoint(area.right(), area.bottom())),
  };
  QRect best;
  for (const QRect& piece : pieces) {
    const QRect kept = piece.intersected(area);
    if (kept.isValid() && (!best.isValid() || kept.width() * kept.height() > best.width() * best.height())) {
      best = kept;
    }
  }
  return best;
}

// A point `distance` pixels from `p`, away from `from`.
QPointF AwayFrom(QPointF p, QPointF from, double distance) {
  const QPointF d = p - from;
  const double length = std::max(1.0, std::hypot(d.x(), d.y()));
  return p + d * (distance / length);
}

// Labels the line from a to b at its middle, on the side away from `inside`,
// with the text's box just clear of the line.
void LineLabel(QPainter& painter, const QRectF& bounds, QPointF a, QPointF b, QPointF inside,
               const QString& text) {
  const QPointF middle = Midpoint(a, b);
  const QPointF along = b - a;
  const double length = std::max(1.0, std::hypot(along.x(), along.y()));
  QPointF normal(-along.y() / length, along.x() / length);
  const QPointF to_inside = inside - middle;
  if (normal.x() * to_inside.x() + normal.y() * to_inside.y() > 0) normal = -normal;
  const QSizeF box = TextSize(painter, text);
  const double clear =
      std::abs(normal.x()) * box.width() / 2 + std::abs(normal.y()) * box.height() / 2 + 3;
  Label(painter, bounds, middle + normal * clear, text);
}

// Labels an end point of the curve above it when the curve runs down from it,
// below it otherwise.
void PointLabel(QPainter& painter, const QRectF& bounds, QPointF point, QPointF pvi,
                const QString& text) {
  const double dy = painter.fontMetrics().height() * 0.9;
  Label(painter, bounds, point + QPointF(0, point.y() < pvi.y() ? -dy : dy), text);
}

}  // namespace

GradeSketch::GradeSketch(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(SketchSize(sketch_));
}

QSize GradeSketch::SketchSize(int sketch) {
  switch (sketch) {
    case 2: return {6375 / kTwipsPerPixel, 3855 / kTwipsPerPixel};
    case 3: return {4215 / kTwipsPerPixel, 3735 / kTwipsPerPixel};
    case 4: return {4695 / kTwipsPerPixel, 3975 / kTwipsPerPixel};
    default: return {6015 / kTwipsPerPixel, 3495 / kTwipsPerPixel};
  }
}

void GradeSketch::setSketch(int sketch) {
  sketch_ = sketch;
  resize(SketchSize(sketch));
  update();
}

QRect GradeSketch::ShownRect() const {
  QRect shown = rect();
  QPoint origin;  // the top-left corner of `widget`'s parent, in this sketch's coordinates
  for (const QWidget* widget = this; !widget->isWindow() && widget->parentWidget();
       widget = widget->parentWidget()) {
    const QWidget* parent = widget->parentWidget();
    origin -= widget->pos();
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
      const auto* front = qobject_cast<const QWidget*>(siblings.at(i));
      if (front == nullptr || front->isWindow() || !front->isVisibleTo(parent)) continue;
      shown = LargestPieceBeside(shown, front->geometry().translated(origin));
    }
    shown &= parent->rect().translated(origin);
  }
  return shown;
}

void GradeSketch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), Qt::black);

  // When the shown part has changed (the window was resized, a control in
  // front came or went), the part painted before was laid out for the old
  // one: draw everything again.
  const QRect area = ShownRect();
  if (area != laid_out_) {
    laid_out_ = area;
    update();
  }
  if (area.width() < 8 || area.height() < 8) return;

  const QRectF bounds = QRectF(area).adjusted(2, 2, -2, -2);
  const double w = area.width();
  const double h = area.height();
  auto at = [&](QPointF f) { return QPointF(area.left() + f.x() * w, area.top() + f.y() * h); };

  QFont font = painter.font();
  font.setPixelSize(std::max(10, area.height() / 18));
  painter.setFont(font);

  for (const Figure& figure : Figures(sketch_)) {
    const QPointF s = at(figure.start);
    const QPointF v = at(figure.pvi);
    const QPointF e = at(figure.end);

    // The grade lines, dashed, meeting at the point of intersection.
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.drawLine(s, v);
    painter.drawLine(v, e);

    // The curve from the start point to the end point.
    QPainterPath curve(s);
    curve.quadTo(v, e);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);

    painter.setBrush(Qt::white);
    painter.drawEllipse(s, 3, 3);
    painter.drawEllipse(e, 3, 3);
    painter.setBrush(Qt::NoBrush);

    // Texts. The curve's middle lies halfway between the chord's middle and
    // the intersection; the sense is written on the far side of the curve
    // from the intersection.
    painter.setPen(Qt::white);
    PointLabel(painter, bounds, s, v, QStringLiteral("起点"));
    PointLabel(painter, bounds, e, v, QStringLiteral("终点"));
    const QPointF curve_middle = Midpoint(Midpoint(s, e), v);
    LineLabel(painter, bounds, s, v, curve_middle, QString::fromUtf8(figure.grade_in));
    LineLabel(painter, bounds, v, e, curve_middle, QString::fromUtf8(figure.grade_out));
    if (figure.sense) {
      Label(painter, bounds, AwayFrom(curve_middle, v, 1.5 * painter.fontMetrics().height()),
            QString::fromUtf8(figure.sense));
    }
  }
}

}  // namespace tarnix
