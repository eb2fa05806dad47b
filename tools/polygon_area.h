// The area of a simple polygon from its vertices, and the plot of its outline
// in a drawing box, as the polygon-area window does both in one pass.
//
// Contract:
// - Vertices are numbered 1 to n in the order typed; each is a pair of texts
//   (X, Y) exactly as the input boxes returned them. X runs to the right and
//   Y downward in the drawing.
// - The area is |S| / 2 with S = sum of X_i * Y_(i+1) - Y_i * X_(i+1) over
//   the edges 1-2, 2-3, ..., (n-1)-n and then n-1, added in that order in
//   double precision from the coordinates as read (no shifted origin), rounded
//   half-even to 4 decimals; the sense of traversal does not matter.
// - The view is the bounding box widened on each side by 1/38 of its extent
//   plus one unit; the bounding box is found by comparing the texts read
//   leniently, starting from vertex n, so of equal values the first met
//   stays.
// - A step that cannot read a vertex text strictly (no number, or a number
//   beyond the double range), or whose value leaves the double (single, for
//   line ends) range, is skipped and the next step runs:
//   no scale is set when an extreme of the bounding box is unreadable, an
//   edge with an unreadable end is not drawn and adds nothing, and every
//   vertex number is printed all the same. Such a polygon gets no area: the
//   result names the first vertex at fault instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnix {

// What the plot is drawn on. Lines are drawn in the box's fore colour; the
// drawing position moves to a line's end; a printed text stands with its
// top-left corner at the drawing position, which then moves to the box's
// left edge one text line lower.
class PolygonCanvas {
 public:
  virtual ~PolygonCanvas() = default;
  // A user scale by its upper-left and lower-right corners.
  virtual void SetScale(double left, double top, double right, double bottom) = 0;
  virtual void DrawLine(float x1, float y1, float x2, float y2) = 0;
  virtual void PrintText(std::string_view text) = 0;
};

struct PolygonVertex {
  std::string x;
  std::string y;
};

// Vertex counts the window accepts: vertex numbers are 16-bit.
inline constexpr int kMinPolygonVertices = 3;
inline constexpr int kMaxPolygonVertices = 32766;
inline constexpr const char* kTooFewVerticesMessage = "请输入大于等于3的数";
inline constexpr const char* kTooManyVerticesMessage = "点数太多，请输入不大于32766的数";

enum class VertexCountCheck { Accepted, TooFew, TooMany };

// The count is the floor of the text read leniently (an empty text is 0, so
// too few); `count` is set when it is accepted.
VertexCountCheck ReadVertexCount(std::string_view text, int& count);

// NotANumber: a coordinate text that is no number; TooLarge: one beyond the
// double range; Overflow: an area term beyond it.
enum class PolygonFault { None, NotANumber, TooLarge, Overflow };

struct PolygonAreaResult {
  std::string area_text;  // the area's text; empty when there is a fault
  PolygonFault fault = PolygonFault::None;
  int fault_vertex = 0;   // the first vertex at fault, 1-based
};

// The message that names a fault's vertex.
std::string PolygonFaultMessage(const PolygonAreaResult& result);

// Sets the scale, draws every edge with the numbers 2, 3, ..., n, then the
// closing edge and the number 1, and sums the area along the way.
// `vertices` holds at least kMinPolygonVertices.
PolygonAreaResult PlotPolygon(const std::vector<PolygonVertex>& vertices, PolygonCanvas& canvas);

}  // namespace tarnix
