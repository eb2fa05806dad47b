/*
 * Lists and locates points of a straight line from the panel's texts. The listing rounds the
 * length down and refuses a loop that could not end. It then reads the start point and azimuth
 * once and appends one record per counter value. The range test and the single point each read the
 * boxes afresh.
 */
#include "alignment/straight_line.h"

#include <cmath>

#include "core/counting_loop.h"
#include "core/numbers.h"
#include "core/radians.h"

namespace tarnix {
namespace {

// A rough size of one record, for reserving the listing's text.
constexpr double kStraightRecordBytes = 36;

}  // namespace

std::size_t AppendStraightLineListing(const StraightLineInput& input, std::string& out) {
  const double end = TextRoundTrip(Floor(StrictParse(input.line_length)));
  const double step = StrictParse(input.spacing);
  const LoopCheck check = CheckCountingLoop(1.0, end, step);
  // The loop is refused before any other box is read or anything is appended, so a bad spacing
  // leaves out unchanged.
  RefuseEndlessLoop(check);

  const bool up = step >= 0;
  if (up ? 1.0 > end : 1.0 < end) return 0;  // the loop makes no pass

  // Every pass reads the same boxes; read them once, at the first pass, where
  // a strict read of the start chainage can first fail.
  const double start_whole = Floor(StrictParse(input.start_chainage));
  // A start chainage of 7018.25 gives whole part 7018 and fraction 0.25, so the record for i = 1
  // lies 0.75 m from the start, at chainage 7019.
  const double fraction = LenientParse(input.start_chainage) - start_whole;
  const double az = DegreesToRadians(LenientParse(input.start_azimuth));
  const double sin_az = std::sin(az);
  const double cos_az = std::cos(az);
  const double x0 = LenientParse(input.start_x);
  const double y0 = LenientParse(input.start_y);

  const double passes = CountingLoopPasses(1.0, end, step);
  // Text is reserved only for a record count the listing accepts, and the size estimate is rough.
  if (passes <= kMaxListingRecords) {
    out.reserve(out.size() + static_cast<std::size_t>(passes * kStraightRecordBytes));
  }

  std::size_t records = 0;
  CountingLoopDouble(1.0, end, step, [&](double i) {
    const double y = RoundHalfEven(sin_az * (i - fraction) + y0, 4);
    const double x = RoundHalfEven(cos_az * (i - fraction) + x0, 4);
    // An OverflowError here leaves the records already appended in out.
    const std::int32_t chainage = WholeNumber32(start_whole + i);
    AppendWholeNumberText(out, chainage);
    out += ',';
    AppendPlainNumberText(out, x);
    out += ',';
    AppendPlainNumberText(out, y);
    out += "\r\n";
    ++records;
  });
  return records;
}

bool StraightChainageInRange(const StraightLineInput& input) {
  const double a = LenientParse(input.start_chainage);
  const double l = LenientParse(input.line_length);
  const double p = LenientParse(input.query_chainage);
  return l + a >= p && a <= p;
}

std::string StraightPointAtChainage(const StraightLineInput& input) {
  const double az = DegreesToRadians(StrictParse(input.start_azimuth));
  const double a = LenientParse(input.start_chainage);
  const double p = LenientParse(input.query_chainage);
  // With A 7018, P 7044 and azimuth 212 degrees, the point moves 26 m and both offsets are
  // negative.
  const double u = TextRoundTrip((p - a) * std::cos(az));
  const double x = RoundHalfEven(LenientParse(input.start_x) + u, 4);
  const double v = TextRoundTrip((p - a) * std::sin(az));
  const double y = RoundHalfEven(LenientParse(input.start_y) + v, 4);
  return CoordinatePairText(x, y);
}

}  // namespace tarnix
