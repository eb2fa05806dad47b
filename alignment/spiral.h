// The two transitions (clothoids) of the symmetric curve: the local spiral
// terms, the point on the first transition measured forward from ZH along the
// entry tangent, and the point on the second transition measured backward
// from HZ along the exit tangent, each moved sideways by its offset.
//
// Contract:
// - Arc lengths, radius, transition length and coordinates in metres; angles
//   in radians unless named _deg.
// - The spiral uses the first two terms of the x series and the first of the
//   y series of the clothoid whose curvature grows from 0 to 1/R at lo:
//   x = l - l^5 / (40 R^2 lo^2), y = l^3 / (6 R lo); the chord angle
//   delta = atan(y / x) is 0 at l = 0 (the point is the start itself).
// - The offset length on a transition is |e| / lo * share: the share is the
//   arc length for a point at a chainage and the loop counter in a listing.
// - Every operation order below is the one the listings were computed with;
//   results match to the last bit (compile with -ffp-contract=off).
// - A division by zero (R or lo of 0) or a result out of range throws
//   ArithmeticError; nothing non-finite leaves these functions.
#pragma once

#include "alignment/transition_curve.h"

namespace tarnix {

// Where the factor 40 stands in the denominator of the x term:
// lo^2 * (R^2 * 40), or (lo^2 * 40) * R^2 (the left-turn point at a chainage).
enum class SpiralTermOrder { RadiusFirst, LengthFirst };

struct SpiralTerms {
  double x = 0;      // along the tangent at the start
  double y = 0;      // across it, towards the inside of the curve
  double chord = 0;  // c, from the start to the point
  double delta = 0;  // chord angle from the tangent, radians
};

SpiralTerms SpiralPoint(double l, double radius, double length,
                        SpiralTermOrder order = SpiralTermOrder::RadiusFirst);

// A point of the curve (P) and the same point moved by its offset (Q). Q is
// always rounded half-even to 4 decimals; P as each caller asks.
struct PlacedPoint {
  double px = 0;
  double py = 0;
  double qx = 0;
  double qy = 0;
};

// What a run fixes once for all points of the first transition.
struct FirstTransitionSetup {
  Turn turn = Turn::Right;
  double zh_x = 0;
  double zh_y = 0;
  double azimuth_r = 0;       // TextRoundTrip((A * pi) / 180)
  double offset_angle_r = 0;  // (theta * pi) / 180
  double radius = 0;
  double length = 0;          // lo
  LateralOffset offset;       // e1
  bool round_before_offset = false;
  SpiralTermOrder order = SpiralTermOrder::RadiusFirst;
};

FirstTransitionSetup MakeFirstTransitionSetup(Turn turn, double zh_x, double zh_y,
                                              double azimuth_deg, double offset_angle_deg,
                                              double radius, double length, LateralOffset e1,
                                              bool round_before_offset,
                                              SpiralTermOrder order = SpiralTermOrder::RadiusFirst);

// The point at arc length l after ZH, its offset scaled by offset_share.
PlacedPoint FirstTransitionPoint(const FirstTransitionSetup& setup, double l, double offset_share);

// What a run fixes once for all points of the second transition.
struct SecondTransitionSetup {
  Turn turn = Turn::Right;
  double hz_x = 0;            // HzPoint as read back from its boxes
  double hz_y = 0;
  double back_azimuth = 0;    // (((A + s alpha) - 180) * pi) / 180
  double offset_angle_r = 0;  // (theta * pi) / 180
  double radius = 0;
  double length = 0;
  LateralOffset offset;       // e3
  // In which branch the offset length passes through its text before use.
  bool round_trip_nonpositive = false;  // e3 <= 0
  bool round_trip_positive = false;     // e3 > 0
};

SecondTransitionSetup MakeSecondTransitionSetup(Turn turn, double hz_x, double hz_y,
                                                double azimuth_deg, double deflection_deg,
                                                double offset_angle_deg, double radius,
                                                double length, LateralOffset e3,
                                                bool round_trip_nonpositive,
                                                bool round_trip_positive);

// The point at arc length l before HZ, its offset scaled by offset_share. The
// point on the curve is always rounded before the offset is added.
PlacedPoint SecondTransitionPoint(const SecondTransitionSetup& setup, double l,
                                  double offset_share);

}  // namespace tarnix
