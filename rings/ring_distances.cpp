#include "rings/ring_distances.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/numbers.h"
#include "rings/list_text.h"
#include "rings/skip_on_failure.h"

namespace tarnix {
namespace {

// The first four fields of a line; MissingFieldError when it has fewer.
// Fields after the fourth are ignored.
struct FourFields {
  std::string_view field[4];
};

FourFields FirstFourFields(std::string_view line) {
  FourFields out;
  LineFields fields(line);
  for (std::string_view& field : out.field) {
    if (!fields.Next(field)) throw MissingFieldError();
  }
  return out;
}

}  // namespace

namespace ring_distances_detail {
namespace {

// Ring `ring`'s centre from line ring - 1 of the measured list (a ring
// number below 1 reads the first line); the number errors of a missing or
// bad line.
RingCentre ParseRingCentre(std::string_view measured_list, int ring) {
  const std::size_t line = ring > 1 ? static_cast<std::size_t>(ring - 1) : 0;
  const FourFields f = FirstFourFields(PieceAt(measured_list, kLineEnd, line));
  RingCentre centre;
  centre.x = RoundHalfEven(StrictParse(f.field[1]), 3);
  centre.y = RoundHalfEven(StrictParse(f.field[2]), 3);
  centre.z = CheckedSingle(RoundHalfEven(StrictParse(f.field[3]), 3));
  return centre;
}

// The far shortcut below is taken only within these bounds: a difference of
// 1e15 m along each axis, a chainage of 1e30. Inside them none of the steps
// it leaves out can fail, so every line fails or passes exactly as when it
// is measured in full.
constexpr double kFarLimitSquared = 1e30;
constexpr double kFarChainageLimit = 1e30;

// One design line: every field is read and checked; a point beyond
// `far_squared` then stops there (see NearestPairSearch::FarSquared).
// Whatever fails, the whole line fails, so the order of the checks does not
// matter.
DesignPoint ParseDesignPoint(std::string_view line, const RingCentre& centre,
                             double far_squared) {
  const FourFields f = FirstFourFields(line);
  DesignPoint point;
  RingDistanceRow& row = point.row;
  const double chainage = StrictParse(f.field[0]);
  row.x = RoundHalfEven(StrictParse(f.field[1]), 3);
  row.y = RoundHalfEven(StrictParse(f.field[2]), 3);
  const float design_z = CheckedSingle(StrictParse(f.field[3]));
  const float dz = CheckedSingle(centre.z - design_z);  // single-precision difference
  const double dx = Finite(centre.x - row.x);
  const double dy = Finite(centre.y - row.y);
  const double approximate_squared = dx * dx + dy * dy;
  if (approximate_squared > far_squared && approximate_squared < kFarLimitSquared &&
      std::fabs(chainage) < kFarChainageLimit) {
    // Left out: the chainage in single precision (cannot overflow below the
    // limit), the distance (cannot overflow for such differences), and the
    // rounding of dZ (a finite single-precision value rounded to 3 decimals
    // stays within the single range).
    point.far = true;
    return point;
  }
  row.chainage = CheckedSingle(RoundHalfEven(chainage, 2));
  row.distance = ListedDistance(dx, dy);
  row.dz = CheckedSingle(RoundHalfEven(dz, 3));
  return point;
}

}  // namespace

std::optional<RingCentre> ReadRingCentre(std::string_view measured_list, int ring) {
  std::optional<RingCentre> centre;
  RunStatement([&] { centre = ParseRingCentre(measured_list, ring); });
  return centre;
}

std::optional<DesignPoint> ReadDesignPoint(std::string_view line, const RingCentre& centre,
                                           double far_squared) {
  std::optional<DesignPoint> point;
  RunStatement([&] { point = ParseDesignPoint(line, centre, far_squared); });
  return point;
}

float ListedDistanceInFull(double dx, double dy) {
  // The coordinate differences keep the 15 digits of their texts.
  const double dx_text = TextRoundTrip(dx);
  const double dy_text = TextRoundTrip(dy);
  return CheckedSingle(RoundHalfEven(std::sqrt(Finite(dx_text * dx_text + dy_text * dy_text)), 3));
}

float ListedDistance(double dx, double dy) {
  // Each text round trip moves a difference by at most 5.2e-15 of itself,
  // so the root of the differences as they stand lies within 1e-14 of
  // itself (and a few roundings) of the root of the texts. Unless that root
  // in millimetres lies within 1e-12 of itself of a half millimetre, both
  // round to the same millimetre and give the same distance; nearer to a
  // half, or for differences too large to square safely, the distance is
  // worked out in full.
  const double squared = dx * dx + dy * dy;
  if (squared < kFarLimitSquared) {
    const double root = std::sqrt(squared);
    const double millimetres = root * 1e3;
    const double off_half = std::fabs(std::fabs(millimetres - std::nearbyint(millimetres)) - 0.5);
    if (off_half > millimetres * 1e-12 + 1e-9) return CheckedSingle(RoundHalfEven(root, 3));
  }
  return ListedDistanceInFull(dx, dy);
}

}  // namespace ring_distances_detail

namespace {

// The distance as the list's text gives it back.
float ListedValue(float value) { return TextRoundTrip(value); }

// Fields 0 to 2 of list line `line`, with the line feed that stands before
// every line but the first when the list is cut at CR.
void AppendPoint(std::string& out, const RingDistanceRow& row, std::size_t line) {
  if (line > 0) out += '\n';
  AppendPlainNumberText(out, row.chainage);
  out += ',';
  AppendPlainNumberText(out, row.x);
  out += ',';
  AppendPlainNumberText(out, row.y);
}

}  // namespace


std::vector<RingDistanceRow> ComputeRingDistances(std::string_view design_list,
                                                  std::string_view measured_list, int ring) {
  std::vector<RingDistanceRow> rows;
  ForEachRingDistance(design_list, measured_list, ring,
                      [&rows](const RingDistanceRow& row) { rows.push_back(row); });
  return rows;
}

std::string RingDistanceListText(const std::vector<RingDistanceRow>& rows) {
  std::string text;
  text.reserve(rows.size() * 48);
  for (const RingDistanceRow& row : rows) {
    AppendPlainNumberText(text, row.chainage);
    text += ',';
    AppendPlainNumberText(text, row.x);
    text += ',';
    AppendPlainNumberText(text, row.y);
    text += ',';
    AppendPlainNumberText(text, row.distance);
    text += ',';
    AppendPlainNumberText(text, row.dz);
    text += kLineEnd;
  }
  return text;
}

std::optional<std::string> FindNearestPair(const std::vector<RingDistanceRow>& rows) {
  NearestPairSearch search;
  for (const RingDistanceRow& row : rows) search.Add(row);
  return search.Record();
}

namespace {

// The square of a radius beyond which a point's distance comes out no
// smaller than `second` (a distance as the list holds it), reckoned from the
// plain coordinate differences dx0, dy0 and s0 = dx0^2 + dy0^2 in double.
//
// The point's distance is float(R(sqrt(s))), with s = dx^2 + dy^2 from the
// differences passed through their 15-digit texts and R the half-even
// rounding to 3 decimals. Each text round trip moves a difference by at most
// 5e-15 of itself (half a unit of the 15th digit, then one rounding to
// double), so s >= s0 (1 - 2e-14) with the roundings of the squares and the
// sum; the root loses at most another 2e-16 and R at most 0.0005 m and two
// roundings. So s0 > ((second + 0.001) (1 + 1e-9))^2 gives a rounded
// distance above second + 0.0004, and storing it in single precision cannot
// take it below `second`, which is itself a single-precision value. A
// distance no smaller than the second nearest's is never listed smaller
// either, so the point cannot move up (see Add). The square itself is
// rounded once, by far less than the margin; it is infinite when `second`
// is too large to square.
double FarSquaredBeyond(float second) {
  const double radius = (static_cast<double>(second) + 0.001) * (1 + 1e-9);
  return radius * radius;
}

template <class DesignText>
std::optional<std::string> NearestPairRecordOf(DesignText design_list,
                                               std::string_view measured_list, int ring) {
  NearestPairSearch search;
  ring_distances_detail::ForEachDesignPoint(
      design_list, measured_list, ring, [&search] { return search.FarSquared(); },
      [&search](const ring_distances_detail::DesignPoint& point) {
        if (point.far) {
          search.AddFartherLine();
        } else {
          search.Add(point.row);
        }
      });
  return search.Record();
}

}  // namespace

std::optional<std::string> NearestPairRecord(std::string_view design_list,
                                             std::string_view measured_list, int ring) {
  return NearestPairRecordOf(design_list, measured_list, ring);
}

std::optional<std::string> NearestPairRecord(std::u16string_view design_list,
                                             std::string_view measured_list, int ring) {
  return NearestPairRecordOf(design_list, measured_list, ring);
}

namespace ring_distances_detail {

bool ListedClearlyBelow(float a, float b) {
  if (!(a < b)) return false;
  const double low = a, high = b;
  // The 7-digit text moves a distance by at most 5e-7 of itself and the
  // single-precision value read back by another 6e-8, so a distance more
  // than 2e-6 of b's below it is listed below it too.
  if (low < high * (1 - 2e-6)) return true;
  // Closer than that: the text moves a distance by at most half a unit of
  // its 7th digit, a unit of b's at most, and the value read back by
  // another 6e-8 of itself; further apart than a unit of b's 7th digit and
  // 2e-7 of b, the two cannot meet. The decade of b comes from a table of
  // the distances a list holds, millimetres to 1e15 m.
  static constexpr double kDecades[] = {1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,
                                        1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10,
                                        1e11, 1e12, 1e13, 1e14, 1e15};
  const double* above = std::upper_bound(std::begin(kDecades), std::end(kDecades), high);
  if (above == std::begin(kDecades) || above == std::end(kDecades)) return false;
  const double unit = above[-1] * 1e-6;
  return high - low > 1.01 * unit + 2e-7 * high;
}

}  // namespace ring_distances_detail

bool NearestPairSearch::ListedBelow(Point& a, Point& b) {
  // The listed value never falls as the distance grows.
  if (a.row.distance >= b.row.distance) return false;
  if (ring_distances_detail::ListedClearlyBelow(a.row.distance, b.row.distance)) return true;
  for (Point* point : {&a, &b}) {
    if (!point->listed) {
      point->listed_distance = ListedValue(point->row.distance);
      point->listed = true;
    }
  }
  return a.listed_distance < b.listed_distance;
}

void NearestPairSearch::Add(const RingDistanceRow& row) {
  // The listed value never falls as the distance grows, so a line no nearer
  // than the second nearest cannot move up; most lines end here.
  if (lines_ >= 2 && row.distance >= second_.row.distance) {
    ++lines_;
    return;
  }
  Point point{row, lines_};
  ++lines_;
  if (point.line == 0) {
    nearest_ = point;
  } else if (point.line == 1) {
    // An equal distance makes line 1 the nearest.
    if (ListedBelow(nearest_, point)) {
      second_ = point;
    } else {
      second_ = nearest_;
      nearest_ = point;
    }
  } else if (ListedBelow(point, nearest_)) {
    second_ = nearest_;
    nearest_ = point;
  } else if (ListedBelow(point, second_)) {
    second_ = point;
  }
  if (lines_ >= 2) far_squared_ = FarSquaredBeyond(second_.row.distance);
}

std::optional<std::string> NearestPairSearch::Record() const {
  if (lines_ < 2) return std::nullopt;
  std::string record;
  AppendPoint(record, nearest_.row, nearest_.line);
  record += ',';
  AppendPlainNumberText(record, ListedValue(nearest_.row.distance));
  record += ',';
  AppendPlainNumberText(record, ListedValue(nearest_.row.dz));
  record += kLineEnd;
  AppendPoint(record, second_.row, second_.line);
  record += ',';
  AppendPlainNumberText(record, ListedValue(second_.row.distance));
  return record;
}

}  // namespace tarnix
