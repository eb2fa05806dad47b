#include "alignment/transition_listing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "alignment/circular_curve.h"
#include "alignment/spiral.h"
#include "alignment/transition_elements.h"
#include "core/counting_loop.h"
#include "core/numbers.h"

namespace tarnix {

namespace {

// The three values are half-even rounded results, finite by construction,
// so a record is never left half written.
void AppendRecord(std::string& out, double chainage, double x, double y) {
  out += "\r\n";
  AppendPlainNumberText(out, chainage);
  out += ',';
  AppendPlainNumberText(out, x);
  out += ',';
  AppendPlainNumberText(out, y);
}

// The ends of the three loops, from lenient reads: the first transition
// counts 1 to lo in single precision (lo held within the single range), the
// circular curve 1 to floor(L - 2 lo), the second transition lo down to 0.
struct ListingLoops {
  float first_end = 0;
  double circle_end = 0;
  double lo = 0;
};

ListingLoops ListingLoopsOf(const TransitionCurveInput& in, const TransitionCurveElementTexts& el) {
  ListingLoops loops;
  loops.lo = LenientParse(in.transition_length);
  loops.first_end = static_cast<float>(std::clamp<double>(loops.lo, -FLT_MAX, FLT_MAX));
  loops.circle_end = Floor(LenientParse(el.curve_length) - 2 * loops.lo);
  return loops;
}

// The records the three loops make together at the single-precision spacing h.
double ListingPasses(const ListingLoops& loops, float h) {
  const double step = h;
  return CountingLoopPasses(1.0, loops.first_end, step) +
         CountingLoopPasses(1.0, loops.circle_end, step) + CountingLoopPasses(loops.lo, 0.0, -step);
}

}  // namespace

bool TransitionListingSpacingAccepted(const TransitionCurveInput& in,
                                      const TransitionCurveElementTexts& el) {
  const double h = LenientParse(in.spacing);
  if (!(h > 0) || h > FLT_MAX) return false;
  const float hf = static_cast<float>(h);
  if (hf == 0) return false;
  const ListingLoops loops = ListingLoopsOf(in, el);
  if (!(std::fabs(loops.lo) <= FLT_MAX)) return false;
  const double step = hf;

  if (CheckCountingLoop<float>(1.0f, loops.first_end, hf) != LoopCheck::Runs) return false;
  if (CheckCountingLoop<double>(1.0, loops.circle_end, step) != LoopCheck::Runs) return false;
  if (CheckCountingLoop<double>(loops.lo, 0.0, -step) != LoopCheck::Runs) return false;
  return ListingPasses(loops, hf) <= kMaxListingRecords;
}

bool TransitionListingSpacingTooLarge(const TransitionCurveInput& in) {
  return LenientParse(in.spacing) > FLT_MAX;
}

void ListTransitionCurve(Turn turn, const TransitionCurveInput& in,
                         const TransitionCurveElementTexts& el, TransitionListing& out) {
  const bool left = turn == Turn::Left;

  // Working values.
  const double int_zh = Floor(StrictParse(in.zh_chainage));
  // The spacing, like lo below, lies within the single range once it is
  // accepted; beyond it, the read overflows.
  const float h = CheckedSingle(LenientParse(in.spacing));
  const double radius = LenientParse(in.radius);
  const double lo = LenientParse(in.transition_length);
  const double zh_x = LenientParse(in.zh_x);
  const double zh_y = LenientParse(in.zh_y);

  // Room for every record at once: 36 characters each, enough for a record
  // of six-figure coordinates with four decimals.
  const double passes = ListingPasses(ListingLoopsOf(in, el), h);
  if (passes > 0 && passes <= kMaxListingRecords) {
    out.records.reserve(out.records.size() + static_cast<std::size_t>(passes) * 36);
  }

  // First transition, from the first whole metre after ZH.
  const float first_end = CheckedSingle(lo);
  if (h >= 0 ? 1.0f <= first_end : 1.0f >= first_end) {
    const double azimuth = StrictParse(in.tangent_azimuth);
    const double theta = StrictParse(in.offset_angle);
    const LateralOffset e1 = ReadLateralOffset(in.first_offset);
    const double frac_zh = StrictParse(in.zh_chainage) - int_zh;
    const FirstTransitionSetup setup =
        MakeFirstTransitionSetup(turn, zh_x, zh_y, azimuth, theta, radius, lo, e1, left);
    CountingLoopSingle(1.0f, first_end, h, [&](float i) {
      const double chainage = RoundHalfEven(static_cast<double>(i) + int_zh, 2);
      const float l = CheckedSingle(static_cast<double>(i) - frac_zh);
      const PlacedPoint p = FirstTransitionPoint(setup, l, i);
      AppendRecord(out.records, chainage, p.qx, p.qy);
      ++out.first_count;
    });
  }

  // The tangents' intersection and the circle centre.
  const PlanePoint jd = IntersectionPoint(in, el.tangent_length);
  const double alpha_half = StrictParse(in.deflection);
  const PlanePoint centre =
      CircleCentre(turn, jd, LenientParse(in.tangent_azimuth), LenientParse(in.deflection),
                   alpha_half, radius, LenientParse(el.external_distance), false);
  out.circle_centre = CoordinatePairText(centre.x, centre.y);

  // Circular curve, from the first whole metre after HY.
  {
    const double curve = StrictParse(el.curve_length);
    const double hy = StrictParse(el.hy_chainage);
    const double int_hy = Floor(hy);
    const double frac_hy = hy - int_hy;
    const double end = Floor(curve - 2 * lo);
    const double step = h;
    if (step >= 0 ? 1.0 <= end : 1.0 >= end) {
      const double azimuth = left ? StrictParse(in.tangent_azimuth) : LenientParse(in.tangent_azimuth);
      const double alpha = left ? StrictParse(in.deflection) : LenientParse(in.deflection);
      const LateralOffset e2 = ReadLateralOffset(in.circular_offset);
      const CircularCurveSetup setup = MakeCircularCurveSetup(
          turn, centre.x, centre.y, curve, azimuth, alpha, alpha_half, radius, lo, e2, left, kPiInward);
      CountingLoopDouble(1.0, end, step, [&](double j) {
        const double chainage = RoundHalfEven(int_hy + j, 2);
        const CircularPoint c = CircularCurvePoint(setup, j - frac_hy);
        AppendRecord(out.records, chainage, c.point.qx, c.point.qy);
        ++out.circle_count;
      });
    }
  }

  // The HZ point, written and read back.
  const double int_hz = Floor(StrictParse(el.hz_chainage));
  const double tangent = left ? StrictParse(el.tangent_length) : LenientParse(el.tangent_length);
  const PlanePoint hz_point = HzPoint(turn, jd, tangent, LenientParse(in.tangent_azimuth),
                                      LenientParse(in.deflection));
  out.hz_x = PlainNumberText(hz_point.x);
  out.hz_y = PlainNumberText(hz_point.y);

  // Second transition, walked back from HZ.
  const double step = -static_cast<double>(h);
  if (step >= 0 ? lo <= 0.0 : lo >= 0.0) {
    const double hz = StrictParse(el.hz_chainage);
    const double frac_hz = hz - int_hz;
    const bool positive = LenientParse(in.second_offset) > 0;
    const double theta = (!left && positive) ? StrictParse(in.offset_angle) : LenientParse(in.offset_angle);
    const LateralOffset e3 = ReadLateralOffset(in.second_offset);
    const SecondTransitionSetup setup = MakeSecondTransitionSetup(
        turn, LenientParse(*out.hz_x), LenientParse(*out.hz_y), LenientParse(in.tangent_azimuth),
        LenientParse(in.deflection), theta, radius, lo, e3, left, false);
    const int decimals = (left && positive) ? 4 : 2;
    CountingLoopDouble(lo, 0.0, step, [&](double k) {
      const double chainage = RoundHalfEven(int_hz - k, decimals);
      const PlacedPoint p = SecondTransitionPoint(setup, frac_hz + k, k);
      AppendRecord(out.records, chainage, p.qx, p.qy);
      ++out.second_count;
    });
  }
}

}  // namespace tarnix
