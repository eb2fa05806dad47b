#include "tools/sheet/windows/figure_diagram.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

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

// Where each symbol stands in its diagram, in the 100 x 100 box: next to the
// side, height, radius or angle it names, or inside the face it names.
struct LabelPlace {
  FigureDiagram diagram;
  std::string_view symbol;
  double x, y;
};

using D = FigureDiagram;
constexpr LabelPlace kLabelPlaces[] = {
    {D::Square, "a", 50, 89},         {D::Square, "d", 58, 58},
    {D::Rectangle, "a", 50, 81},      {D::Rectangle, "b", 95, 50},  {D::Rectangle, "A", 26, 42},
    {D::Parallelogram, "b", 39, 81},  {D::Parallelogram, "h", 36, 52}, {D::Parallelogram, "A", 62, 50},
    {D::Trapezoid, "a", 50, 20},      {D::Trapezoid, "b", 50, 81},  {D::Trapezoid, "h", 37, 52},
    {D::Trapezoid, "A", 62, 52},
    {D::Circle, "r", 70, 44},         {D::Circle, "d", 44, 30},     {D::Circle, "l", 84, 14},
    {D::Circle, "A", 32, 64},
    {D::Ring, "R", 40, 30},           {D::Ring, "r", 56, 64},       {D::Ring, "s", 82, 43},
    {D::Cube, "a", 40, 95},
    {D::Cuboid, "a", 38, 90},         {D::Cuboid, "b", 90, 79},     {D::Cuboid, "h", 79, 58},
    {D::Cylinder, "r", 65, 76},       {D::Cylinder, "h", 88, 50},
    {D::ObliqueCylinder, "r", 65, 78}, {D::ObliqueCylinder, "R", 65, 78},
    {D::ObliqueCylinder, "h1", 10, 62}, {D::ObliqueCylinder, "h", 89, 52},
    {D::ObliqueCylinder, "h2", 89, 52},
    {D::HexagonalPrism, "a", 50, 86}, {D::HexagonalPrism, "h", 18, 50},
    {D::Frustum, "a", 40, 37},        {D::Frustum, "a1", 40, 37},   {D::Frustum, "b", 38, 95},
    {D::Frustum, "a2", 38, 95},       {D::Frustum, "h", 45, 58},    {D::Frustum, "h1", 88, 42},
    {D::Frustum, "A1", 58, 24},       {D::Frustum, "A2", 84, 78},
    {D::Sphere, "r", 70, 44},         {D::Sphere, "D", 44, 28},
    {D::Cone, "r", 65, 76},           {D::Cone, "l", 72, 42},       {D::Cone, "h", 44, 55},
    {D::ConeFrustum, "r1", 58, 11},   {D::ConeFrustum, "r2", 66, 76}, {D::ConeFrustum, "l", 84, 48},
    {D::ConeFrustum, "h", 44, 55},
    {D::Triangle, "a", 70, 46},       {D::Triangle, "b", 62, 89},   {D::Triangle, "c", 14, 48},
    {D::Triangle, "h", 39, 60},
    {D::RegularPolygon, "R", 68, 45}, {D::RegularPolygon, "s", 50, 93},
    {D::Sector, "r", 76, 70},         {D::Sector, "l", 50, 21},     {D::Sector, "α", 50, 61},
    {D::Segment, "r", 78, 76},        {D::Segment, "h", 56, 45},    {D::Segment, "c", 26, 63},
    {D::Fillet, "R", 13, 52},         {D::Fillet, "α", 29, 29},
    {D::Ellipse, "a", 28, 44},        {D::Ellipse, "b", 56, 34},
    {D::EllipticCorner, "a", 50, 88}, {D::EllipticCorner, "b", 96, 50},
    {D::Parabola, "a", 56, 56},       {D::Parabola, "b", 30, 89},
    {D::SphericalCap, "r", 80, 86},   {D::SphericalCap, "h", 44, 50}, {D::SphericalCap, "a", 97, 57},
    {D::Wedge, "a", 39, 93},          {D::Wedge, "b", 87, 78},      {D::Wedge, "c", 45, 18},
    {D::Wedge, "h", 36, 45},
    {D::Prismoid, "A1", 55, 22},      {D::Prismoid, "A2", 50, 95},  {D::Prismoid, "Am", 54, 49},
    {D::Prismoid, "l", 7, 58},
    {D::Ramp, "a", 25, 62},           {D::Ramp, "n", 47, 76},       {D::Ramp, "l", 72, 52},
    {D::Ramp, "i", 40, 38},
};

// Writes a symbol centred on `centre`: its first character in `face`, the
// rest (the index of a1, h2, Am) smaller and lowered.
void PaintSymbol(QPainter& painter, QPointF centre, const QString& symbol, const QFont& face) {
  QFont small = face;
  small.setPointSizeF(face.pointSizeF() * 0.75);
  const QFontMetricsF big_metrics(face), small_metrics(small);
  const QString head = symbol.left(1);
  const QString index = symbol.mid(1);
  const double width = big_metrics.horizontalAdvance(head) + small_metrics.horizontalAdvance(index);
  const double baseline = centre.y() + (big_metrics.ascent() - big_metrics.descent()) / 2;
  QPointF at(centre.x() - width / 2, baseline);
  painter.setFont(face);
  painter.drawText(at, head);
  if (index.isEmpty()) return;
  painter.setFont(small);
  painter.drawText(at + QPointF(big_metrics.horizontalAdvance(head), big_metrics.descent() * 0.8), index);
}

}  // namespace

std::string DiagramSymbol(std::string_view parameter) {
  std::size_t end = parameter.size();
  for (std::string_view bracket : {"(", "（"}) end = std::min(end, parameter.find(bracket));
  return std::string(parameter.substr(0, end));
}

std::optional<QPointF> LabelPosition(FigureDiagram diagram, std::string_view symbol) {
  for (const LabelPlace& place : kLabelPlaces) {
    if (place.diagram == diagram && place.symbol == symbol) return QPointF(place.x, place.y);
  }
  return std::nullopt;
}

void PaintFigureDiagram(QPainter& painter, const QRectF& area, FigureDiagram diagram,
                        const std::vector<std::string>& symbols) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  Sketch s(painter, area);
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
      s.Line(50, 12, 50, 88);  // a diameter
      break;
    case D::Ring:
      s.Ellipse(50, 50, 40, 40);
      s.Ellipse(50, 50, 24, 24);
      s.Dashed();
      s.Line(74, 50, 90, 50);
      s.Line(50, 50, 21.7, 21.7);  // the outer radius
      s.Line(50, 50, 50, 74);      // the inner radius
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
      s.Line(50, 82, 80, 82);  // the radius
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
      s.Dashed();
      s.Line(50, 84, 80, 84);  // the radius
      break;
    }
    case D::HexagonalPrism:
      Prism(s, {{8, 84}, {28, 92}, {72, 92}, {92, 84}, {72, 76}, {28, 76}},
            {{8, 16}, {28, 24}, {72, 24}, {92, 16}, {72, 8}, {28, 8}}, {4, 5});
      break;
    case D::Frustum:
      Prism(s, {{5, 88}, {70, 88}, {95, 66}, {30, 66}}, {{28, 30}, {62, 30}, {74, 18}, {40, 18}},
            {3});
      s.Dashed();
      s.Line(51, 24, 51, 77);        // the height
      s.Line(68, 24, 82.5, 77);      // the slant height of a face
      break;
    case D::Sphere:
      s.Ellipse(50, 50, 40, 40);
      s.Arc(50, 50, 40, 11, 180, 180);
      s.Dashed();
      s.Arc(50, 50, 40, 11, 0, 180);
      s.Line(50, 50, 90, 50);
      s.Line(50, 10, 50, 90);  // a diameter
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
      s.Line(50, 22, 66, 22);  // the radii of the two ends
      s.Line(50, 82, 82, 82);
      s.Line(50, 22, 50, 82);  // the height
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
      s.Line(50, 80, 91.6, 56);  // a radius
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
      s.Line(50, 60, 92, 60);    // the half chord of the base
      s.Line(50, 95, 92.1, 59.6);  // the sphere's radius, from its centre
      s.Solid();
      s.Ellipse(50, 95, 1, 1);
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
      s.Dashed();
      s.Polygon({{14, 58}, {70, 58}, {91, 39}, {35, 39}});  // the middle section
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
  QFont face = painter.font();
  face.setPointSizeF(std::max(6.0, face.pointSizeF()));
  painter.setPen(QColor(160, 0, 0));
  for (const std::string& symbol : symbols) {
    if (const auto at = LabelPosition(diagram, symbol)) {
      PaintSymbol(painter, s.P(at->x(), at->y()), QString::fromStdString(symbol), face);
    }
  }
  painter.restore();
}

std::vector<std::string> BlockSymbols(const sheet::Sheet& sheet, const FigureBlock& block) {
  std::vector<std::string> symbols;
  for (int row = block.first_row; row <= block.last_row; ++row) {
    const std::string symbol = DiagramSymbol(sheet.Shown({row, kParameterColumn}));
    if (!symbol.empty() && std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) {
      symbols.push_back(symbol);
    }
  }
  return symbols;
}

FigureDiagramDelegate::FigureDiagramDelegate(SheetView* view, QObject* parent)
    : QStyledItemDelegate(parent), view_(view) {}

void FigureDiagramDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const sheet::Workbook& book = view_->Book();
  const int shown = book.Selected();  // the sheet the view shows
  if (shown < 0 || shown >= book.SheetCount()) return;
  const sheet::Sheet& sheet = book.SheetAt(shown);
  for (const FigureBlock& block : FigureBlocks(sheet.Name())) {
    if (block.first_row == index.row() + 1) {
      PaintFigureDiagram(*painter, option.rect, block.diagram, BlockSymbols(sheet, block));
      return;
    }
  }
}

}  // namespace tarnix
