// The inverse problem between two plane points: the distance and the
// azimuth from point 1 to point 2, as the coordinate window computes them.
//
// Contract:
// - Coordinates in metres, X first; the azimuth in decimal degrees from +X
//   towards +Y, in [0, 360). Degrees come from radians as
//   atan(q) * 180 / 3.1415926 (that pi, multiplying first), so the diagonal
//   (1, 1) gives 45.0000007676.
// - The distance reads the four coordinates leniently (an empty box is 0) and
//   is rounded half-even to 4 decimals.
// - The azimuth reads Y2 strictly on every call, and all four coordinates
//   strictly whenever the points differ; a text that is no number is a
//   ConversionError.
// - Errors are those of core/numbers.h; a distance beyond the double range is
//   an ArithmeticError, never "inf".
#pragma once

#include <optional>
#include <string>

namespace tarnix {

// The window's boxes: X1 Text7, Y1 Text10, X2 Text11, Y2 Text12.
struct InverseInput {
  std::string x1 = "0";
  std::string y1 = "0";
  std::string x2 = "0";
  std::string y2 = "0";
};

// The distance's text.
std::string InverseDistanceText(const InverseInput& input);

// The azimuth rounded half-even to 10 decimals, as its text; nullopt for two
// equal points, which have no direction.
//
// Off the axes the quadrant is found by four separate tests on dX = X2 - X1
// and dY = Y2 - Y1 (the second reads Y2 strictly), and A = atan(|dY| / |dX|)
// in degrees gives A, 180 - A, 180 + A or 360 - A; in the third quadrant A
// first passes through its 15-digit text. On an axis the azimuth is that of
// the axis direction: 0 (+X), 90 (+Y), 180 (-X) or 270 (-Y).
std::optional<std::string> InverseAzimuthText(const InverseInput& input);

}  // namespace tarnix
