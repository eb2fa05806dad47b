#include "rings/ring_deviation.h"

#include <cmath>
#include <vector>

#include "core/numbers.h"
#include "rings/ring_distances.h"
#include "rings/skip_on_failure.h"

namespace tarnix {
namespace {

// The constants of the azimuth and foot steps, as the design line's other
// listings were checked against them: the chord's half and full turn, the
// centre's full turn, and the half and quarter turn of the side and foot
// rules.
constexpr double kChordHalfTurn = 3.1415926;
constexpr double kChordFullTurn = 6.2831852;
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

}  // namespace

void ComputeRingDeviation(std::string_view measured_list, int ring, RingBoxes& boxes) {
  float ch1 = 0, ch2 = 0, d1 = 0, a = 0, s = 0, q = 0, r = 0, h = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, xm = 0, ym = 0, d2 = 0, v = 0, b = 0, c = 0;
  double t = 0, psi = 0, xf = 0, yf = 0;
  std::string x;

  const std::vector<std::string_view> lines = SplitText(boxes.nearest_pair_record, "\r\n");
  std::vector<std::string_view> first, second, centre;
  if (lines.size() > 0) first = SplitText(lines[0], ",");
  if (lines.size() > 1) second = SplitText(lines[1], ",");
  {
    const std::vector<std::string_view> measured_lines = SplitText(measured_list, "\r\n");
    if (ring >= 1 && static_cast<std::size_t>(ring) <= measured_lines.size()) {
      centre = SplitText(measured_lines[ring - 1], ",");
    }
  }
  auto read = [](const std::vector<std::string_view>& fields, std::size_t i) {
    return StrictParse(PartAt(fields, i));
  };

  // Step 2: the points and distances.
  RunStatement([&] { x1 = read(first, 1); });
  RunStatement([&] { y1 = read(first, 2); });
  RunStatement([&] { xm = read(centre, 1); });
  RunStatement([&] { ym = read(centre, 2); });
  RunStatement([&] { d1 = CheckedSingle(read(first, 3)); });
  RunStatement([&] { d2 = read(second, 3); });
  RunStatement([&] { x2 = read(second, 1); });
  RunStatement([&] { y2 = read(second, 2); });

  // Step 3: LineAzimuth, P1 -> P2. The single-precision acute angle enters
  // the other quadrants as the number of its 7-digit text.
  {
    double dx = 0, dy = 0;
    RunStatement([&] { dx = Finite(x2 - x1); });
    RunStatement([&] { dy = Finite(y2 - y1); });
    RunStatement([&] { a = CheckedSingle(AcuteAngle(dy, dx)); });
    const double a_text = LenientParse(PlainNumberText(a));
    if (dy >= 0 && dx >= 0) RunStatement([&] { boxes.line_azimuth = PlainNumberText(a); });
    if (dy >= 0 && dx <= 0) {
      RunStatement([&] { boxes.line_azimuth = PlainNumberText(kChordHalfTurn - a_text); });
    }
    if (dy < 0 && dx < 0) {
      RunStatement([&] { boxes.line_azimuth = PlainNumberText(kChordHalfTurn + a_text); });
    }
    if (dy < 0 && dx >= 0) {
      RunStatement([&] { boxes.line_azimuth = PlainNumberText(kChordFullTurn - a_text); });
    }
  }

  // Step 4: CentreAzimuth, M -> P1.
  {
    double dx = 0, dy = 0;
    RunStatement([&] { dx = Finite(x1 - xm); });
    RunStatement([&] { dy = Finite(y1 - ym); });
    RunStatement([&] { b = AcuteAngle(dy, dx); });
    if (dy >= 0 && dx >= 0) RunStatement([&] { boxes.centre_azimuth = PlainNumberText(b); });
    if (dy >= 0 && dx < 0) {
      RunStatement([&] { boxes.centre_azimuth = PlainNumberText(kChordHalfTurn - b); });
    }
    if (dy < 0 && dx < 0) {
      RunStatement([&] { boxes.centre_azimuth = PlainNumberText(kChordHalfTurn + b); });
    }
    if (dy < 0 && dx >= 0) {
      RunStatement([&] { boxes.centre_azimuth = PlainNumberText(kCentreFullTurn - b); });
    }
  }

  // Step 5: the chainages (and P2 once more).
  RunStatement([&] { ch1 = CheckedSingle(read(first, 0)); });
  RunStatement([&] { ch2 = CheckedSingle(read(second, 0)); });
  RunStatement([&] { x2 = read(second, 1); });
  RunStatement([&] { y2 = read(second, 2); });

  // Step 6: the height of the triangle M, P1, P2 over the chord, by Heron.
  RunStatement([&] { c = CheckedRoot(Finite((y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2))); });
  RunStatement([&] { s = CheckedSingle((d1 + d2 + c) / 2); });
  RunStatement([&] {
    const double sd = s;
    q = CheckedSingle(std::fabs(Finite((sd - d1) * sd * (sd - d2) * (sd - c))));
  });
  RunStatement([&] { r = CheckedSingle(CheckedRoot(std::fabs(static_cast<double>(q)))); });
  RunStatement([&] { h = CheckedSingle(RoundHalfEven(CheckedQuotient(2.0 * r, c), 4)); });

  // Step 7: the vertical offset.
  RunStatement([&] { v = read(first, 4); });

  // Without a line through two distinct design points there is no offset
  // and no foot: the ring shows nothing rather than a confident 0.
  if (ch1 == ch2 || c == 0) {
    boxes.offset_pair.clear();
    boxes.foot_point.clear();
    return;
  }

  // Step 8: the side of M and the OffsetPairText. D is the turn from the
  // chord's direction to the direction P1 -> M; 0 < D < half a turn is the
  // right of P1 -> P2.
  {
    const double l = LenientParse(boxes.line_azimuth);
    const double p = LenientParse(boxes.centre_azimuth) + kSideHalfTurn;
    double d = p - l;
    while (d < 0) d += kCentreFullTurn;
    while (d >= kCentreFullTurn) d -= kCentreFullTurn;
    const bool increasing = ch1 < ch2;
    const float signed_h = d == 0 ? 0.0f : ((d < kSideHalfTurn) == increasing ? h : -h);
    RunStatement([&] {
      std::string text = PlainNumberText(signed_h);
      text += ',';
      AppendPlainNumberText(text, v);
      boxes.offset_pair = std::move(text);
    });
  }

  // Step 9: the signed offset as the box shows it.
  x = boxes.offset_pair.substr(0, boxes.offset_pair.find(','));

  // Step 10: the foot, reached from M at the distance |x| along the
  // direction M -> P1 turned by psi towards the chord. When the foot lies
  // beyond P1 (on the far side from P2) the turn goes the other way.
  {
    const double centre_azimuth = LenientParse(boxes.centre_azimuth);
    RunStatement([&] {
      const double xv = StrictParse(x);
      t = CheckedRoot(static_cast<double>(d1) * d1 - xv * xv);
    });
    const bool beyond_p1 = (xm - x1) * (x2 - x1) + (ym - y1) * (y2 - y1) < 0;
    auto foot = [&](int turn) {
      if (beyond_p1) turn = -turn;
      RunStatement([&] {
        psi = (kChordHalfTurn - kFootQuarterTurn) - std::atan(CheckedQuotient(std::fabs(StrictParse(x)), t));
      });
      const double az = centre_azimuth + turn * psi;
      RunStatement([&] { xf = xm + TextRoundTrip(Finite(std::fabs(StrictParse(x)) * std::cos(az))); });
      RunStatement([&] { yf = ym + TextRoundTrip(Finite(std::fabs(StrictParse(x)) * std::sin(az))); });
      RunStatement([&] { boxes.foot_point = CoordinatePairText(Finite(xf), Finite(yf)); });
    };
    if (ch1 < ch2 && LenientParse(x) >= 0) foot(+1);
    if (LenientParse(x) >= 0 && ch1 > ch2) foot(-1);
    if (TestHolds([&] { return ch1 < ch2 && StrictParse(x) < 0; })) foot(-1);
    if (TestHolds([&] { return ch1 > ch2 && StrictParse(x) < 0; })) foot(+1);
  }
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
