#include "tools/coordinate_inverse.h"

#include <cmath>

#include "core/numbers.h"
#include "core/radians.h"

namespace tarnix {
namespace {

struct Deltas {
  double dx;
  double dy;
};

Deltas LenientDeltas(const InverseInput& in) {
  return {LenientParse(in.x2) - LenientParse(in.x1), LenientParse(in.y2) - LenientParse(in.y1)};
}

// The strict reading every computed azimuth rests on, X1, Y1, X2, Y2 in turn.
Deltas StrictDeltas(const InverseInput& in) {
  const double x1 = StrictParse(in.x1);
  const double y1 = StrictParse(in.y1);
  const double x2 = StrictParse(in.x2);
  const double y2 = StrictParse(in.y2);
  return {x2 - x1, y2 - y1};
}

double AtanDegrees(double q) { return RadiansToDegrees(std::atan(q)); }

}  // namespace

std::string InverseDistanceText(const InverseInput& input) {
  const Deltas d = LenientDeltas(input);
  return PlainNumberText(RoundHalfEven(std::sqrt(d.dy * d.dy + d.dx * d.dx), 4));
}

std::optional<std::string> InverseAzimuthText(const InverseInput& input) {
  std::optional<double> azimuth;

  Deltas d = LenientDeltas(input);
  if (d.dy > 0 && d.dx > 0) {
    const Deltas s = StrictDeltas(input);
    azimuth = AtanDegrees(s.dy / s.dx);
  }
  // The second test reads Y2 strictly, whichever quadrant the points are in.
  d = LenientDeltas(input);
  d.dy = StrictParse(input.y2) - LenientParse(input.y1);
  if (d.dy > 0 && d.dx < 0) {
    const Deltas s = StrictDeltas(input);
    azimuth = 180 - AtanDegrees(std::fabs(s.dy) / std::fabs(s.dx));
  }
  d = LenientDeltas(input);
  if (d.dy < 0 && d.dx < 0) {
    const Deltas s = StrictDeltas(input);
    azimuth = 180 + TextRoundTrip(AtanDegrees(std::fabs(s.dy) / std::fabs(s.dx)));
  }
  d = LenientDeltas(input);
  if (d.dy < 0 && d.dx > 0) {
    const Deltas s = StrictDeltas(input);
    azimuth = 360 - AtanDegrees(std::fabs(s.dy) / std::fabs(s.dx));
  }

  if (!azimuth) {
    // On an axis through point 1, or the same point: read as strictly as any
    // other pair, then take the axis direction.
    const Deltas s = StrictDeltas(input);
    if (s.dx > 0) {
      azimuth = 0;
    } else if (s.dx < 0) {
      azimuth = 180;
    } else if (s.dy > 0) {
      azimuth = 90;
    } else if (s.dy < 0) {
      azimuth = 270;
    } else {
      return std::nullopt;
    }
  }
  return PlainNumberText(RoundHalfEven(*azimuth, 10));
}

}  // namespace tarnix
