#include "rings/ring_deviation.h"

#include <cmath>

#include "core/numbers.h"
#include "core/radians.h"
#include "rings/list_text.h"
#include "rings/ring_distances.h"
#include "rings/skip_on_failure.h"

namespace tarnix {
namespace {

// The half turn of the chord's and the centre's azimuth tables and of the
// foot's angle is the program's pi, kPi; the chord's full turn is twice it.
constexpr double kChordFullTurn = 2 * kPi;
static_assert(kChordFullTurn == 6.2831852);
// The centre's full turn, the side rule's half turn and the foot's quarter
// turn are pi to ten digits, not the program's pi: the sides and feet the
// ring check shows depend on those digits.
constexpr double kCentreFullTurn = 6.283185307;
constexpr double kSideHalfTurn = 3.141592654;
constexpr double kFootQuarterTurn = 1.570796327;

// The acute angle of a direction with the X axis, arctan |dy / dx|; a quarter
// turn for a direction along the Y axis, and likewise for one so steep that
// dy / dx leaves the double range (a dx of 1e-310 beside a dy of 0.5), so
// that such a dx puts the centre on the same side as a dx of 0. A zero
// direction fails.
double AcuteAngle(double dy, double dx) {
  if (dx == 0 && dy == 0) throw ArithmeticError();
  return std::atan(std::fabs(dy / dx));  // atan(inf) is the quarter turn
}

// A test of the computation: true when it holds, and also when it fails, so
// that the statements under a failing test run.
template <class Test>
bool TestHolds(Test&& test) {
  bool holds = true;
  RunStatement([&] { holds = test(); });
  return holds;
}

// A point of the plane in metres.
struct Point {
  double x = 0;
  double y = 0;
};

// What the ring check reads from the nearest pair record and the measured
// list: the nearest design point P1 and the second nearest P2 with their
// chainages, the horizontal distances of the measured centre M from them, and
// the vertical offset. A value whose field is missing or not a number is 0.
struct RingReadings {
  float ch1 = 0;
  float ch2 = 0;
  Point p1;
  Point p2;
  Point m;
  float d1 = 0;   // M to P1
  double d2 = 0;  // M to P2
  double v = 0;   // measured minus design elevation at P1
};

// Reads the record's two lines and ring `ring`'s line of the measured list,
// one value per statement.
RingReadings ReadRing(std::string_view record, std::string_view measured_list, int ring) {
  // Field i of the record's first and second lines and of ring `ring`'s line
  // of the measured list.
  auto first = [record](std::size_t i) { return StrictParse(FieldAt(record, 0, i)); };
  auto second = [record](std::size_t i) { return StrictParse(FieldAt(record, 1, i)); };
  auto centre = [measured_list, ring](std::size_t i) {
    if (ring < 1) throw MissingFieldError();
    return StrictParse(FieldAt(measured_list, static_cast<std::size_t>(ring - 1), i));
  };
  RingReadings r;
  RunStatement([&] { r.p1.x = first(1); });
  RunStatement([&] { r.p1.y = first(2); });
  RunStatement([&] { r.m.x = centre(1); });
  RunStatement([&] { r.m.y = centre(2); });
  RunStatement([&] { r.d1 = CheckedSingle(first(3)); });
  RunStatement([&] { r.d2 = second(3); });
  RunStatement([&] { r.p2.x = second(1); });
  RunStatement([&] { r.p2.y = second(2); });
  RunStatement([&] { r.ch1 = CheckedSingle(first(0)); });
  RunStatement([&] { r.ch2 = CheckedSingle(second(0)); });
  RunStatement([&] { r.v = first(4); });
  return r;
}

// The coordinate differences of the direction from one point to another.
struct Direction {
  double dx = 0;
  double dy = 0;
};

Direction DirectionOf(Point from, Point to) {
  Direction d;
  RunStatement([&] { d.dx = Finite(to.x - from.x); });
  RunStatement([&] { d.dy = Finite(to.y - from.y); });
  return d;
}

// LineAzimuth, the azimuth of the chord P1 -> P2: four tests in turn, each
// that holds writing the box, a later one overwriting an earlier. The
// single-precision acute angle enters the other quadrants as the number of
// its 7-digit text.
void WriteLineAzimuth(Point p1, Point p2, std::string& box) {
  const Direction d = DirectionOf(p1, p2);
  float a = 0;
  RunStatement([&] { a = CheckedSingle(AcuteAngle(d.dy, d.dx)); });
  const double a_text = LenientParse(PlainNumberText(a));
  if (d.dy >= 0 && d.dx >= 0) RunStatement([&] { box = PlainNumberText(a); });
  if (d.dy >= 0 && d.dx <= 0) RunStatement([&] { box = PlainNumberText(kPi - a_text); });
  if (d.dy < 0 && d.dx < 0) RunStatement([&] { box = PlainNumberText(kPi + a_text); });
  if (d.dy < 0 && d.dx >= 0) RunStatement([&] { box = PlainNumberText(kChordFullTurn - a_text); });
}

// CentreAzimuth, the azimuth of M -> P1, by four tests in the same way.
void WriteCentreAzimuth(Point m, Point p1, std::string& box) {
  const Direction d = DirectionOf(m, p1);
  double b = 0;
  RunStatement([&] { b = AcuteAngle(d.dy, d.dx); });
  if (d.dy >= 0 && d.dx >= 0) RunStatement([&] { box = PlainNumberText(b); });
  if (d.dy >= 0 && d.dx < 0) RunStatement([&] { box = PlainNumberText(kPi - b); });
  if (d.dy < 0 && d.dx < 0) RunStatement([&] { box = PlainNumberText(kPi + b); });
  if (d.dy < 0 && d.dx >= 0) RunStatement([&] { box = PlainNumberText(kCentreFullTurn - b); });
}

// The chord length from P1 to P2; 0 when it cannot be worked out.
double ChordLength(Point p1, Point p2) {
  double c = 0;
  RunStatement([&] {
    c = CheckedRoot(Finite((p1.y - p2.y) * (p1.y - p2.y) + (p1.x - p2.x) * (p1.x - p2.x)));
  });
  return c;
}

// The unsigned horizontal offset h, the distance of M from the line through
// P1 and P2: the height over the chord c of the triangle M, P1, P2 with the
// sides d1, d2 and c by Heron's formula, the half perimeter, the product and
// its root each in single precision, rounded half-even to 4 decimals.
float HeronHeight(float d1, double d2, double c) {
  float s = 0, q = 0, r = 0, h = 0;
  RunStatement([&] { s = CheckedSingle((d1 + d2 + c) / 2); });
  RunStatement([&] {
    const double sd = s;
    q = CheckedSingle(std::fabs(Finite((sd - d1) * sd * (sd - d2) * (sd - c))));
  });
  RunStatement([&] { r = CheckedSingle(CheckedRoot(std::fabs(static_cast<double>(q)))); });
  RunStatement([&] { h = CheckedSingle(RoundHalfEven(CheckedQuotient(2.0 * r, c), 4)); });
  return h;
}

// h signed by the side of M, as the azimuth boxes read: D is the turn from
// the chord's direction to the direction P1 -> M; 0 < D < half a turn is the
// right of P1 -> P2, which is the direction of increasing chainage when ch1 <
// ch2. Positive to the right of increasing chainage, 0 on the chord's
// direction from P1.
float SignedOffset(float h, const RingReadings& r, const RingBoxes& boxes) {
  const double l = LenientParse(boxes.line_azimuth);
  const double p = LenientParse(boxes.centre_azimuth) + kSideHalfTurn;
  double d = p - l;
  while (d < 0) d += kCentreFullTurn;
  while (d >= kCentreFullTurn) d -= kCentreFullTurn;
  const bool increasing = r.ch1 < r.ch2;
  return d == 0 ? 0.0f : ((d < kSideHalfTurn) == increasing ? h : -h);
}

// OffsetPairText "h,v".
void WriteOffsetPair(float signed_h, double v, std::string& box) {
  RunStatement([&] {
    std::string text = PlainNumberText(signed_h);
    text += ',';
    AppendPlainNumberText(text, v);
    box = std::move(text);
  });
}

// FootPoint, the foot of the perpendicular from M on the chord, reached from
// M at the distance |x| (x the signed offset as its box shows it) along the
// direction M -> P1 turned by psi towards the chord: psi is the angle at M of
// the right triangle M, foot, P1 with the legs |x| and t and the hypotenuse
// d1. When the foot lies beyond P1 (on the far side from P2) the turn goes
// the other way. The four tests of the side and of the sign of x choose the
// turn; those that compare x as a number fail for a text that is not one.
void WriteFootPoint(const RingReadings& r, const std::string& x, RingBoxes& boxes) {
  const double centre_azimuth = LenientParse(boxes.centre_azimuth);
  double t = 0, psi = 0, xf = 0, yf = 0;
  RunStatement([&] {
    const double xv = StrictParse(x);
    t = CheckedRoot(static_cast<double>(r.d1) * r.d1 - xv * xv);
  });
  const bool beyond_p1 =
      (r.m.x - r.p1.x) * (r.p2.x - r.p1.x) + (r.m.y - r.p1.y) * (r.p2.y - r.p1.y) < 0;
  // |x|, read in each statement that uses it.
  auto offset_length = [&] { return std::fabs(StrictParse(x)); };
  auto foot = [&](int turn) {
    if (beyond_p1) turn = -turn;
    RunStatement([&] {
      psi = (kPi - kFootQuarterTurn) - std::atan(CheckedQuotient(offset_length(), t));
    });
    const double az = centre_azimuth + turn * psi;
    RunStatement([&] { xf = r.m.x + TextRoundTrip(Finite(offset_length() * std::cos(az))); });
    RunStatement([&] { yf = r.m.y + TextRoundTrip(Finite(offset_length() * std::sin(az))); });
    RunStatement([&] { boxes.foot_point = CoordinatePairText(Finite(xf), Finite(yf)); });
  };
  if (r.ch1 < r.ch2 && LenientParse(x) >= 0) foot(+1);
  if (LenientParse(x) >= 0 && r.ch1 > r.ch2) foot(-1);
  if (TestHolds([&] { return r.ch1 < r.ch2 && StrictParse(x) < 0; })) foot(-1);
  if (TestHolds([&] { return r.ch1 > r.ch2 && StrictParse(x) < 0; })) foot(+1);
}

}  // namespace

void ComputeRingDeviation(std::string_view measured_list, int ring, RingBoxes& boxes) {
  const RingReadings r = ReadRing(boxes.nearest_pair_record, measured_list, ring);
  WriteLineAzimuth(r.p1, r.p2, boxes.line_azimuth);
  WriteCentreAzimuth(r.m, r.p1, boxes.centre_azimuth);
  const double c = ChordLength(r.p1, r.p2);
  const float h = HeronHeight(r.d1, r.d2, c);

  // Without a line through two distinct design points there is no offset
  // and no foot: the ring shows nothing rather than a confident 0.
  if (r.ch1 == r.ch2 || c == 0) {
    boxes.offset_pair.clear();
    boxes.foot_point.clear();
    return;
  }

  WriteOffsetPair(SignedOffset(h, r, boxes), r.v, boxes.offset_pair);
  const std::string offset_text = boxes.offset_pair.substr(0, boxes.offset_pair.find(','));
  WriteFootPoint(r, offset_text, boxes);
}

namespace {

template <class DesignText>
void RunRingClickOn(DesignText design_list, std::string_view measured_list, int ring,
                    RingBoxes& boxes) {
  const std::optional<std::string> record = NearestPairRecord(design_list, measured_list, ring);
  if (!record) {
    boxes.offset_pair.clear();
    boxes.foot_point.clear();
    return;
  }
  boxes.nearest_pair_record = *record;
  ComputeRingDeviation(measured_list, ring, boxes);
}

}  // namespace

void RunRingClick(std::string_view design_list, std::string_view measured_list, int ring,
                  RingBoxes& boxes) {
  RunRingClickOn(design_list, measured_list, ring, boxes);
}

void RunRingClick(std::u16string_view design_list, std::string_view measured_list, int ring,
                  RingBoxes& boxes) {
  RunRingClickOn(design_list, measured_list, ring, boxes);
}

}  // namespace tarnix
