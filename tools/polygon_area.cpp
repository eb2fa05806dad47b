/*
 * Computes a polygon's area and plots its outline in one pass. Plotter reads every vertex text
 * both leniently and strictly up front. Run then notes the unreadable vertices, sets the canvas
 * scale from the bounding box, and walks the edges in order. For each edge it adds the area term,
 * draws the edge and prints the number of its end vertex, with the closing edge last. Faults from
 * every step compete for the lowest vertex index.
 */
#include "tools/polygon_area.h"

#include <cmath>
#include <optional>

#include "core/numbers.h"

namespace tarnix {
namespace {

// A vertex coordinate read strictly; none when the text is no number or the
// number lies beyond the double range, which `too_large` then tells.
std::optional<double> StrictOrNone(std::string_view text, bool& too_large) {
  try {
    return StrictParse(text);
  } catch (const OverflowError&) {
    too_large = true;
  } catch (const NumberError&) {
  }
  return std::nullopt;
}

// Lenient values only choose the bounding box's extreme vertices; the strict ones feed the scale's
// extent, the area and the lines. too_large is shared by X and Y, so either one overflowing makes
// the vertex's fault TooLarge.
struct ReadVertex {
  double lenient_x;
  double lenient_y;
  std::optional<double> x;
  std::optional<double> y;
  bool too_large = false;
  bool Readable() const { return x && y; }
};

// A line end in single precision; false when it lies beyond that range.
bool FiniteFloat(double value, float& out) {
  if (!FitsSingle(value)) return false;
  out = static_cast<float>(value);
  return true;
}

class Plotter {
 public:
  Plotter(const std::vector<PolygonVertex>& texts, PolygonCanvas& canvas) : canvas_(canvas) {
    vertices_.reserve(texts.size());
    for (const auto& t : texts) {
      ReadVertex& v = vertices_.emplace_back();
      v.lenient_x = LenientParse(t.x);
      v.lenient_y = LenientParse(t.y);
      v.x = StrictOrNone(t.x, v.too_large);
      v.y = StrictOrNone(t.y, v.too_large);
    }
  }

  PolygonAreaResult Run() {
    const std::size_t n = vertices_.size();
    for (std::size_t i = 0; i < n; ++i) {
      const ReadVertex& v = vertices_[i];
      // NoteFault keeps the lowest index, so the order of the passes does not decide which vertex
      // is named: with vertex 5 unreadable and the 2-3 term overflowing, vertex 2 is reported.
      if (!v.Readable()) NoteFault(i, v.too_large ? PolygonFault::TooLarge : PolygonFault::NotANumber);
    }
    SetScale();
    for (std::size_t i = 0; i + 1 < n; ++i) {
      AddTerm(i, i + 1);
      DrawEdge(i, i + 1);
      // Edge i to i+1 ends at 0-based vertex i+1, which is numbered i+2; a drawn line leaves the
      // canvas position there, so the number prints beside that vertex.
      canvas_.PrintText(PaddedNumberText(static_cast<std::int32_t>(i + 2)));
    }
    DrawEdge(n - 1, 0);
    canvas_.PrintText(PaddedNumberText(1));
    AddTerm(n - 1, 0);

    PolygonAreaResult result;
    result.fault = fault_;
    result.fault_vertex = fault_ == PolygonFault::None ? 0 : static_cast<int>(fault_index_ + 1);
    // The unit square (0,0),(1,0),(1,1),(0,1) gives terms 0, 1, 1, 0, so S = 2 and the area is 1;
    // the reverse order only flips the sign of S.
    if (fault_ == PolygonFault::None) result.area_text = PlainNumberText(RoundHalfEven(std::fabs(sum_) / 2, 4));
    return result;
  }

 private:
  void NoteFault(std::size_t index, PolygonFault fault) {
    if (fault_ == PolygonFault::None || index < fault_index_) {
      fault_ = fault;
      fault_index_ = index;
    }
  }

  void SetScale() {
    // Extremes start at vertex n and are replaced only by a strictly smaller
    // or greater value, so of equal values the first met stays.
    const std::size_t n = vertices_.size();
    std::size_t min_x = n - 1, max_x = n - 1, min_y = n - 1, max_y = n - 1;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const ReadVertex& v = vertices_[i];
      if (v.lenient_x < vertices_[min_x].lenient_x) min_x = i;
      if (v.lenient_x > vertices_[max_x].lenient_x) max_x = i;
      if (v.lenient_y < vertices_[min_y].lenient_y) min_y = i;
      if (v.lenient_y > vertices_[max_y].lenient_y) max_y = i;
    }
    const auto& x_low = vertices_[min_x].x;
    const auto& x_high = vertices_[max_x].x;
    const auto& y_low = vertices_[min_y].y;
    const auto& y_high = vertices_[max_y].y;
    if (!x_low || !x_high || !y_low || !y_high) return;  // the box keeps its scale
    const double cx = (vertices_[max_x].lenient_x + vertices_[min_x].lenient_x) / 2;
    const double cy = (vertices_[max_y].lenient_y + vertices_[min_y].lenient_y) / 2;
    const double rx = *x_high - *x_low;
    const double ry = *y_high - *y_low;
    // rx / 1.9 equals rx / 2 + rx / 38, which is half the extent plus the 1/38 margin; X from 0 to
    // 38 gives cx 19 and a view from -2 to 40.
    const double left = cx - rx / 1.9 - 1;
    const double top = cy - ry / 1.9 - 1;
    const double right = cx + rx / 1.9 + 1;
    const double bottom = cy + ry / 1.9 + 1;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) return;
    canvas_.SetScale(left, top, right, bottom);
  }

  void AddTerm(std::size_t i, std::size_t j) {
    const ReadVertex& a = vertices_[i];
    const ReadVertex& b = vertices_[j];
    if (!a.Readable() || !b.Readable()) return;
    // The new sum is built separately, so an overflowing term leaves sum_ as it was and is charged
    // to the edge's first vertex, which is vertex n for the closing edge.
    const double sum = sum_ + *a.x * *b.y - *a.y * *b.x;
    if (!std::isfinite(sum)) {
      NoteFault(i, PolygonFault::Overflow);
      return;
    }
    sum_ = sum;
  }

  void DrawEdge(std::size_t i, std::size_t j) {
    const ReadVertex& a = vertices_[i];
    const ReadVertex& b = vertices_[j];
    if (!a.Readable() || !b.Readable()) return;
    float x1, y1, x2, y2;
    // An end beyond single precision skips only this line; the canvas position then stays put, and
    // the next number prints there.
    if (!FiniteFloat(*a.x, x1) || !FiniteFloat(*a.y, y1) || !FiniteFloat(*b.x, x2) || !FiniteFloat(*b.y, y2)) return;
    canvas_.DrawLine(x1, y1, x2, y2);
  }

  PolygonCanvas& canvas_;
  std::vector<ReadVertex> vertices_;
  double sum_ = 0;
  PolygonFault fault_ = PolygonFault::None;
  std::size_t fault_index_ = 0;
};

}  // namespace

// "3.9" floors to 3 and is accepted, while "2.99" floors to 2, which is too few; count is left
// untouched unless the text is accepted.
VertexCountCheck ReadVertexCount(std::string_view text, int& count) {
  const double n = Floor(LenientParse(text));
  if (n < kMinPolygonVertices) return VertexCountCheck::TooFew;
  if (n > kMaxPolygonVertices) return VertexCountCheck::TooMany;
  count = static_cast<int>(n);
  return VertexCountCheck::Accepted;
}

std::string PolygonFaultMessage(const PolygonAreaResult& result) {
  const std::string k = WholeNumberText(result.fault_vertex);
  switch (result.fault) {
    case PolygonFault::NotANumber:
      return "第" + k + "个点的坐标不是数字，无法计算面积";
    case PolygonFault::TooLarge:
      return "第" + k + "个点的坐标太大，无法计算面积";
    case PolygonFault::Overflow:
      return "第" + k + "个点的面积项溢出，无法计算面积";
    case PolygonFault::None:
      break;
  }
  return std::string();
}

PolygonAreaResult PlotPolygon(const std::vector<PolygonVertex>& vertices, PolygonCanvas& canvas) {
  return Plotter(vertices, canvas).Run();
}

}  // namespace tarnix
