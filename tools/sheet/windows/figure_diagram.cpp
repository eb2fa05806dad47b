#include "tools/sheet/windows/figure_diagram.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "tools/sheet/windows/sheet_view.h"

namespace tarnix {
namespace {

// Draws in a 100 x 100 box mapped onto the cell: x to the right, y down.
class Sketch {
 public:
  Sketch(QPainter& painter, const QRectF& area) : painter_(painter) {
    const double side = std::max(0.0, std::min(area.width(), area.height()) - 8);
    scale_ = side / 100;
    origin_ = area.center() - QPointF(side / 2, side / 2);
    solid_ = QPen(QColor(0, 0, 128), 1.2);
    dashed_ = solid_;
    dashed_.setStyle(Qt::DashLine);
    painter_.setPen(solid_);
    painter_.setBrush(Qt::NoBrush);
  }

  QPointF P(double x, double y) const { return origin_ + QPointF(x * scale_, y * scale_); }

  void Solid() { painter_.setPen(solid_); }
  void Dashed() { painter_.setPen(dashed_); }
  void Line(double x1, double y1, double x2, double y2) { painter_.drawLine(P(x1, y1), P(x2, y2)); }
  void Polygon(std::initializer_list<QPointF> corners) {
    QPolygonF polygon;
    for (const QPointF& corner : corners) polygon << P(corner.x(), corner.y());
    painter_.drawPolygon(polygon);
  }
  void Ellipse(double cx, double cy, double rx, double ry) {
    painter_.drawEllipse(P(cx, cy), rx * scale_, ry * scale_);
  }
  // An arc of the ellipse around (cx, cy), angles in degrees counter-clockwise
  // from the +x direction.
  void Arc(double cx, double cy, double rx, double ry, double start, double span) {
    painter_.drawArc(Box(cx, cy, rx, ry), Sixteenths(start), Sixteenths(span));
  }
  void Pie(double cx, double cy, double r, double start, double span) {
    painter_.drawPie(Box(cx, cy, r, r), Sixteenths(start), Sixteenths(span));
  }
  void Chord(double cx, double cy, double r, double start, double span) {
    painter_.drawChord(Box(cx, cy, r, r), Sixteenths(start), Sixteenths(span));
  }
  void Path(const QPainterPath& unit_path) {
    QTransform transform;
    transform.translate(origin_.x(), origin_.y());
    transform.scale(scale_, scale_);
    painter_.drawPath(transform.map(unit_path));
  }

 private:
  QRectF Box(double cx, double cy, double rx, double ry) const {
    return QRectF(P(cx - rx, cy - ry), P(cx + rx, cy + ry));
  }
  static int Sixteenths(double degrees) { return static_cast<int>(std::lround(degrees * 16)); }

  QPainter& painter_;
  QPointF origin_;
  double scale_ = 1;
  QPen solid_, dashed_;
};

// A solid drawn as a bottom face, a top face and upright edges between
// matching corners; the edges hidden behind go dashed.
void Prism(Sketch& s, std::initializer_list<QPointF> bottom, std::initializer_list<QPointF> top,
           std::initializer_list<int> hidden_corners) {
  s.Polygon(top);
  const QPointF* b = bottom.begin();
  const QPointF* t = top.begin();
  const int n = static_cast<int>(bottom.size());
  auto hidden = [&](int i) {
    return std::find(hidden_corners.begin(), hidden_corners.end(), i) != hidden_corners.end();
  };
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const bool back = hidden(i) || hidden(j);
    back ? s.Dashed() : s.Solid();
    s.Line(b[i].x(), b[i].y(), b[j].x(), b[j].y());
    hidden(i) ? s.Dashed() : s.Solid();
    s.Line(b[i].x(), b[i].y(), t[i].x(), t[i].y());
  }
  s.Solid();
}

}  // namespace

void PaintFigureDiagram(QPainter& painter, const QRectF& area, FigureDiagram diagram) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  Sketch s(painter, area);
  using D = FigureDiagram;
  switch (diagram) {
    case D::Square:
      s.Polygon({{20, 20}, {80, 20}, {80, 80}, {20, 80}});
      s.Dashed();
      s.Line(20, 80, 80, 20);
      break;
    case D::Rectangle:
      s.Polygon({{10, 28}, {90, 28}, {90, 72}, {10, 72}});
      s.Dashed();
      s.Line(10, 72, 90, 28);
      break;
    case D::Parallelogram:
      s.Polygon({{30, 28}, {92, 28}, {70, 72}, {8, 72}});
      s.Dashed();
      s.Line(30, 28, 30, 72);
      break;
    case D::Trapezoid:
      s.Polygon({{32, 28}, {68, 28}, {92, 72}, {8, 72}});
      s.Dashed();
      s.Line(32, 28, 32, 72);
      break;
    case D::Circle:
      s.Ellipse(50, 50, 38, 38);
      s.Dashed();
      s.Line(50, 50, 88, 50);
      break;
    case D::Ring:
      s.Ellipse(50, 50, 40, 40);
      s.Ellipse(50, 50, 24, 24);
      s.Dashed();
      s.Line(74, 50, 90, 50);
      break;
    case D::Cube:
      Prism(s, {{12, 88}, {68, 88}, {88, 68}, {32, 68}}, {{12, 32}, {68, 32}, {88, 12}, {32, 12}},
            {3});
      break;
    case D::Cuboid:
      Prism(s, {{5, 82}, {72, 82}, {95, 62}, {28, 62}}, {{5, 40}, {72, 40}, {95, 20}, {28, 20}},
            {3});
      break;
    case D::Cylinder:
      s.Ellipse(50, 18, 30, 9);
      s.Line(20, 18, 20, 82);
      s.Line(80, 18, 80, 82);
      s.Arc(50, 82, 30, 9, 180, 180);
      s.Dashed();
      s.Arc(50, 82, 30, 9, 0, 180);
      break;
    case D::ObliqueCylinder: {
      // Upright sides of different heights under a slanted top.
      s.Line(20, 38, 20, 84);
      s.Line(80, 16, 80, 84);
      s.Arc(50, 84, 30, 8, 180, 180);
      s.Dashed();
      s.Arc(50, 84, 30, 8, 0, 180);
      s.Solid();
      QPainterPath top;
      top.addEllipse(QPointF(0, 0), 32, 9);
      QTransform tilt;
      tilt.translate(50, 27);
      tilt.rotate(-20);
      s.Path(tilt.map(top));
      break;
    }
    case D::HexagonalPrism:
      Prism(s, {{8, 84}, {28, 92}, {72, 92}, {92, 84}, {72, 76}, {28, 76}},
            {{8, 16}, {28, 24}, {72, 24}, {92, 16}, {72, 8}, {28, 8}}, {4, 5});
      break;
    case D::Frustum:
      Prism(s, {{5, 88}, {70, 88}, {95, 66}, {30, 66}}, {{28, 30}, {62, 30}, {74, 18}, {40, 18}},
            {3});
      break;
    case D::Sphere:
      s.Ellipse(50, 50, 40, 40);
      s.Arc(50, 50, 40, 11, 180, 180);
      s.Dashed();
      s.Arc(50, 50, 40, 11, 0, 180);
      s.Line(50, 50, 90, 50);
      break;
    case D::Cone:
      s.Line(50, 10, 20, 82);
      s.Line(50, 10, 80, 82);
      s.Arc(50, 82, 30, 9, 180, 180);
      s.Dashed();
      s.Arc(50, 82, 30, 9, 0, 180);
      s.Line(50, 10, 50, 82);
      s.Line(50, 82, 80, 82);
      break;
    case D::ConeFrustum:
      s.Ellipse(50, 22, 16, 5);
      s.Line(34, 22, 18, 82);
      s.Line(66, 22, 82, 82);
      s.Arc(50, 82, 32, 9, 180, 180);
      s.Dashed();
      s.Arc(50, 82, 32, 9, 0, 180);
      break;
    case D::Triangle:
      s.Polygon({{8, 80}, {92, 80}, {34, 20}});
      s.Dashed();
      s.Line(34, 20, 34, 80);
      break;
    case D::RegularPolygon: {
      QPainterPath hexagon;
      for (int k = 0; k <= 6; ++k) {
        const double a = k * M_PI / 3;
        const QPointF corner(50 + 36 * std::cos(a), 50 + 36 * std::sin(a));
        k == 0 ? hexagon.moveTo(corner) : hexagon.lineTo(corner);
      }
      s.Path(hexagon);
      s.Dashed();
      s.Ellipse(50, 50, 36, 36);
      s.Line(50, 50, 86, 50);
      break;
    }
    case D::Sector:
      s.Pie(50, 72, 44, 22.5, 135);
      break;
    case D::Segment:
      s.Chord(50, 80, 48, 30, 120);
      s.Dashed();
      s.Line(50, 56, 50, 32);  // the rise, from the chord to the arc
      break;
    case D::Fillet:
      // The corner between two tangents and the arc that rounds it off.
      s.Line(20, 85, 85, 85);
      s.Line(85, 85, 85, 20);
      s.Arc(20, 20, 65, 65, 270, 90);
      s.Dashed();
      s.Line(20, 20, 20, 85);
      s.Line(20, 20, 85, 20);
      break;
    case D::Ellipse:
      s.Ellipse(50, 50, 44, 28);
      s.Dashed();
      s.Line(6, 50, 94, 50);
      s.Line(50, 22, 50, 78);
      break;
    case D::EllipticCorner:
      s.Line(10, 20, 90, 20);
      s.Line(90, 20, 90, 80);
      s.Arc(10, 80, 80, 60, 0, 90);
      s.Dashed();
      s.Line(10, 20, 10, 80);
      s.Line(10, 80, 90, 80);
      break;
    case D::Parabola: {
      QPainterPath arch;
      arch.moveTo(10, 80);
      arch.quadTo(50, -40, 90, 80);
      arch.closeSubpath();
      s.Path(arch);
      s.Dashed();
      s.Line(50, 20, 50, 80);
      break;
    }
    case D::SphericalCap:
      s.Chord(50, 95, 55, 40, 100);
      s.Arc(50, 60, 42, 8, 180, 180);
      s.Dashed();
      s.Arc(50, 60, 42, 8, 0, 180);
      s.Line(50, 60, 50, 40);
      break;
    case D::Wedge:
      // A rectangular base narrowing to a ridge parallel to its long side.
      s.Polygon({{8, 85}, {70, 85}, {92, 62}, {30, 62}});
      s.Line(30, 25, 60, 25);
      s.Line(30, 25, 8, 85);
      s.Line(60, 25, 70, 85);
      s.Line(60, 25, 92, 62);
      s.Dashed();
      s.Line(30, 25, 30, 62);
      break;
    case D::Prismoid:
      Prism(s, {{8, 86}, {60, 86}, {92, 64}, {40, 64}}, {{20, 30}, {80, 30}, {90, 14}, {30, 14}},
            {3});
      break;
    case D::Ramp:
      // A road embankment: the trapezoid cross-section drawn back along its length.
      s.Polygon({{5, 88}, {45, 88}, {35, 68}, {15, 68}});
      s.Line(15, 68, 75, 20);
      s.Line(35, 68, 95, 20);
      s.Line(45, 88, 95, 36);
      s.Line(95, 20, 95, 36);
      break;
  }
  painter.restore();
}

FigureDiagramDelegate::FigureDiagramDelegate(SheetView* view, QObject* parent)
    : QStyledItemDelegate(parent), view_(view) {}

void FigureDiagramDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const sheet::Workbook& book = view_->Book();
  const int shown = book.Selected();  // the sheet the view shows
  if (shown < 0 || shown >= book.SheetCount()) return;
  for (const FigureBlock& block : FigureBlocks(book.SheetAt(shown).Name())) {
    if (block.first_row == index.row() + 1) {
      PaintFigureDiagram(*painter, option.rect, block.diagram);
      return;
    }
  }
}

}  // namespace tarnix
