/*
 * Reads an azimuth and a distance once into a ForwardLeg, then offsets each known coordinate by
 * that leg. The leg from ReadForwardLeg feeds both coordinate functions, so X and Y rest on the
 * same radians.
 */
#include "tools/coordinate_forward.h"

#include <cmath>

#include "core/numbers.h"
#include "core/radians.h"

namespace tarnix {

ForwardLeg ReadForwardLeg(std::string_view azimuth_degrees, std::string_view distance) {
  const double a = StrictParse(azimuth_degrees);
  const double s = StrictParse(distance);
  return {DegreesToRadians(a), s};
}

std::string ForwardXText(std::string_view known_x, const ForwardLeg& leg) {
  const double x0 = LenientParse(known_x);
  // X takes the cosine because azimuths run from +X. For example, azimuth 0 with distance 10 adds
  // 10 to X and sin 0 = 0 to Y.
  const double p = TextRoundTrip(leg.distance * std::cos(leg.radians));
  return PlainNumberText(RoundHalfEven(x0 + p, 4));
}

std::string ForwardYText(std::string_view known_y, const ForwardLeg& leg) {
  const double y0 = LenientParse(known_y);
  const double q = TextRoundTrip(leg.distance * std::sin(leg.radians));
  return PlainNumberText(RoundHalfEven(y0 + q, 4));
}

}  // namespace tarnix
