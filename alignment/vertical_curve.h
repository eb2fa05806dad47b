// The vertical curve of the route: a symmetric parabola joining the grade
// before the point of vertical intersection (PVI) to the grade after it.
//
// Contract:
// - Inputs are the vertical-curve panel's box texts and the chosen sense
//   (Option4 "凹曲线" concave/sag, Option3 "凸曲线" convex/crest). Metres for
//   chainages, elevations and the radius; grades are signed decimal fractions,
//   positive rising in the direction of increasing chainage.
// - Elements: curve length L = (|i1| + |i2|) * R (the sum of the magnitudes for
//   every pair of signs), tangent length T = L / 2, external distance
//   E = T^2 / (2R), end chainage s + L, PVI chainage s + T. Each is written
//   unrounded with PlainNumberText (15 significant digits), and every later
//   step takes it back from that text, as the window's boxes carry it.
// - Elevation on the start side (chainage up to the PVI): H0 + i1*d +- d^2/(2R)
//   with d the distance from the start; on the end side:
//   Hend - i2*d +- d^2/(2R) with d the distance to the end. The curve term is
//   added for a sag, subtracted for a crest. Elevations are rounded half-even
//   to 4 decimals.
// - An elevation is computed only for six pairs of sense and grade signs
//   (VerticalCombination); a grade of exactly 0 matches none.
// - A computation that fails throws a number error (core/numbers.h) or
//   LoopRefusedError (core/counting_loop.h) at the failing step; the texts
//   produced before that step stay in the output structure, so that the window
//   writes them as a step-by-step computation would have.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

enum class CurveSense { None, Concave, Convex };

// The panel's input boxes.
struct VerticalCurveInput {
  std::string grade_in = "-0.01114";     // Text3, i1
  std::string grade_out = "0.00154";     // Text25, i2
  std::string start_chainage = "1638.3"; // Text26, s
  std::string start_elevation = "48.953";// Text27, H0
  std::string radius = "5000";           // Text37, R
  std::string spacing = "1";             // Text38
  std::string query_chainage = "1671";   // Text31, x
  CurveSense sense = CurveSense::None;   // Option4 / Option3
};

// Texts of the element boxes, in their order of writing; a box whose step
// was not reached has no text.
struct VerticalCurveElementTexts {
  std::optional<std::string> curve_length;       // Text39
  std::optional<std::string> tangent_length;     // Text40
  std::optional<std::string> external_distance;  // Text41
  std::optional<std::string> end_chainage;       // Text29
  std::optional<std::string> pvi_chainage;       // Text44
};

// The element computation. Reads i1 and i2 strictly (before any box), R
// leniently for L and strictly for E, s leniently. Throws ConversionError for
// grades or (after L and T) a radius without a number, ArithmeticError for a
// radius of 0 (E = 0/0, after L and T) or a result beyond the double range.
void ComputeVerticalCurveElements(const VerticalCurveInput& input, VerticalCurveElementTexts& out);

// 1..6 for the pairs of sense and grade signs that give an elevation, in the
// order they are tested (1 sag falling-rising, 2 crest rising-falling,
// 3 sag both falling, 4 crest both rising, 5 sag both rising, 6 crest both
// falling); 0 for none.
int VerticalCombination(CurveSense sense, double grade_in, double grade_out);

// Shown by the panel's range check when the query chainage lies outside the
// curve.
inline constexpr const char* kVerticalChainageOutOfRangeMessage = "乖乖，里程超限了";

// True when s <= x <= e (both ends included), all read leniently; e is the
// text of the end-chainage box as it stands (empty counts as 0).
bool VerticalChainageInRange(const VerticalCurveInput& input, std::string_view end_chainage_text);

// The elevation at the query chainage, the text for the elevation box, or no
// text when the sense and the grades form no combination. The side is chosen
// by the lenient query chainage against the PVI chainage text (the PVI itself
// belongs to the start side). The formulas read the query chainage, s, R, the
// grades and the elevation they start from strictly: an empty or non-numeric
// start elevation (Text27) or end elevation (Text36, written only by the
// listing) is a ConversionError, never an elevation computed from 0.
std::optional<std::string> ElevationAtChainage(const VerticalCurveInput& input,
                                               std::string_view end_chainage_text,
                                               std::string_view pvi_chainage_text,
                                               std::string_view end_elevation_text);

// Texts of one listing click, in their order of writing.
struct VerticalCurveListingTexts {
  VerticalCurveElementTexts elements;
  std::optional<std::string> pvi_grade_elevation;  // Text42
  std::optional<std::string> pvi_curve_elevation;  // Text43
  std::optional<std::string> end_elevation;        // Text36
  std::string records;                             // appended to Text8
  std::size_t record_count = 0;
};

// The full-line listing. After the elements, when a combination applies:
// - the start side lists chainages floor(s) + i for a 16-bit counter i from 1
//   to floor(T) by the spacing rounded half-even to a whole number;
// - the end side lists floor(e) - k for a double counter k from floor(T) down
//   to 0 by the exact spacing.
// Before either runs, the PVI grade elevation, the PVI curve elevation and
// the end elevation are produced. Each record is CR LF, chainage, ",",
// elevation; no line end follows the last.
//
// Failures (each at its step, the texts before it kept in `out`): the
// element errors; a spacing without a number, or one whose whole-number step
// or a floor(T) outside the 16-bit range (OverflowError) - both after the
// elements, before the PVI texts; a start chainage without a number, or in
// combinations 1, 3 and 6 a start elevation without a number
// (ConversionError), at the first start-side record, after the PVI texts; the
// 16-bit counter leaving its range after its last record (OverflowError).
// The PVI texts read the start elevation leniently, and so do the start-side
// records in combinations 2, 4 and 5 (an empty box counts as 0 there).
//
// A spacing that would not let a side's loop end, or would make too many
// records, is refused (LoopRefusedError) before anything is written: `out`
// is left empty, the element texts included.
void ListVerticalCurve(const VerticalCurveInput& input, VerticalCurveListingTexts& out);

// The grade judgement of the panel's button "判断" and of the label itself.
struct GradeJudgement {
  int sketch;           // 1..4, the sketch Picture1..Picture4 to show
  const char* caption;  // the label's caption
};

// Reads both grades leniently and compares them with 0 strictly: both rising
// (sketch 4), both falling (3), rising then falling (2, a crest), falling then
// rising (1, a sag). A grade of 0, empty or without a leading number gives no
// judgement.
std::optional<GradeJudgement> JudgeGrades(std::string_view grade_in, std::string_view grade_out);

}  // namespace tarnix
