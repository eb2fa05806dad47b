#include "alignment/spiral.h"

#include <cmath>

#include "core/numbers.h"
#include "core/radians.h"

namespace tarnix {

SpiralTerms SpiralPoint(double l, double radius, double length, SpiralTermOrder order) {
  const double denominator = order == SpiralTermOrder::RadiusFirst
                                 ? std::pow(length, 2) * (std::pow(radius, 2) * 40)
                                 : (std::pow(length, 2) * 40) * std::pow(radius, 2);
  SpiralTerms t;
  t.x = l - Finite(std::pow(l, 5) / denominator);
  t.y = Finite(std::pow(l, 3) / ((radius * 6) * length));
  t.chord = Finite(std::sqrt(std::pow(t.y, 2) + std::pow(t.x, 2)));
  // At the start of the spiral the chord has no direction of its own: it
  // leaves along the tangent, so its angle is 0 (never 0 / 0).
  t.delta = (t.x == 0 && t.y == 0) ? 0.0 : std::atan(Finite(t.y / t.x));
  return t;
}

FirstTransitionSetup MakeFirstTransitionSetup(Turn turn, double zh_x, double zh_y,
                                              double azimuth_deg, double offset_angle_deg,
                                              double radius, double length, LateralOffset e1,
                                              bool round_before_offset, SpiralTermOrder order) {
  FirstTransitionSetup s;
  s.turn = turn;
  s.zh_x = zh_x;
  s.zh_y = zh_y;
  s.azimuth_r = TextRoundTrip(DegreesToRadians(azimuth_deg, kPiAzimuth));
  s.offset_angle_r = DegreesToRadians(offset_angle_deg, kPiAzimuth);
  s.radius = radius;
  s.length = length;
  s.offset = e1;
  s.round_before_offset = round_before_offset;
  s.order = order;
  return s;
}

PlacedPoint FirstTransitionPoint(const FirstTransitionSetup& s, double l, double offset_share) {
  const SpiralTerms t = SpiralPoint(l, s.radius, s.length, s.order);
  // The chord turns right of the entry tangent on a right turn, left on a left turn.
  const double phi = s.azimuth_r + TurnSign(s.turn) * TextRoundTrip(t.delta);
  const double c = TextRoundTrip(t.chord);
  PlacedPoint p;
  p.px = s.zh_x + c * std::cos(phi);
  p.py = s.zh_y + c * std::sin(phi);
  if (s.round_before_offset) {
    p.px = RoundHalfEven(p.px, 4);
    p.py = RoundHalfEven(p.py, 4);
  }
  const double e = TextRoundTrip(Finite(std::fabs(s.offset.value) / s.length) * offset_share);
  // The offset is laid off from the chord: to its right for a positive offset
  // and an offset angle of 90 degrees, to its left for a negative one.
  const double psi = s.offset.sign_value <= 0 ? phi - s.offset_angle_r : s.offset_angle_r + phi;
  p.qx = RoundHalfEven(std::cos(psi) * e + TextRoundTrip(p.px), 4);
  p.qy = RoundHalfEven(std::sin(psi) * e + TextRoundTrip(p.py), 4);
  return p;
}

SecondTransitionSetup MakeSecondTransitionSetup(Turn turn, double hz_x, double hz_y,
                                                double azimuth_deg, double deflection_deg,
                                                double offset_angle_deg, double radius,
                                                double length, LateralOffset e3,
                                                bool round_trip_nonpositive,
                                                bool round_trip_positive) {
  SecondTransitionSetup s;
  s.turn = turn;
  s.hz_x = hz_x;
  s.hz_y = hz_y;
  // The exit tangent A + s alpha reversed: from HZ back towards YH.
  s.back_azimuth = DegreesToRadians((azimuth_deg + TurnSign(turn) * deflection_deg) - 180, kPiAzimuth);
  s.offset_angle_r = DegreesToRadians(offset_angle_deg, kPiAzimuth);
  s.radius = radius;
  s.length = length;
  s.offset = e3;
  s.round_trip_nonpositive = round_trip_nonpositive;
  s.round_trip_positive = round_trip_positive;
  return s;
}

PlacedPoint SecondTransitionPoint(const SecondTransitionSetup& s, double l, double offset_share) {
  const SpiralTerms t = SpiralPoint(l, s.radius, s.length);
  // Walking back from HZ a right-turn curve bends to the left, a left-turn one to the right.
  const double beta = s.back_azimuth - TurnSign(s.turn) * TextRoundTrip(t.delta);
  const double c = TextRoundTrip(t.chord);
  PlacedPoint p;
  p.px = RoundHalfEven(c * std::cos(beta) + s.hz_x, 4);
  p.py = RoundHalfEven(c * std::sin(beta) + s.hz_y, 4);
  const bool positive = s.offset.sign_value > 0;
  double e = Finite(std::fabs(s.offset.value) / s.length) * offset_share;
  if (positive ? s.round_trip_positive : s.round_trip_nonpositive) e = TextRoundTrip(e);
  // beta points backwards, so beta - 90 degrees is the right of the direction
  // of increasing chainage.
  const double psi = positive ? beta - s.offset_angle_r : beta + s.offset_angle_r;
  p.qx = RoundHalfEven(std::cos(psi) * e + TextRoundTrip(p.px), 4);
  p.qy = RoundHalfEven(std::sin(psi) * e + TextRoundTrip(p.py), 4);
  return p;
}

}  // namespace tarnix
