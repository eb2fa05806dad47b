/*
 * Computes the transition-curve point at one chainage K for the panel's single-point click.
 * DispatchTransitionPoint picks a handler from the turn flags and the section of K.
 * PlaceOnFirstSection judges K again against the elements a ZH..YH computation has just written.
 * The remaining functions each produce the text of one box. CircleCentreForPoint hands its
 * unrounded centre to CircularCurvePointText, and HzPointForPoint's texts are parsed back by
 * SecondTransitionPointText. Every box is read inside the step that needs it, so a strict read of
 * a box without a number throws at that step.
 */
#include "alignment/transition_point.h"

#include <cmath>

#include "alignment/circular_curve.h"
#include "alignment/spiral.h"
#include "core/numbers.h"

namespace tarnix {

namespace {

// Joins the two PlainNumberText results with a bare comma and adds no rounding of its own.
std::string PairText(double x, double y) {
  std::string text = PlainNumberText(x);
  text += ',';
  text += PlainNumberText(y);
  return text;
}

}  // namespace

PointHandler DispatchTransitionPoint(bool left_turn, bool right_turn, const std::string& zh_text,
                                     const std::string& query_text, const std::string& yh_text,
                                     const std::string& hz_text) {
  // ZH is read strictly before anything else, so a ZH box without a number throws before the range
  // check; K, YH and HZ are read leniently and never throw here.
  const double zh_s = StrictParse(zh_text);
  const double k_l = LenientParse(query_text);
  const double yh_l = LenientParse(yh_text);
  const double hz_l = LenientParse(hz_text);
  // The range test uses the raw lenient values and excludes both ends: K equal to ZH or to HZ gets
  // the range message.
  if (LenientParse(zh_text) >= LenientParse(query_text) ||
      LenientParse(hz_text) <= LenientParse(query_text)) {
    return PointHandler::RangeMessage;
  }
  // The section tests compare values passed through TextRoundTrip, so a K typed equal to YH
  // compares equal to it. At K = YH, a left turn matches its YH..HZ test first and a right turn
  // its ZH..YH test first.
  const double zh = TextRoundTrip(zh_s);
  const double k = TextRoundTrip(k_l);
  const double yh = TextRoundTrip(yh_l);
  const double hz = TextRoundTrip(hz_l);
  if (left_turn) {
    if (yh <= k && k <= hz) return PointHandler::LeftYhToHz;
    if (zh <= k && k <= yh) return PointHandler::LeftZhToYh;
  }
  if (right_turn) {
    if (zh <= k && k <= yh) return PointHandler::RightZhToYh;
    if (yh <= k && k <= hz) return PointHandler::RightYhToHz;
  }
  // Reached when neither turn is chosen or when no section test matches the round-tripped values.
  return PointHandler::None;
}

FirstSectionPlace PlaceOnFirstSection(const TransitionCurveInput& in,
                                      const TransitionCurveElementTexts& el) {
  const double k = LenientParse(in.query_chainage);
  const double d = k - LenientParse(in.zh_chainage);
  const double lo = LenientParse(in.transition_length);
  const double curve = LenientParse(el.curve_length);
  // Beyond YH of the elements just computed (d above L - lo): the point
  // belongs to the second transition, never to the first transition
  // stretched past its length. This is tested first, so that a curve whose
  // two transitions overlap (2 lo > L) sends a chainage beyond YH where the
  // dispatch of the new table would send it.
  if (d > (curve - lo) + kSectionTolerance) {
    // HZ also gets the tolerance, so a K above HZ only by float error still counts as the second
    // transition.
    if (k <= LenientParse(el.hz_chainage) + kSectionTolerance) {
      return FirstSectionPlace::SecondTransition;
    }
    return FirstSectionPlace::BeyondHz;
  }
  // HY itself (d = lo) stays on the first transition; YH itself goes to the circle.
  if (d <= lo + kSectionTolerance) return FirstSectionPlace::FirstTransition;
  return FirstSectionPlace::CircularCurve;
}

std::string FirstTransitionPointText(Turn turn, const TransitionCurveInput& in) {
  const bool left = turn == Turn::Left;
  // This l is passed twice to FirstTransitionPoint, as the arc length and as the offset share.
  const double l = LenientParse(in.query_chainage) - LenientParse(in.zh_chainage);
  const double azimuth = StrictParse(in.tangent_azimuth);
  const double theta = StrictParse(in.offset_angle);
  const LateralOffset e1 = ReadLateralOffset(in.first_offset);
  // The left-turn computation reads R and lo strictly (they passed the guard and
  // the elements, so the values are those of the lenient reads).
  const double radius = LenientParse(in.radius);
  const double lo = LenientParse(in.transition_length);
  const FirstTransitionSetup setup = MakeFirstTransitionSetup(
      turn, LenientParse(in.zh_x), LenientParse(in.zh_y), azimuth, theta, radius, lo, e1, left,
      left ? SpiralTermOrder::LengthFirst : SpiralTermOrder::RadiusFirst);
  const PlacedPoint p = FirstTransitionPoint(setup, l, l);
  return PairText(p.qx, p.qy);
}

CircleCentreResult CircleCentreForPoint(Turn turn, const TransitionCurveInput& in,
                                        const TransitionCurveElementTexts& el) {
  const bool left = turn == Turn::Left;
  const PlanePoint jd = IntersectionPoint(in, el.tangent_length);
  // Half the deflection is read leniently for a left turn and strictly for a right turn, and only
  // the right turn asks CircleCentre to round-trip its direction.
  const double alpha_half = left ? LenientParse(in.deflection) : StrictParse(in.deflection);
  CircleCentreResult r;
  r.centre = CircleCentre(turn, jd, LenientParse(in.tangent_azimuth), LenientParse(in.deflection),
                          alpha_half, LenientParse(in.radius), LenientParse(el.external_distance),
                          /*round_trip_direction=*/!left);
  r.text = CoordinatePairText(r.centre.x, r.centre.y);
  return r;
}

std::string CircularCurvePointText(Turn turn, const TransitionCurveInput& in,
                                   const TransitionCurveElementTexts& el, const PlanePoint& centre) {
  const bool left = turn == Turn::Left;
  const double curve = StrictParse(el.curve_length);
  const double radius = LenientParse(in.radius);
  const double lo = LenientParse(in.transition_length);
  const double azimuth = left ? StrictParse(in.tangent_azimuth) : LenientParse(in.tangent_azimuth);
  const double alpha = LenientParse(in.deflection);
  const double alpha_half = StrictParse(in.deflection);
  const LateralOffset e2 = ReadLateralOffset(in.circular_offset);
  const CircularCurveSetup setup =
      MakeCircularCurveSetup(turn, centre.x, centre.y, curve, azimuth, alpha, alpha_half, radius, lo,
                             e2, left, left ? kPiAzimuth : kPiInward);
  // Arc length from HY. For example, K = 1150, ZH = 1000 and lo = 50 give lc = 100.
  const double lc = (LenientParse(in.query_chainage) - LenientParse(in.zh_chainage)) - lo;
  const CircularPoint c = CircularCurvePoint(setup, lc);
  return PairText(c.point.qx, c.point.qy);
}

HzPointTexts HzPointForPoint(Turn turn, const TransitionCurveInput& in,
                             const std::string& tangent_length_text) {
  const PlanePoint jd = IntersectionPoint(in, tangent_length_text);
  const double tangent = turn == Turn::Left ? StrictParse(tangent_length_text)
                                            : LenientParse(tangent_length_text);
  const PlanePoint hz = HzPoint(turn, jd, tangent, LenientParse(in.tangent_azimuth),
                                LenientParse(in.deflection));
  return {PlainNumberText(hz.x), PlainNumberText(hz.y)};
}

std::string SecondTransitionPointText(Turn turn, const TransitionCurveInput& in,
                                      const std::string& hz_chainage_text,
                                      const HzPointTexts& hz_point) {
  const bool left = turn == Turn::Left;
  // A left turn reads both chainages strictly and throws on a box without a number. A right turn
  // reads them leniently. For example, HZ = 1300 and K = 1280 give l = 20.
  const double l = left ? StrictParse(hz_chainage_text) - StrictParse(in.query_chainage)
                        : LenientParse(hz_chainage_text) - LenientParse(in.query_chainage);
  const LateralOffset e3 = ReadLateralOffset(in.second_offset);
  // The HZ point is taken from the texts written to Text20 and Text23, not from the computed
  // doubles, so the point starts from what the boxes show.
  const SecondTransitionSetup setup = MakeSecondTransitionSetup(
      turn, LenientParse(hz_point.x), LenientParse(hz_point.y), LenientParse(in.tangent_azimuth),
      LenientParse(in.deflection), LenientParse(in.offset_angle), LenientParse(in.radius),
      LenientParse(in.transition_length), e3, true, true);
  const PlacedPoint p = SecondTransitionPoint(setup, l, l);
  return PairText(p.qx, p.qy);
}

}  // namespace tarnix
