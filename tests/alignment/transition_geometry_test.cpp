// Elements and point geometry of the symmetric transition curve, with the
// panel's default inputs: ZH 7058.142 at (12, 24), azimuth 216, deflection 21,
// lo 34, R 444, offset angle 90, offsets 0.045.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "alignment/circular_curve.h"
#include "alignment/spiral.h"
#include "alignment/transition_elements.h"
#include "core/numbers.h"

namespace tarnix {
namespace {

// Joins two numbers as "x,y" with PlainNumberText, so expected pairs carry exactly that
// formatter's digits. At 115 and 117 the expected texts come from CoordinatePairText instead.
std::string Pair(double x, double y) { return PlainNumberText(x) + "," + PlainNumberText(y); }

// Every caller gets the same elements from the defaults. Curve shift is lo²/(24R) = 1156/10656 =
// 0.108483…. Tangent increment is lo/2 − lo³/(240R²) = 17 − 39304/47312640 = 16.99916927…. Both
// are compared unrounded; the other texts carry at most four decimals. HY = 7058.142 + 34, YH =
// 7058.142 + 196.7345 − 34, HZ = 7220.8765 + 34.
TEST(TransitionElements, DefaultsGiveTheResultsTable) {
  const TransitionCurveInput in;
  for (ElementsCaller caller : {ElementsCaller::FullLineRight, ElementsCaller::FullLineLeft,
                                ElementsCaller::PointRight, ElementsCaller::PointLeft}) {
    const TransitionCurveElements el = ComputeTransitionCurveElements(in, caller);
    EXPECT_EQ(PlainNumberText(el.curve_shift), "0.108483483483483");
    EXPECT_EQ(PlainNumberText(el.tangent_increment), "16.999169270622");
    EXPECT_EQ(el.texts.tangent_length, "99.3098");
    EXPECT_EQ(el.texts.curve_length, "196.7345");
    EXPECT_EQ(el.texts.external_distance, "7.6718");
    EXPECT_EQ(el.texts.hy_chainage, "7092.142");
    EXPECT_EQ(el.texts.yh_chainage, "7220.8765");
    EXPECT_EQ(el.texts.hz_chainage, "7254.8765");
  }
}

// With a long lo, HY keeps every digit: 7058.142 + 34.123456789 = 7092.265456789. FullLineLeft
// gives HZ as YH text plus lo: 7220.8765 + 34.123456789 = 7254.999956789, written to eight
// decimals. The other callers give 7255, which equals 7058.142 + 196.858.
TEST(TransitionElements, HyUnroundedAndLeftFullLineHzToEightDecimals) {
  TransitionCurveInput in;
  in.transition_length = "34.123456789";
  struct Case {
    ElementsCaller caller;
    const char* hz;
  };
  for (const Case& c : std::vector<Case>{{ElementsCaller::FullLineRight, "7255"},
                                         {ElementsCaller::FullLineLeft, "7254.99995679"},
                                         {ElementsCaller::PointRight, "7255"},
                                         {ElementsCaller::PointLeft, "7255"}}) {
    const TransitionCurveElementTexts t = ComputeTransitionCurveElements(in, c.caller).texts;
    EXPECT_EQ(t.tangent_length, "99.3717");
    EXPECT_EQ(t.curve_length, "196.858");
    EXPECT_EQ(t.external_distance, "7.6726");
    EXPECT_EQ(t.hy_chainage, "7092.265456789");
    EXPECT_EQ(t.yh_chainage, "7220.8765");
    EXPECT_EQ(t.hz_chainage, c.hz);
  }
  in = TransitionCurveInput();
  // A four-decimal ZH carries into HY unchanged: 7058.1423 + 34 = 7092.1423.
  in.zh_chainage = "7058.1423";
  EXPECT_EQ(ComputeTransitionCurveElements(in, ElementsCaller::PointLeft).texts.hy_chainage,
            "7092.1423");
}

// The guard reads numbers leniently and accepts "21abc". The elements computation reads deflection
// and radius strictly, so the same text throws ConversionError.
TEST(TransitionElements, StrictReadsOfTheElementsFail) {
  for (auto field : {&TransitionCurveInput::deflection, &TransitionCurveInput::radius}) {
    TransitionCurveInput in;
    in.*field = "21abc";  // passes the guard, which reads leniently
    EXPECT_TRUE(TransitionInputGuard(true, in));
    EXPECT_THROW(ComputeTransitionCurveElements(in, ElementsCaller::FullLineRight), ConversionError);
  }
  TransitionCurveInput in;
  // A unit suffix on lo is accepted by the full-line callers. It is rejected only by the point
  // callers.
  in.transition_length = "34 m";  // strict only in the point handlers' elements
  EXPECT_NO_THROW(ComputeTransitionCurveElements(in, ElementsCaller::FullLineRight));
  EXPECT_THROW(ComputeTransitionCurveElements(in, ElementsCaller::PointRight), ConversionError);
}

// The flag must be true. ZH may be zero or empty but not negative. Deflection, radius and lo must
// each be above zero, and an empty one fails. The lenient read still passes "21abc".
TEST(TransitionInputGuard, NeedsFlagAndPositiveElements) {
  struct Case {
    const char* zh;
    const char* alpha;
    const char* radius;
    const char* lo;
    bool flag;
    bool passes;
  };
  const std::vector<Case> cases = {
      {"7058.142", "21", "444", "34", true, true},
      {"7058.142", "21", "444", "34", false, false},
      {"0", "21", "444", "34", true, true},
      {"", "21", "444", "34", true, true},  // an empty ZH reads 0
      {"-0.001", "21", "444", "34", true, false},
      {"7058.142", "0", "444", "34", true, false},
      {"7058.142", "21", "0", "34", true, false},
      {"7058.142", "21", "444", "0", true, false},
      {"7058.142", "", "444", "34", true, false},
      {"7058.142", "21", "", "34", true, false},
      {"7058.142", "21", "444", "", true, false},
      {"7058.142", "21abc", "444", "34", true, true},
  };
  for (const Case& c : cases) {
    TransitionCurveInput in;
    in.zh_chainage = c.zh;
    in.deflection = c.alpha;
    in.radius = c.radius;
    in.transition_length = c.lo;
    EXPECT_EQ(TransitionInputGuard(c.flag, in), c.passes) << c.zh << " " << c.alpha << " " << c.radius
                                                          << " " << c.lo << " " << c.flag;
  }
}

// JD lies T from (12, 24) along azimuth 216°: x = 12 + 99.3098·cos 216° = 12 − 80.3433. y = 24 +
// 99.3098·sin 216° = 24 − 58.3728.
TEST(TransitionElements, IntersectionCentreAndHzPoint) {
  const TransitionCurveInput in;
  const PlanePoint jd = IntersectionPoint(in, "99.3098");
  EXPECT_NEAR(jd.x, -68.3433158386, 1e-10);
  EXPECT_NEAR(jd.y, -34.3728359436, 1e-10);
  const PlanePoint right = CircleCentre(Turn::Right, jd, 216, 21, 21, 444, 7.6718, false);
  EXPECT_EQ(CoordinatePairText(right.x, right.y), "259.2878,-345.2832");
  const PlanePoint left = CircleCentre(Turn::Left, jd, 216, 21, 21, 444, 7.6718, false);
  EXPECT_EQ(CoordinatePairText(left.x, left.y), "-262.793,373.2995");
  // HZ lies T from JD along azimuth plus deflection for a right turn and minus it for a left turn.
  // Right: cos 237° · 99.3098 = −54.088, giving x −122.4313. Left: cos 195° · 99.3098 = −95.926,
  // giving x −164.2692.
  const PlanePoint hz_right = HzPoint(Turn::Right, jd, 99.3098, 216, 21);
  EXPECT_EQ(Pair(hz_right.x, hz_right.y), "-122.4313,-117.661");
  const PlanePoint hz_left = HzPoint(Turn::Left, jd, 99.3098, 216, 21);
  EXPECT_EQ(Pair(hz_left.x, hz_left.y), "-164.2692,-60.0761");
}

// The expected values fit the leading clothoid terms. x ≈ l − l⁵/(40R²lo²) = 14.8765 − 0.0000799.
// y ≈ l³/(6R·lo) = 3292.3/90576. chord is √(x²+y²), and delta = atan(y/x) in radians, ≈ 0.0024434.
TEST(SpiralPoint, FirstTermsOfTheClothoid) {
  const SpiralTerms t = SpiralPoint(14.8765, 444, 34);
  EXPECT_NEAR(t.x, 14.876420068113, 1e-12);
  EXPECT_NEAR(t.y, 0.036348723366, 1e-12);
  EXPECT_NEAR(t.chord, 14.876464474889, 1e-12);
  EXPECT_NEAR(t.delta, 0.002443373531, 1e-12);
}

// At arc length 0 the chord angle would be atan of 0/0. The code must return exactly 0 instead.
TEST(SpiralPoint, StartOfTheSpiralHasChordAngleZero) {
  const SpiralTerms t = SpiralPoint(0, 444, 34);
  EXPECT_EQ(t.chord, 0);
  EXPECT_EQ(t.delta, 0);  // not 0 / 0
}

// A zero radius or zero lo throws ArithmeticError rather than yielding an infinite or NaN point.
TEST(SpiralPoint, DivisionByZeroIsAnArithmeticError) {
  EXPECT_THROW(SpiralPoint(14.8765, 0, 34), ArithmeticError);
  EXPECT_THROW(SpiralPoint(14.8765, 444, 0), ArithmeticError);
}

// Puts the same value in both fields of the offset.
LateralOffset Offset(double e) { return {e, e}; }

// The offset's sign and angle theta move q for each turn. At l = 34 the point is HY, and the
// expected q matches the point handlers' result at 7092.142.
TEST(FirstTransitionPoint, OffsetsOfEachSignAndTurn) {
  struct Case {
    Turn turn;
    double l;
    double share;
    double e1;
    double theta;
    const char* q;
  };
  const std::vector<Case> cases = {
      {Turn::Right, 10, 10, 0.045, 90, "3.9241,18.1025"},
      {Turn::Right, 10, 10, -0.045, 90, "3.9085,18.1239"},
      {Turn::Right, 10, 10, 0.045, 60, "3.9177,18.1001"},
      {Turn::Left, 10, 10, 0.045, 90, "3.9111,18.1204"},
      {Turn::Right, 34, 34, 0.045, 90, "-15.2206,3.6311"},
      {Turn::Left, 34, 34, 0.045, 90, "-15.7316,4.3326"},
  };
  for (const Case& c : cases) {
    const bool left = c.turn == Turn::Left;
    const FirstTransitionSetup s =
        MakeFirstTransitionSetup(c.turn, 12, 24, 216, c.theta, 444, 34, Offset(c.e1), left);
    const PlacedPoint p = FirstTransitionPoint(s, c.l, c.share);
    EXPECT_EQ(Pair(p.qx, p.qy), c.q) << c.l << " " << c.e1 << " " << c.theta;
  }
  // The left turn rounds the point before its offset.
  const PlacedPoint p10 = FirstTransitionPoint(
      MakeFirstTransitionSetup(Turn::Left, 12, 24, 216, 90, 444, 34, Offset(0.045), true), 10, 10);
  EXPECT_EQ(Pair(p10.px, p10.py), "3.9033,18.1311");
  const PlacedPoint p34 = FirstTransitionPoint(
      MakeFirstTransitionSetup(Turn::Left, 12, 24, 216, 90, 444, 34, Offset(0.045), true), 34, 34);
  EXPECT_EQ(Pair(p34.px, p34.py), "-15.7576,4.3693");
}

// The first full-line record is at chainage 7059, 0.858 past ZH 7058.142. Its arc length arrives
// as a float, so px and py differ from a double computation in the eighth decimal.
TEST(FirstTransitionPoint, SinglePrecisionArcLengthOfTheFirstRecord) {
  const FirstTransitionSetup s =
      MakeFirstTransitionSetup(Turn::Right, 12, 24, 216, 90, 444, 34, Offset(0.045), false);
  const PlacedPoint p = FirstTransitionPoint(s, static_cast<float>(0.858), 1);
  EXPECT_NEAR(p.px, 11.30586753, 1e-8);
  EXPECT_NEAR(p.py, 23.49567462, 1e-8);
  EXPECT_EQ(Pair(p.qx, p.qy), "11.3066,23.4946");
}

// The centre of the default curve as the full-line listing computes it.
PlanePoint DefaultCentre(Turn turn) {
  // Same tangent text and external distance 7.6718 that the listing uses, so the centre matches
  // the listing's centre text.
  const PlanePoint jd = IntersectionPoint(TransitionCurveInput(), "99.3098");
  return CircleCentre(turn, jd, 216, 21, 21, 444, 7.6718, false);
}

// inward_pi selects which π constant the setup uses. It defaults to kPiInward.
CircularPoint CirclePoint(Turn turn, double lc, double e2, double inward_pi = kPiInward) {
  const PlanePoint o = DefaultCentre(turn);
  const bool left = turn == Turn::Left;
  const CircularCurveSetup s = MakeCircularCurveSetup(turn, o.x, o.y, 196.7345, 216, 21, 21, 444, 34,
                                                      Offset(e2), left, inward_pi);
  return CircularCurvePoint(s, lc);
}

TEST(CircularCurvePoint, OffsetsOfEachSignAndTurn) {
  struct Case {
    Turn turn;
    double lc;
    double e2;
    const char* q;
  };
  const std::vector<Case> cases = {
      {Turn::Right, 0, 0.045, "-15.2197,3.6318"},
      {Turn::Left, 0, 0.045, "-15.7326,4.3319"},
      {Turn::Right, 50, 0.045, "-52.6901,-29.4259"},
      {Turn::Right, 50, -0.045, "-52.7534,-29.3619"},
      {Turn::Right, 50, 0, "-52.7218,-29.3939"},
      {Turn::Left, 50, 0.045, "-58.7601,-21.0944"},
      {Turn::Left, 50, -0.045, "-58.8015,-21.0144"},
  };
  for (const Case& c : cases) {
    const PlacedPoint p = CirclePoint(c.turn, c.lc, c.e2).point;
    EXPECT_EQ(Pair(p.qx, p.qy), c.q) << c.lc << " " << c.e2;
    // Both π constants must give the same offset point.
    const PlacedPoint p2 = CirclePoint(c.turn, c.lc, c.e2, kPiAzimuth).point;
    EXPECT_EQ(Pair(p2.qx, p2.qy), c.q) << "inward pi " << c.lc << " " << c.e2;
  }
  const CircularPoint hy_right = CirclePoint(Turn::Right, 0, 0.045);
  EXPECT_NEAR(hy_right.point.px, -15.24748, 1e-5);
  EXPECT_NEAR(hy_right.point.py, 3.66719, 1e-5);
  const CircularPoint hy_left = CirclePoint(Turn::Left, 0, 0.045);
  EXPECT_EQ(Pair(hy_left.point.px, hy_left.point.py), "-15.7576,4.3693");
  // g has opposite signs for the two turns at lc 50.
  EXPECT_NEAR(CirclePoint(Turn::Right, 50, 0.045).g, 2.3500157586, 1e-10);
  const CircularPoint left50 = CirclePoint(Turn::Left, 50, 0.045);
  EXPECT_NEAR(left50.g, -1.0933786967, 1e-10);
  EXPECT_EQ(Pair(left50.point.px, left50.point.py), "-58.7808,-21.0544");
}

// Starts from the HZ points of 118 and 120. Arc length l is measured back from HZ, so l = 0 is HZ
// itself.
PlacedPoint SecondPoint(Turn turn, double l, double e3) {
  const bool left = turn == Turn::Left;
  const SecondTransitionSetup s =
      MakeSecondTransitionSetup(turn, left ? -164.2692 : -122.4313, left ? -60.0761 : -117.661, 216, 21,
                                90, 444, 34, Offset(e3), left, false);
  return SecondTransitionPoint(s, l, l);
}

TEST(SecondTransitionPoint, OffsetsOfEachSignAndTurn) {
  struct Case {
    Turn turn;
    double e3;
    const char* p;
    const char* q;
  };
  // l = 14.8765 is chainage 7240, because 7254.8765 − 7240 = 14.8765. The expected texts match the
  // point handler's results at 7240.
  const std::vector<Case> cases = {
      {Turn::Right, 0.045, "-114.2985,-105.2044", "-114.282,-105.2152"},
      {Turn::Right, -0.045, "-114.2985,-105.2044", "-114.315,-105.1936"},
      {Turn::Left, 0.045, "-149.9091,-56.1907", "-149.904,-56.2097"},
  };
  for (const Case& c : cases) {
    const PlacedPoint p = SecondPoint(c.turn, 14.8765, c.e3);
    EXPECT_EQ(Pair(p.px, p.py), c.p);
    EXPECT_EQ(Pair(p.qx, p.qy), c.q);
  }
}

// The circle's arc from HY to YH is L − 2·lo = 196.7345 − 68 = 128.7345. The second transition at
// l = lo = 34 is the same YH, so the two sections must meet.
TEST(TransitionGeometry, CircleAndSecondTransitionMeetAtYh) {
  const CircularPoint circle = CirclePoint(Turn::Right, 128.7345, 0.045);
  EXPECT_NEAR(circle.point.px, -103.55239, 1e-5);
  EXPECT_NEAR(circle.point.py, -89.38677, 1e-5);
  const PlacedPoint second = SecondPoint(Turn::Right, 34, 0.045);
  EXPECT_EQ(Pair(second.px, second.py), "-103.5524,-89.3867");
}

// With l = 0 the offset point must equal the HZ point exactly.
TEST(SecondTransitionPoint, AtHzItIsTheHzPoint) {
  for (Turn turn : {Turn::Right, Turn::Left}) {
    const PlacedPoint p = SecondPoint(turn, 0, 0.045);
    EXPECT_EQ(Pair(p.qx, p.qy), turn == Turn::Right ? "-122.4313,-117.661" : "-164.2692,-60.0761");
  }
}

}  // namespace
}  // namespace tarnix
