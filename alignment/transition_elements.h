// The elements of the symmetric transition curve: the input test with which
// every computation of the curve begins, the results table (tangent length, curve
// length, external distance, HY, YH, HZ), the tangents' intersection, the
// circle centre and the HZ point.
//
// Contract:
// - Inputs are the panel's texts; each is read with LenientParse or
//   StrictParse exactly where the computation names it, so a box that does not
//   hold a number throws ConversionError at that step and no later.
// - Results are the texts written into the results table. Later steps read
//   these texts back (never the doubles behind them), so the rounding of each
//   element is part of its definition: T, L, E0, YH rounded half-even to 4
//   decimals; HY = ZH + lo not rounded; HZ = lo + YH(text) to 4 decimals (8 in
//   the left-turn full line).
// - pi: kPiDeflection for the deflection angle in T, L and E0; kPiAzimuth for
//   every azimuth.
#pragma once

#include <string>

#include "alignment/transition_curve.h"

namespace tarnix {

// The computations that begin with the elements, each with its own small
// differences of rounding.
enum class ElementsCaller {
  FullLineRight,  // right-turn full-line listing
  FullLineLeft,   // left-turn full-line listing: HZ to 8 decimals
  PointRight,     // right-turn point, ZH..YH: q through its text, lo in YH strict
  PointLeft,      // left-turn point, ZH..YH: q through its text, lo in YH strict
};

// The input test: the computation's flag must be set and, read leniently,
// deflection > 0, radius > 0, transition length > 0 and ZH >= 0.
bool TransitionInputGuard(bool flag, const TransitionCurveInput& input);

struct TransitionCurveElements {
  double curve_shift = 0;        // p, unrounded, not shown
  double tangent_increment = 0;  // q, not shown
  TransitionCurveElementTexts texts;
};

// Computes Text1, Text2, Text7, Text4, Text5, Text6 in that order. Throws
// ConversionError before any text is made when a strict read fails.
TransitionCurveElements ComputeTransitionCurveElements(const TransitionCurveInput& input,
                                                       ElementsCaller caller);

struct PlanePoint {
  double x = 0;
  double y = 0;
};

// The intersection of the two tangents, T (the Text1 text, strict) from ZH
// along the entry azimuth (strict).
PlanePoint IntersectionPoint(const TransitionCurveInput& input, const std::string& tangent_length);

// The circle centre, on the bisector at JD, R + E0 from it, on the inside of
// the curve. `alpha_half` is the deflection read for (180 - alpha) / 2;
// `round_trip_direction` passes the cosine and sine of the centre's direction
// through their texts (the right-turn point at a chainage).
PlanePoint CircleCentre(Turn turn, const PlanePoint& intersection, double azimuth_deg,
                        double deflection_deg, double alpha_half_deg, double radius,
                        double external_distance, bool round_trip_direction);

// The HZ point, T from JD along the exit tangent A + s alpha, each coordinate
// rounded half-even to 4 decimals.
PlanePoint HzPoint(Turn turn, const PlanePoint& intersection, double tangent_length,
                   double azimuth_deg, double deflection_deg);

}  // namespace tarnix
