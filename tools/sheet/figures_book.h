// The workbook of geometric figures that the "几何图形计算" window carries:
// two sheets of ready-made calculators, "体积" (plane figures and solids with
// π written as 3.14) and "面积" (the table "常用几何图形参数计算表" with π from
// PI()), in that order, "面积" selected.
//
// Both sheets share one layout: A number, B name and C diagram of a figure
// (merged over its rows), D parameter symbol, E input value, F result name,
// G the result's formula as text, H the result formula, I remark. A
// parameter or result that spans several rows stands in cells merged over
// those rows; an input is the top cell of its range. Both sheets are
// protected and only the input cells of column E accept edits.
#pragma once

#include <string_view>
#include <vector>

#include "tools/sheet/workbook.h"

namespace tarnix {

inline constexpr std::string_view kVolumeSheetName = "体积";
inline constexpr std::string_view kAreaSheetName = "面积";

// The stored document, as it opens: a fresh copy at every call.
sheet::Workbook FiguresBook();

// What the column C picture of a figure shows.
enum class FigureDiagram {
  Square,
  Rectangle,
  Parallelogram,
  Trapezoid,
  Circle,
  Ring,
  Cube,
  Cuboid,
  Cylinder,
  ObliqueCylinder,
  HexagonalPrism,
  Frustum,
  Sphere,
  Cone,
  ConeFrustum,
  Triangle,
  RegularPolygon,
  Sector,
  Segment,
  Fillet,
  Ellipse,
  EllipticCorner,
  Parabola,
  SphericalCap,
  Wedge,
  Prismoid,
  Ramp,
};

// A figure's rows on its sheet (first and last, counted from 1) and its diagram.
struct FigureBlock {
  int first_row = 0;
  int last_row = 0;
  FigureDiagram diagram = FigureDiagram::Square;
};

// The figures of the sheet with the given name, top to bottom; none for any
// other name.
const std::vector<FigureBlock>& FigureBlocks(std::string_view sheet_name);

}  // namespace tarnix
