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

// The width of the lines of every drawing.
constexpr double kPenWidth = 1.2;

// Draws in a 100 x 100 box mapped onto the cell: x to the right, y down.
// Every line it draws is also kept, for where the labels may not stand.
class Sketch {
 public:
  Sketch(QPainter& painter, const QRectF& area) : painter_(painter) {
    const double side = std::max(0.0, std::min(area.width(), area.height()) - 8);
    scale_ = side / 100;
    origin_ = area.center() - QPointF(side / 2, side / 2);
    solid_ = QPen(QColor(0, 0, 128), kPenWidth);
    dashed_ = solid_;
    dashed_.setStyle(Qt::DashLine);
    painter_.setPen(solid_);
    painter_.setBrush(Qt::NoBrush);
  }

  QPointF P(double x, double y) const { return origin_ + QPointF(x * scale_, y * scale_); }

  void Solid() { painter_.setPen(solid_); }
  void Dashed() { painter_.setPen(dashed_); }
  void Line(double x1, double y1, double x2, double y2) {
    QPainterPath line(P(x1, y1));
    line.lineTo(P(x2, y2));
    Draw(line);
  }
  void Polygon(std::initializer_list<QPointF> corners) {
    QPolygonF polygon;
    for (const QPointF& corner : corners) polygon << P(corner.x(), corner.y());
    QPainterPath outline;
    outline.addPolygon(polygon);
    outline.closeSubpath();
    Draw(outline);
  }
  void Ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath ellipse;
    ellipse.addEllipse(Box(cx, cy, rx, ry));
    Draw(ellipse);
  }
  // An arc of the ellipse around (cx, cy), angles in degrees counter-clockwise
  // from the +x direction.
  void Arc(double cx, double cy, double rx, double ry, double start, double span) {
    QPainterPath arc;
    arc.arcMoveTo(Box(cx, cy, rx, ry), start);
    arc.arcTo(Box(cx, cy, rx, ry), start, span);
    Draw(arc);
  }
  // A level circle seen from above and in front, as the base or the equator
  // of a round solid: the front (lower) half solid, the back half dashed as
  // hidden. The pen is solid again afterwards.
  void LevelCircle(double cx, double cy, double rx, double ry) {
    Solid();
    Arc(cx, cy, rx, ry, 180, 180);
    Dashed();
    Arc(cx, cy, rx, ry, 0, 180);
    Solid();
  }
  void Pie(double cx, double cy, double r, double start, double span) {
    QPainterPath pie(P(cx, cy));
    pie.arcTo(Box(cx, cy, r, r), start, span);
    pie.closeSubpath();
    Draw(pie);
  }
  void Chord(double cx, double cy, double r, double start, double span) {
    QPainterPath chord;
    chord.arcMoveTo(Box(cx, cy, r, r), start);
    chord.arcTo(Box(cx, cy, r, r), start, span);
    chord.closeSubpath();
    Draw(chord);
  }
  void Path(const QPainterPath& unit_path) {
    QTransform transform;
    transform.translate(origin_.x(), origin_.y());
    transform.scale(scale_, scale_);
    Draw(transform.map(unit_path));
  }

  // The area that the lines drawn so far cover.
  QPainterPath Ink() const {
    QPainterPathStroker stroker;
    stroker.setWidth(kPenWidth);
    return stroker.createStroke(lines_);
  }

 private:
  QRectF Box(double cx, double cy, double rx, double ry) const {
    return QRectF(P(cx - rx, cy - ry), P(cx + rx, cy + ry));
  }
  void Draw(const QPainterPath& path) {
    painter_.drawPath(path);
    lines_.addPath(path);
  }

  QPainter& painter_;
  QPointF origin_;
  double scale_ = 1;
  QPen solid_, dashed_;
  QPainterPath lines_;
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

// A plane figure's outline with one construction line (a diagonal or a
// height) dashed.
void Outline(Sketch& s, std::initializer_list<QPointF> corners, QPointF from, QPointF to) {
  s.Polygon(corners);
  s.Dashed();
  s.Line(from.x(), from.y(), to.x(), to.y());
}

// The sides and base of a round solid (cylinder, cone, frustum of a cone):
// straight sides from the left and right ends of its top (a cone's apex) down
// to the ends of the base, then the base as a level circle around `base`.
void RoundSides(Sketch& s, QPointF left_top, QPointF right_top, QPointF base, double rx, double ry) {
  s.Line(left_top.x(), left_top.y(), base.x() - rx, base.y());
  s.Line(right_top.x(), right_top.y(), base.x() + rx, base.y());
  s.LevelCircle(base.x(), base.y(), rx, ry);
}

// Which way a label's text stands from its anchor, a point on the part it
// names: beside a side, height or radius, clear of its line, or centred on
// the anchor inside the face or angle it names.
enum class Side { On, Above, Below, Left, Right, AboveLeft, AboveRight, BelowLeft, BelowRight };
using enum Side;

// The room between a label's text and the line it stands beside, in pixels.
constexpr double kLabelGap = 2.5;

// Where each symbol stands in its diagram: its anchor in the 100 x 100 box
// and the side of the anchor its text takes.
struct LabelPlace {
  FigureDiagram diagram;
  std::string_view symbol;
  double x, y;
  Side side;
};

using D = FigureDiagram;
constexpr LabelPlace kLabelPlaces[] = {
    {D::Square, "a", 50, 80, Below},           {D::Square, "d", 50, 50, BelowRight},
    {D::Rectangle, "a", 50, 72, Below},        {D::Rectangle, "b", 90, 50, Right},
    {D::Rectangle, "A", 30, 40, On},
    {D::Parallelogram, "b", 39, 72, Below},    {D::Parallelogram, "h", 30, 50, Right},
    {D::Parallelogram, "A", 62, 50, On},
    {D::Trapezoid, "a", 50, 28, Above},        {D::Trapezoid, "b", 50, 72, Below},
    {D::Trapezoid, "h", 32, 50, Right},        {D::Trapezoid, "A", 60, 54, On},
    {D::Circle, "r", 69, 50, Above},           {D::Circle, "d", 50, 32, Left},
    {D::Circle, "l", 76.9, 23.1, AboveRight},  {D::Circle, "A", 30, 66, On},
    {D::Ring, "R", 28, 28, BelowLeft},         {D::Ring, "r", 50, 62, Right},
    {D::Ring, "s", 84, 50, Above},
    {D::Cube, "a", 40, 84, Below},
    {D::Cuboid, "a", 38, 80, Below},           {D::Cuboid, "b", 83.5, 70, BelowRight},
    {D::Cuboid, "h", 72, 48, Right},
    {D::Cylinder, "r", 55, 80, Above},         {D::Cylinder, "h", 80, 48, Right},
    {D::ObliqueCylinder, "r", 55, 78, Above},  {D::ObliqueCylinder, "R", 55, 78, Above},
    {D::ObliqueCylinder, "h1", 20, 58, Left},  {D::ObliqueCylinder, "h", 80, 47, Right},
    {D::ObliqueCylinder, "h2", 80, 47, Right},
    {D::HexagonalPrism, "a", 50, 88, Below},   {D::HexagonalPrism, "h", 8, 46, Right},
    {D::Frustum, "a", 37, 34, Below},          {D::Frustum, "a1", 37, 34, Below},
    {D::Frustum, "b", 28, 88, Below},          {D::Frustum, "a2", 28, 88, Below},
    {D::Frustum, "h", 24, 60, Right},          {D::Frustum, "h1", 72, 40, BelowLeft},
    {D::Frustum, "A1", 60.5, 20, Above},       {D::Frustum, "A2", 73, 75, BelowRight},
    {D::Sphere, "r", 50, 50, AboveRight},           {D::Sphere, "D", 50, 26, Left},
    {D::Cone, "r", 50, 80, AboveRight},             {D::Cone, "l", 65, 45, AboveRight},
    {D::Cone, "h", 50, 48, Left},
    {D::ConeFrustum, "r1", 59, 13, Above},     {D::ConeFrustum, "r2", 84, 80, Right},
    {D::ConeFrustum, "l", 76, 50, AboveRight}, {D::ConeFrustum, "h", 50, 50, Left},
    {D::Triangle, "a", 63, 50, AboveRight},    {D::Triangle, "b", 62, 80, Below},
    {D::Triangle, "c", 21, 50, AboveLeft},     {D::Triangle, "h", 34, 56, Right},
    {D::RegularPolygon, "R", 68, 50, Above},   {D::RegularPolygon, "s", 50, 81.2, Above},
    {D::Sector, "r", 70.3, 63.6, BelowRight},  {D::Sector, "l", 50, 28, Above},
    {D::Sector, "α", 50, 58, On},
    {D::Segment, "r", 70.8, 68, BelowRight},   {D::Segment, "h", 50, 44, Right},
    {D::Segment, "c", 30, 56, Below},
    {D::Fillet, "R", 20, 52, Left},            {D::Fillet, "α", 28, 28, On},
    {D::Ellipse, "a", 28, 50, Above},          {D::Ellipse, "b", 50, 36, Right},
    {D::EllipticCorner, "a", 50, 80, Below},   {D::EllipticCorner, "b", 90, 50, Right},
    {D::Parabola, "a", 50, 56, Right},         {D::Parabola, "b", 70, 80, Below},
    {D::SphericalCap, "r", 35, 55.25, BelowLeft}, {D::SphericalCap, "h", 50, 40, Right},
    {D::SphericalCap, "a", 58, 64, Above},
    {D::Wedge, "a", 39, 85, Below},            {D::Wedge, "b", 81, 73.5, BelowRight},
    {D::Wedge, "c", 45, 25, Above},            {D::Wedge, "h", 30, 44, Right},
    {D::Prismoid, "A1", 56, 22, On},           {D::Prismoid, "A2", 34, 86, Below},
    {D::Prismoid, "Am", 53, 48.5, On},         {D::Prismoid, "l", 14, 59, AboveLeft},
    {D::Ramp, "a", 25, 68, Below},             {D::Ramp, "n", 40, 78, AboveRight},
    {D::Ramp, "l", 70, 62, BelowRight},        {D::Ramp, "i", 45, 44, AboveLeft},
};

// Writes a symbol beside `anchor` on the side given, its first character in
// `face`, the rest (the index of a1, h2, Am) smaller and lowered; gives the
// rectangle its text covers.
QRectF PaintSymbol(QPainter& painter, QPointF anchor, Side side, const QString& symbol, const QFont& face) {
  QFont small = face;
  small.setPointSizeF(face.pointSizeF() * 0.75);
  const QFontMetricsF big_metrics(face), small_metrics(small);
  const QString head = symbol.left(1);
  const QString index = symbol.mid(1);
  const QPointF index_at(big_metrics.horizontalAdvance(head), big_metrics.descent() * 0.8);
  // The ink of the text drawn from `origin` and its index from `index_origin`
  // (glyphs start on whole pixels, and may reach one pixel further right).
  auto ink_from = [&](QPointF origin, QPointF index_origin) {
    QRectF ink = big_metrics.tightBoundingRect(head).translated(origin);
    if (!index.isEmpty()) ink |= small_metrics.tightBoundingRect(index).translated(index_origin);
    return ink.adjusted(0, 0, 1, 0);
  };
  const QRectF ink = ink_from(QPointF(), index_at);

  QRectF place(QPointF(), ink.size());
  place.moveCenter(anchor);
  if (side == Left || side == AboveLeft || side == BelowLeft) place.moveRight(anchor.x() - kLabelGap);
  if (side == Right || side == AboveRight || side == BelowRight) place.moveLeft(anchor.x() + kLabelGap);
  if (side == Above || side == AboveLeft || side == AboveRight) place.moveBottom(anchor.y() - kLabelGap);
  if (side == Below || side == BelowLeft || side == BelowRight) place.moveTop(anchor.y() + kLabelGap);

  const QPointF origin = (place.topLeft() - ink.topLeft()).toPoint();
  const QPointF index_origin = (origin + index_at).toPoint();
  painter.setFont(face);
  painter.drawText(origin, head);
  if (!index.isEmpty()) {
    painter.setFont(small);
    painter.drawText(index_origin, index);
  }
  return ink_from(origin, index_origin);
}

const LabelPlace* FindPlace(FigureDiagram diagram, std::string_view symbol) {
  for (const LabelPlace& place : kLabelPlaces) {
    if (place.diagram == diagram && place.symbol == symbol) return &place;
  }
  return nullptr;
}

}  // namespace

std::string DiagramSymbol(std::string_view parameter) {
  std::size_t end = parameter.size();
  for (std::string_view bracket : {"(", "（"}) end = std::min(end, parameter.find(bracket));
  return std::string(parameter.substr(0, end));
}

std::optional<QPointF> LabelPosition(FigureDiagram diagram, std::string_view symbol) {
  if (const LabelPlace* place = FindPlace(diagram, symbol)) return QPointF(place->x, place->y);
  return std::nullopt;
}

DiagramDrawing PaintFigureDiagram(QPainter& painter, const QRectF& area, FigureDiagram diagram,
                        const std::vector<std::string>& symbols) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  Sketch s(painter, area);
  switch (diagram) {
    case D::Square:
      Outline(s, {{20, 20}, {80, 20}, {80, 80}, {20, 80}}, {20, 80}, {80, 20});
      break;
    case D::Rectangle:
      Outline(s, {{10, 28}, {90, 28}, {90, 72}, {10, 72}}, {10, 72}, {90, 28});
      break;
    case D::Parallelogram:
      Outline(s, {{30, 28}, {92, 28}, {70, 72}, {8, 72}}, {30, 28}, {30, 72});
      break;
    case D::Trapezoid:
      Outline(s, {{32, 28}, {68, 28}, {92, 72}, {8, 72}}, {32, 28}, {32, 72});
      break;
    case D::Circle:
      s.Ellipse(50, 50, 38, 38);
      s.Dashed();
      s.Line(50, 50, 88, 50);
      s.Line(50, 12, 50, 88);  // a diameter
      break;
    case D::Ring:
      s.Ellipse(50, 50, 44, 44);
      s.Ellipse(50, 50, 24, 24);
      s.Dashed();
      s.Line(74, 50, 94, 50);
      s.Line(50, 50, 18.9, 18.9);  // the outer radius
      s.Line(50, 50, 50, 74);      // the inner radius
      break;
    case D::Cube:
      Prism(s, {{12, 84}, {68, 84}, {88, 64}, {32, 64}}, {{12, 28}, {68, 28}, {88, 8}, {32, 8}},
            {3});
      break;
    case D::Cuboid:
      Prism(s, {{5, 80}, {72, 80}, {95, 60}, {28, 60}}, {{5, 38}, {72, 38}, {95, 18}, {28, 18}},
            {3});
      break;
    case D::Cylinder:
      // Ends drawn deep enough to write the radius's symbol inside the base.
      s.Ellipse(50, 18, 30, 16);
      RoundSides(s, {20, 18}, {80, 18}, {50, 80}, 30, 16);
      s.Dashed();
      s.Line(50, 80, 80, 80);  // the radius
      break;
    case D::ObliqueCylinder: {
      // Upright sides of different heights under a slanted top.
      RoundSides(s, {20, 36}, {80, 14}, {50, 78}, 30, 17);
      QPainterPath top;
      top.addEllipse(QPointF(0, 0), 32, 9);
      QTransform tilt;
      tilt.translate(50, 25);
      tilt.rotate(-20);
      s.Path(tilt.map(top));
      s.Dashed();
      s.Line(50, 78, 80, 78);  // the radius
      break;
    }
    case D::HexagonalPrism:
      Prism(s, {{8, 80}, {28, 88}, {72, 88}, {92, 80}, {72, 72}, {28, 72}},
            {{8, 12}, {28, 20}, {72, 20}, {92, 12}, {72, 4}, {28, 4}}, {4, 5});
      break;
    case D::Frustum:
      // Seen from the right, so that the right face holds its slant height;
      // the height drops from the top's front left corner to the base plane.
      Prism(s, {{4, 88}, {52, 88}, {94, 62}, {46, 62}},
            {{24.25, 34}, {50.75, 34}, {73.75, 20}, {47.25, 20}}, {3});
      s.Dashed();
      s.Line(24.25, 34, 24.25, 82);  // the height
      s.Line(66.85, 24.2, 81.4, 69.8);  // a slant height of the right face
      break;
    case D::Sphere:
      s.Ellipse(50, 50, 40, 40);
      s.LevelCircle(50, 50, 40, 17);  // the equator
      s.Dashed();
      s.Line(50, 50, 90, 50);
      s.Line(50, 10, 50, 90);  // a diameter
      break;
    case D::Cone:
      RoundSides(s, {50, 10}, {50, 10}, {50, 80}, 30, 16);
      s.Dashed();
      s.Line(50, 10, 50, 80);
      s.Line(50, 80, 80, 80);
      break;
    case D::ConeFrustum:
      s.Ellipse(50, 20, 18, 7);
      RoundSides(s, {32, 20}, {68, 20}, {50, 80}, 34, 16);
      s.Dashed();
      s.Line(50, 20, 68, 20);  // the radii of the two ends
      s.Line(50, 80, 84, 80);
      s.Line(50, 20, 50, 80);  // the height
      break;
    case D::Triangle:
      Outline(s, {{8, 80}, {92, 80}, {34, 20}}, {34, 20}, {34, 80});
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
      // A cap of 36 on a base of half chord 42: the sphere's radius is 42.5
      // and its centre lies just below the base.
      s.Arc(50, 70.5, 42.5, 42.5, 8.8, 162.4);
      s.LevelCircle(50, 64, 42, 15);  // the base
      s.Dashed();
      s.Line(50, 64, 50, 28);    // the height of the cap
      s.Line(50, 64, 92, 64);    // the half chord of the base
      s.Line(50, 70.5, 20, 40.4);  // the sphere's radius, from its centre
      s.Solid();
      s.Ellipse(50, 70.5, 1, 1);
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
      Prism(s, {{8, 86}, {60, 86}, {92, 64}, {40, 64}}, {{20, 32}, {80, 32}, {92, 12}, {32, 12}},
            {3});
      s.Dashed();
      s.Polygon({{14, 59}, {70, 59}, {92, 38}, {36, 38}});  // the middle section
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
  DiagramDrawing drawing{s.Ink(), {}};
  QFont face = painter.font();
  face.setPointSizeF(std::max(6.0, face.pointSizeF()));
  painter.setPen(QColor(160, 0, 0));
  for (const std::string& symbol : symbols) {
    if (const LabelPlace* place = FindPlace(diagram, symbol)) {
      drawing.labels.emplace_back(symbol, PaintSymbol(painter, s.P(place->x, place->y), place->side,
                                                      QString::fromStdString(symbol), face));
    }
  }
  painter.restore();
  return drawing;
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
