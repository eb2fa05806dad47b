// The circular curve between HY and YH: the point at an arc length from HY,
// placed from the circle centre, and moved radially by the circular offset.
//
// Contract:
// - Lengths and coordinates in metres, angles typed in decimal degrees,
//   radial azimuths in radians; pi is kPiAzimuth except where InwardPi names
//   the literal subtracted when the offset moves the point towards the centre.
// - The circular arc's length is taken from the rounded CurveLength text:
//   Lc = L - (lo + lo); half its central angle is h = (((Lc * 90) / (R pi)) * pi) / 180.
// - The radial azimuth g from the centre O to the point:
//     right turn  g = lc / R + g_HY,
//                 g_HY = ((A pi)/180 + (alpha pi)/180) + ((((180 - alpha)/2) - 180) pi)/180 - h;
//     left turn   g = ((((A - alpha) pi)/180 - (pi - (alpha pi)/180)/2) - pi)
//                     + TextRoundTrip(h - lc / R).
// - The circular offset is the whole e2 at every point, radial, positive to
//   the right of the direction of increasing chainage: inwards on a right turn,
//   outwards on a left turn. Q is rounded half-even to 4 decimals.
#pragma once

#include "alignment/spiral.h"
#include "alignment/transition_curve.h"

namespace tarnix {

struct CircularCurveSetup {
  Turn turn = Turn::Right;
  double centre_x = 0;  // TextRoundTrip of the unrounded CircleCentre of the run
  double centre_y = 0;
  double radius = 0;
  LateralOffset offset;  // e2: branch by its sign, its own value (not its size)
  bool round_before_offset = false;
  double inward_pi = kPiInward;
  double half_angle = 0;  // h
  double base = 0;        // g_HY (right turn) or the fixed part of g (left turn)
};

// alpha_half is the deflection as read for the half angle (180 - alpha) / 2.
CircularCurveSetup MakeCircularCurveSetup(Turn turn, double centre_x, double centre_y,
                                          double curve_length, double azimuth_deg,
                                          double deflection_deg, double alpha_half_deg,
                                          double radius, double length, LateralOffset e2,
                                          bool round_before_offset, double inward_pi);

struct CircularPoint {
  double g = 0;  // radial azimuth from the centre to P
  PlacedPoint point;
};

// The point at arc length lc after HY.
CircularPoint CircularCurvePoint(const CircularCurveSetup& setup, double lc);

}  // namespace tarnix
