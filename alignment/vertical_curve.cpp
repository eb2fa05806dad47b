#include "alignment/vertical_curve.h"

#include <cmath>
#include <cstdint>

#include "core/counting_loop.h"
#include "core/numbers.h"

namespace tarnix {
namespace {

// A rough size of one record, for reserving the listing's text.
constexpr double kVerticalRecordBytes = 20;

// The curve term d^2 / (2R) of the parabola at a distance d from the point a
// side starts from.
double CurveTerm(double d, double radius) { return Finite(d * d / (2 * radius)); }

// +1 for a sag (the curve lies above its tangents), -1 for a crest.
double SenseSign(CurveSense sense) { return sense == CurveSense::Concave ? 1.0 : -1.0; }

void AppendRecord(std::string& out, double chainage, double elevation) {
  out += "\r\n";
  AppendPlainNumberText(out, chainage);
  out += ',';
  AppendPlainNumberText(out, RoundHalfEven(elevation, 4));
}

}  // namespace

void ComputeVerticalCurveElements(const VerticalCurveInput& input, VerticalCurveElementTexts& out) {
  const double a1 = TextRoundTrip(std::fabs(StrictParse(input.grade_in)));
  const double a2 = TextRoundTrip(std::fabs(StrictParse(input.grade_out)));

  out.curve_length = PlainNumberText((a1 + a2) * LenientParse(input.radius));
  out.tangent_length = PlainNumberText(StrictParse(*out.curve_length) / 2);

  const double t = LenientParse(*out.tangent_length);
  out.external_distance = PlainNumberText(Finite(t * t / (2 * StrictParse(input.radius))));

  out.end_chainage =
      PlainNumberText(LenientParse(input.start_chainage) + LenientParse(*out.curve_length));
  out.pvi_chainage =
      PlainNumberText(LenientParse(input.start_chainage) + LenientParse(*out.tangent_length));
}

int VerticalCombination(CurveSense sense, double grade_in, double grade_out) {
  const bool concave = sense == CurveSense::Concave;
  const bool convex = sense == CurveSense::Convex;
  if (concave && grade_in < 0 && grade_out > 0) return 1;
  if (convex && grade_in > 0 && grade_out < 0) return 2;
  if (concave && grade_in < 0 && grade_out < 0) return 3;
  if (convex && grade_in > 0 && grade_out > 0) return 4;
  if (concave && grade_in > 0 && grade_out > 0) return 5;
  if (convex && grade_in < 0 && grade_out < 0) return 6;
  return 0;
}

bool VerticalChainageInRange(const VerticalCurveInput& input, std::string_view end_chainage_text) {
  const double x = LenientParse(input.query_chainage);
  const double s = LenientParse(input.start_chainage);
  const double e = LenientParse(end_chainage_text);
  return !(x < s || x > e);
}

std::optional<std::string> ElevationAtChainage(const VerticalCurveInput& input,
                                               std::string_view end_chainage_text,
                                               std::string_view pvi_chainage_text,
                                               std::string_view end_elevation_text) {
  const bool start_side = LenientParse(input.query_chainage) <= LenientParse(pvi_chainage_text);

  const double i1 = StrictParse(input.grade_in);
  const double i2 = StrictParse(input.grade_out);
  if (VerticalCombination(input.sense, i1, i2) == 0) return std::nullopt;
  const double sigma = SenseSign(input.sense);

  double h;
  if (start_side) {
    const double d = StrictParse(input.query_chainage) - StrictParse(input.start_chainage);
    const double h0 = StrictParse(input.start_elevation);
    h = (h0 + i1 * d) + sigma * CurveTerm(d, StrictParse(input.radius));
  } else {
    const double d = StrictParse(end_chainage_text) - StrictParse(input.query_chainage);
    const double h_end = StrictParse(end_elevation_text);
    h = (h_end - i2 * d) + sigma * CurveTerm(d, StrictParse(input.radius));
  }
  return PlainNumberText(RoundHalfEven(h, 4));
}

void ListVerticalCurve(const VerticalCurveInput& input, VerticalCurveListingTexts& out) {
  ComputeVerticalCurveElements(input, out.elements);

  const double i1 = StrictParse(input.grade_in);
  const double i2 = StrictParse(input.grade_out);
  const int combination = VerticalCombination(input.sense, i1, i2);
  if (combination == 0) return;
  const double sigma = SenseSign(input.sense);
  const double p = i1 > 0 ? 1.0 : -1.0;
  const double q = i2 > 0 ? 1.0 : -1.0;
  const double a = std::fabs(i1);
  const double b = std::fabs(i2);

  // Bounds of both sides, fixed before anything of the listing is written.
  const double t = StrictParse(*out.elements.tangent_length);
  const std::int16_t n = FloorWhole16(t);
  const std::int16_t w = StrictParseWhole16(input.spacing);
  const double end_from = Floor(t);
  const double end_step = -StrictParse(input.spacing);
  // A spacing that would keep a side's counter from ending (or list more
  // records than a box can hold) is refused before anything is written: the
  // click then leaves even the element boxes as they were.
  if (CheckCountingLoop16(1, n, w) != LoopCheck::Runs ||
      CheckCountingLoop(end_from, 0.0, end_step) != LoopCheck::Runs) {
    out.elements = {};
    throw LoopRefusedError();
  }

  // Elevations of the PVI on the grade and on the curve, and of the curve's
  // end; each later value starts from the text of the one before. The start
  // elevation is read leniently here.
  const double h0 = LenientParse(input.start_elevation);
  out.pvi_grade_elevation = PlainNumberText(h0 + p * TextRoundTrip(t * a));
  const double hg = LenientParse(*out.pvi_grade_elevation);
  out.pvi_curve_elevation =
      PlainNumberText(hg + sigma * LenientParse(*out.elements.external_distance));
  out.end_elevation = PlainNumberText(hg + q * TextRoundTrip(t * b));

  const double start_passes = CountingLoopPasses(1, n, w);
  const double end_passes = CountingLoopPasses(end_from, 0.0, end_step);
  out.records.reserve(static_cast<std::size_t>((start_passes + end_passes) * kVerticalRecordBytes));

  const double radius = StrictParse(input.radius);

  // Start side: from the start point along the entry grade.
  const bool start_runs = w >= 0 ? 1 <= n : 1 >= n;
  if (start_runs) {
    const double s = StrictParse(input.start_chainage);
    const double s_whole = Floor(s);
    const double f = s - s_whole;
    // The start-side records read the start elevation strictly for a sag
    // between opposite grades and for a sag or a crest between two falling
    // grades (combinations 1, 3 and 6), leniently otherwise.
    const bool strict_h0 = combination == 1 || combination == 3 || combination == 6;
    const double h0_records = strict_h0 ? StrictParse(input.start_elevation) : h0;
    CountingLoop16(1, n, w, [&](std::int16_t i) {
      const double d = i - f;
      const double h = (h0_records + p * a * d) + sigma * CurveTerm(d, radius);
      AppendRecord(out.records, s_whole + i, h);
      ++out.record_count;
    });
  }

  // End side: back from the end point along the exit grade.
  const double e = StrictParse(*out.elements.end_chainage);
  const double e_whole = Floor(e);
  const double g = TextRoundTrip(e - e_whole);
  const double h_end = LenientParse(*out.end_elevation);
  CountingLoopDouble(end_from, 0.0, end_step, [&](double k) {
    const double d = k + g;
    const double h = (h_end - q * b * d) + sigma * CurveTerm(d, radius);
    AppendRecord(out.records, e_whole - TextRoundTrip(k), h);
    ++out.record_count;
  });
}

std::optional<GradeJudgement> JudgeGrades(std::string_view grade_in, std::string_view grade_out) {
  const double i1 = LenientParse(grade_in);
  const double i2 = LenientParse(grade_out);
  if (i1 > 0 && i2 > 0) return GradeJudgement{4, "方向相同，有可能是凸或者是凹曲线"};
  if (i1 < 0 && i2 < 0) return GradeJudgement{3, "方向相同，有可能是凹或者是凸曲线"};
  if (i1 > 0 && i2 < 0) return GradeJudgement{2, "我判断为 凸曲线 你信吗"};
  if (i1 < 0 && i2 > 0) return GradeJudgement{1, "我判断为 凹曲线 你信吗"};
  return std::nullopt;
}

}  // namespace tarnix
