/*
 * Places points on the circular arc between HY and YH. MakeCircularCurveSetup fixes, once per run,
 * the centre, the half central angle h and the constant part of the radial azimuth.
 * CircularCurvePoint then turns an arc length lc after HY into the radial azimuth g, the point P
 * on the circle and the point Q moved radially by e2.
 */
#include "alignment/circular_curve.h"

#include <cmath>

#include "core/numbers.h"
#include "core/radians.h"

namespace tarnix {

CircularCurveSetup MakeCircularCurveSetup(Turn turn, double centre_x, double centre_y,
                                          double curve_length, double azimuth_deg,
                                          double deflection_deg, double alpha_half_deg,
                                          double radius, double length, LateralOffset e2,
                                          bool round_before_offset, double inward_pi) {
  constexpr double pi = kPiAzimuth;
  CircularCurveSetup s;
  s.turn = turn;
  // The centre enters every point through its text.
  s.centre_x = TextRoundTrip(centre_x);
  s.centre_y = TextRoundTrip(centre_y);
  s.radius = radius;
  s.offset = e2;
  s.round_before_offset = round_before_offset;
  s.inward_pi = inward_pi;
  // The arc length between the two transitions: a curve length of 196.7345 with lo 34 leaves
  // 128.7345.
  const double arc = curve_length - (length + length);
  // Half the central angle is arc * 90 / (R pi) degrees, then converted to radians: 128.7345 over
  // R 444 gives about 8.31 degrees.
  s.half_angle = DegreesToRadians(Finite((arc * 90) / (radius * pi)), pi);
  if (turn == Turn::Right) {
    // From the centre to the middle of the arc, moved back by half the arc to HY.
    s.base = (DegreesToRadians(azimuth_deg, pi) + DegreesToRadians(deflection_deg, pi)) +
             DegreesToRadians(((180 - alpha_half_deg) / 2) - 180, pi) - s.half_angle;
  } else {
    s.base = ((DegreesToRadians(azimuth_deg - deflection_deg, pi) -
               (pi - DegreesToRadians(deflection_deg, pi)) / 2) -
              pi);
  }
  return s;
}

CircularPoint CircularCurvePoint(const CircularCurveSetup& s, double lc) {
  CircularPoint r;
  const double turned = Finite(lc / s.radius);
  // On a right turn g grows from g_HY by lc/R. On a left turn g starts at base + h at HY and falls
  // by lc/R.
  r.g = s.turn == Turn::Right ? turned + s.base : s.base + TextRoundTrip(s.half_angle - turned);
  const double g = r.g;
  PlacedPoint& p = r.point;
  p.px = std::cos(g) * s.radius + s.centre_x;
  p.py = std::sin(g) * s.radius + s.centre_y;
  if (s.round_before_offset) {
    p.px = RoundHalfEven(p.px, 4);
    p.py = RoundHalfEven(p.py, 4);
  }
  const double px = TextRoundTrip(p.px);
  const double py = TextRoundTrip(p.py);
  const double e2 = s.offset.value;
  // A zero offset takes the non-positive branch, which adds nothing and leaves Q at the rounded P.
  const bool positive = s.offset.sign_value > 0;
  if (s.turn == Turn::Right) {
    if (!positive) {  // outwards, away from the centre
      p.qx = RoundHalfEven((-e2) * std::cos(g) + px, 4);
      p.qy = RoundHalfEven((-e2) * std::sin(g) + py, 4);
    } else {  // inwards, towards the centre
      // g - inward_pi points from P back towards the centre.
      p.qx = RoundHalfEven(TextRoundTrip(e2 * std::cos(g - s.inward_pi)) + px, 4);
      p.qy = RoundHalfEven(TextRoundTrip(e2 * std::sin(g - s.inward_pi)) + py, 4);
    }
  } else {
    if (!positive) {  // inwards, towards the centre on the left of travel
      p.qx = RoundHalfEven((-e2) * std::cos(g - s.inward_pi) + px, 4);
      p.qy = RoundHalfEven((-e2) * std::sin(g - s.inward_pi) + py, 4);
    } else {  // outwards, to the right of travel
      p.qx = RoundHalfEven(TextRoundTrip(std::cos(g) * e2) + px, 4);
      p.qy = RoundHalfEven(TextRoundTrip(std::sin(g) * e2) + py, 4);
    }
  }
  return r;
}

}  // namespace tarnix
