/*
 * Computes the elements of a symmetric transition curve from the panel's texts, and the points
 * built from them. ComputeTransitionCurveElements writes T, L, E0, HY, YH and HZ as texts, and
 * later values are read back from those texts. IntersectionPoint takes the T text to find JD, and
 * CircleCentre and HzPoint both start from JD.
 */
#include "alignment/transition_elements.h"

#include <cmath>

#include "core/numbers.h"
#include "core/radians.h"

namespace tarnix {

bool TransitionInputGuard(bool flag, const TransitionCurveInput& in) {
  const double zh = LenientParse(in.zh_chainage);
  const double lo = LenientParse(in.transition_length);
  const double radius = LenientParse(in.radius);
  const double alpha = LenientParse(in.deflection);
  // A lenient read makes an empty box 0, which fails every test except the one on ZH.
  return flag && alpha > 0 && radius > 0 && lo > 0 && zh >= 0;
}

TransitionCurveElements ComputeTransitionCurveElements(const TransitionCurveInput& in,
                                                       ElementsCaller caller) {
  const bool point = caller == ElementsCaller::PointRight || caller == ElementsCaller::PointLeft;
  TransitionCurveElements el;

  // Deflection in radians, with the quotient pi / 180 formed first.
  const double alpha_r = StrictParse(in.deflection) * (kPiDeflection / 180);
  const double radius_s = StrictParse(in.radius);
  const double radius = LenientParse(in.radius);
  const double lo = LenientParse(in.transition_length);
  const double zh = LenientParse(in.zh_chainage);

  // Curve shift p and tangent increment q.
  const double p = Finite(std::pow(lo, 2) / TextRoundTrip(radius_s * 24));
  double q;
  double lo_yh = lo;  // lo in YH: strict in the point computations
  // q = lo/2 - lo^3 / 240R^2, about 16.99917 for lo 34 and R 444. The point callers pass each part
  // and the result through its text.
  if (point) {
    const double lo_s = StrictParse(in.transition_length);
    q = TextRoundTrip(TextRoundTrip(lo_s / 2) -
                      TextRoundTrip(Finite(std::pow(lo_s, 3) / (std::pow(radius_s, 2) * 240))));
    lo_yh = lo_s;
  } else {
    q = lo / 2 - Finite(std::pow(lo, 3) / (std::pow(radius, 2) * 240));
  }
  el.curve_shift = p;
  el.tangent_increment = q;

  TransitionCurveElementTexts& t = el.texts;
  // Tangent length T.
  const double tangent =
      RoundHalfEven(TextRoundTrip((radius_s + p) * std::tan(alpha_r / 2)) + TextRoundTrip(q), 4);
  t.tangent_length = PlainNumberText(tangent);
  // Curve length L = R alpha_r + lo, in the order the listings were made with.
  const double curve =
      RoundHalfEven(((radius * kPiDeflection) * alpha_r) / ((kPiDeflection / 180) * 180) + lo, 4);
  t.curve_length = PlainNumberText(curve);
  // External distance E0.
  const double external =
      RoundHalfEven((TextRoundTrip(p) + radius) * Finite(1 / std::cos(alpha_r / 2)) - radius_s, 4);
  t.external_distance = PlainNumberText(external);
  // HY = ZH + lo, shown unrounded.
  t.hy_chainage = PlainNumberText(zh + lo);
  // YH from the rounded curve length as shown.
  const double curve_t = StrictParse(t.curve_length);
  // YH = ZH + lo + (L - 2 lo), using the shown L: 7058.142 + 34 + 128.7345 = 7220.8765.
  const double yh = RoundHalfEven((lo_yh + zh) + TextRoundTrip(curve_t - (lo_yh + lo_yh)), 4);
  t.yh_chainage = PlainNumberText(yh);
  // HZ from the rounded YH as shown.
  const int hz_decimals = caller == ElementsCaller::FullLineLeft ? 8 : 4;
  // HZ = 7220.8765 + 34 = 7254.8765.
  const double hz = RoundHalfEven(lo + LenientParse(t.yh_chainage), hz_decimals);
  t.hz_chainage = PlainNumberText(hz);
  return el;
}

PlanePoint IntersectionPoint(const TransitionCurveInput& in, const std::string& tangent_length) {
  const double t = StrictParse(tangent_length);
  const double a_r = DegreesToRadians(StrictParse(in.tangent_azimuth), kPiAzimuth);
  return {LenientParse(in.zh_x) + t * std::cos(a_r), LenientParse(in.zh_y) + t * std::sin(a_r)};
}

PlanePoint CircleCentre(Turn turn, const PlanePoint& jd, double azimuth_deg, double deflection_deg,
                        double alpha_half_deg, double radius, double external_distance,
                        bool round_trip_direction) {
  const double s = TurnSign(turn);
  // The direction from JD to the centre is the exit azimuth turned a further (180 - alpha)/2
  // towards the turn's side. For a right turn with A 216 and alpha 21, that gives 237 + 79.5 =
  // 316.5 degrees.
  const double gamma = DegreesToRadians(
      (azimuth_deg + s * deflection_deg) + s * TextRoundTrip((180 - alpha_half_deg) / 2), kPiAzimuth);
  double c = std::cos(gamma);
  double sn = std::sin(gamma);
  if (round_trip_direction) {
    c = TextRoundTrip(c);
    sn = TextRoundTrip(sn);
  }
  // The centre lies R + E0 from JD along that direction.
  const double distance = TextRoundTrip(radius) + external_distance;
  return {TextRoundTrip(jd.x) + distance * c, TextRoundTrip(jd.y) + distance * sn};
}

PlanePoint HzPoint(Turn turn, const PlanePoint& jd, double tangent_length, double azimuth_deg,
                   double deflection_deg) {
  // HZ lies T from JD along the exit tangent A + s alpha.
  const double exit_r = DegreesToRadians(azimuth_deg + TurnSign(turn) * deflection_deg, kPiAzimuth);
  return {RoundHalfEven(tangent_length * std::cos(exit_r) + TextRoundTrip(jd.x), 4),
          RoundHalfEven(tangent_length * std::sin(exit_r) + TextRoundTrip(jd.y), 4)};
}

}  // namespace tarnix
