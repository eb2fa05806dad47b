// Vertical curve: box texts in, element texts, elevations and listing
// records out.
#include "alignment/vertical_curve.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/counting_loop.h"
#include "core/numbers.h"

namespace tarnix {
namespace {

using Change = std::function<void(VerticalCurveInput&)>;

// Builds an input whose other fields keep their default texts. The worked numbers below show that
// those defaults act as radius 5000, start chainage 1638.3, start elevation 48.953 and grades
// -0.01114 and 0.00154.
VerticalCurveInput With(CurveSense sense, const Change& change = {}) {
  VerticalCurveInput input;
  input.sense = sense;
  // Calling an empty std::function throws std::bad_function_call, so cases without a change skip
  // the call.
  if (change) change(input);
  return input;
}

// The records of a listing: each begins with CR LF and none ends with one.
std::vector<std::string> Records(const std::string& text) {
  std::vector<std::string> records;
  // An empty listing has no records; without this return, the CR LF check below would fail on it.
  if (text.empty()) return records;
  EXPECT_EQ(text.substr(0, 2), "\r\n");
  std::size_t from = 2;
  for (;;) {
    const std::size_t end = text.find("\r\n", from);
    // When no further CR LF follows, substr with npos takes the rest of the text. Example:
    // "\r\n1639,48.9\r\n1640,48.8" finds end 11 and gives "1639,48.9", then continues from 13 and
    // gives "1640,48.8".
    const std::string record = text.substr(from, end == std::string::npos ? end : end - from);
    // A CR, LF or blank inside a record means a doubled separator or padded text, and the failure
    // message shows that record.
    EXPECT_EQ(record.find_first_of("\r\n "), std::string::npos) << record;
    records.push_back(record);
    if (end == std::string::npos) break;
    from = end + 2;
  }
  return records;
}

// Absent boxes show as "-", so one vector comparison checks both which boxes were written and
// their texts. The order is curve length, tangent length, external distance, end chainage, PVI
// chainage.
std::vector<std::string> Elements(const VerticalCurveElementTexts& e) {
  return {e.curve_length.value_or("-"), e.tangent_length.value_or("-"),
          e.external_distance.value_or("-"), e.end_chainage.value_or("-"),
          e.pvi_chainage.value_or("-")};
}

TEST(VerticalCurveElements, WorkedExamples) {
  struct Case {
    const char* name;
    VerticalCurveInput input;
    std::vector<std::string> texts;  // Text39, Text40, Text41, Text29, Text44
  };
  // The texts follow L = R × (|i1| + |i2|), T = L / 2, E = T² / (2R), end = start + L and PVI =
  // start + T. For the defaults: 5000 × 0.01268 = 63.4, T = 31.7, E = 1004.89 / 10000 = 0.100489,
  // end = 1638.3 + 63.4 = 1701.7. The elements are computed even when no sense is chosen, and a
  // negative radius carries its sign through every text.
  const std::vector<Case> cases = {
      {"defaults", With(CurveSense::Concave), {"63.4", "31.7", "0.100489", "1701.7", "1670"}},
      {"grade in 0", With(CurveSense::None, [](auto& in) { in.grade_in = "0"; }),
       {"7.7", "3.85", "0.00148225", "1646", "1642.15"}},
      {"both falling: magnitudes add up",
       With(CurveSense::Concave,
            [](auto& in) {
              // With both grades falling, the magnitudes add: 5000 × (0.02 + 0.01) = 150, where a
              // plain difference would give 50. Then E = 75² / 10000 = 0.5625.
              in.grade_in = "-0.02";
              in.grade_out = "-0.01";
            }),
       {"150", "75", "0.5625", "1788.3", "1713.3"}},
      {"crest",
       With(CurveSense::Convex,
            [](auto& in) {
              // Crest: 3000 × (0.02 + 0.015) = 105, T = 52.5, E = 2756.25 / 6000 = 0.459375, end =
              // 1000 + 105 = 1105, PVI = 1052.5.
              in.grade_in = "0.02";
              in.grade_out = "-0.015";
              in.start_chainage = "1000";
              in.start_elevation = "50";
              in.radius = "3000";
            }),
       {"105", "52.5", "0.459375", "1105", "1052.5"}},
      {"negative radius", With(CurveSense::Concave, [](auto& in) { in.radius = "-5000"; }),
       {"-63.4", "-31.7", "-0.100489", "1574.9", "1606.6"}},
  };
  // Each case writes into a fresh output, so a box left over from an earlier case cannot pass for
  // this one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VerticalCurveElementTexts out;
    ComputeVerticalCurveElements(c.input, out);
    EXPECT_EQ(Elements(out), c.texts);
  }
}

TEST(VerticalCurveElements, FailuresKeepTheBoxesWrittenBefore) {
  struct Case {
    const char* name;
    Change change;
    std::vector<std::string> texts;
    bool arithmetic;  // else a conversion error
  };
  // The boxes are written in order, and a failure stops at its step. An empty radius still yields
  // "0" curve and tangent lengths, but the external distance then fails to convert it. A radius of
  // 0 fails when dividing by 2R. With 1E+308, L = 1.268E+306 and T = 6.34E+305 still fit, but T²
  // overflows and is reported as an error instead of becoming infinity.
  const std::vector<Case> cases = {
      {"grade without a number", [](auto& in) { in.grade_out = "abc"; },
       {"-", "-", "-", "-", "-"}, false},
      {"radius without a number", [](auto& in) { in.radius = ""; },
       {"0", "0", "-", "-", "-"}, false},
      {"radius 0", [](auto& in) { in.radius = "0"; }, {"0", "0", "-", "-", "-"}, true},
      {"external distance beyond the double range", [](auto& in) { in.radius = "1E+308"; },
       {"1.268E+306", "6.34E+305", "-", "-", "-"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VerticalCurveElementTexts out;
    const auto input = With(CurveSense::Concave, c.change);
    if (c.arithmetic) {
      EXPECT_THROW(ComputeVerticalCurveElements(input, out), ArithmeticError);
    } else {
      EXPECT_THROW(ComputeVerticalCurveElements(input, out), ConversionError);
    }
    EXPECT_EQ(Elements(out), c.texts);
  }
}

TEST(VerticalCurveRangeCheck, BothEndsInside) {
  struct Case {
    const char* query;
    const char* end_chainage;
    bool inside;
  };
  // The range is inclusive at both ends, running from the input's start chainage 1638.3 to the end
  // chainage text. An empty end text reads as 0, which puts every query above the start outside.
  const std::vector<Case> cases = {
      {"1671", "1701.7", true},   {"1638.3", "1701.7", true}, {"1701.7", "1701.7", true},
      {"1600", "1701.7", false},  {"1701.8", "1701.7", false},
      {"1671", "", false},  // no elements yet: the end counts as 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    auto input = With(CurveSense::Concave);
    input.query_chainage = c.query;
    EXPECT_EQ(VerticalChainageInRange(input, c.end_chainage), c.inside);
  }
}

TEST(ElevationAtChainage, WorkedExamples) {
  struct Case {
    const char* name;
    VerticalCurveInput input;
    const char* elevation;  // nullptr: no combination, nothing written
  };
  // These default grades equal the input defaults: the "end side" result 48.6957 matches the
  // record at 1671 in the default listing.
  auto query = [](CurveSense sense, const char* x, const char* i1 = "-0.01114",
                  const char* i2 = "0.00154") {
    return With(sense, [=](auto& in) {
      in.query_chainage = x;
      in.grade_in = i1;
      in.grade_out = i2;
    });
  };
  // The start side is H0 + i1·x plus x²/(2R) for a sag, minus it for a crest, with x measured from
  // the start chainage. At 1650, x = 11.7 and 48.953 − 0.130338 + 0.013689 = 48.8364. For this
  // sag, the end side measures y back from the end chainage using the end elevation. At 1671, y =
  // 30.7 and 48.64868 − 0.047278 + 0.094249 = 48.6957.
  const std::vector<Case> cases = {
      {"end side", query(CurveSense::Concave, "1671"), "48.6957"},
      {"PVI belongs to the start side", query(CurveSense::Concave, "1670"), "48.7004"},
      {"start side", query(CurveSense::Concave, "1650"), "48.8364"},
      {"start point", query(CurveSense::Concave, "1638.3"), "48.953"},
      {"end point", query(CurveSense::Concave, "1701.7"), "48.6487"},
      {"outside the curve, still computed", query(CurveSense::Concave, "1600"), "49.5264"},
      {"both falling, sag", query(CurveSense::Concave, "1650", "-0.02", "-0.01"), "48.7327"},
      {"both falling, crest", query(CurveSense::Convex, "1650", "-0.02", "-0.01"), "48.7053"},
      {"crest", query(CurveSense::Convex, "1650", "0.02", "-0.01"), "49.1733"},
      {"rising then falling is no sag", query(CurveSense::Concave, "1650", "0.02", "-0.01"),
       nullptr},
      {"falling then rising is no crest", query(CurveSense::Convex, "1671"), nullptr},
      {"no sense chosen", query(CurveSense::None, "1671"), nullptr},
      {"grade 0", query(CurveSense::Concave, "1650", "0", "0.00154"), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VerticalCurveElementTexts elements;
    ComputeVerticalCurveElements(c.input, elements);
    // The elements are computed first because the end and PVI chainage texts are inputs to the
    // single point. Every case here converts, so both texts are present to dereference.
    const auto h = ElevationAtChainage(c.input, *elements.end_chainage, *elements.pvi_chainage,
                                       "48.64868");
    // ASSERT rather than EXPECT, so that a missing value stops the case before it is dereferenced
    // below.
    ASSERT_EQ(h.has_value(), c.elevation != nullptr);
    if (c.elevation) {
      EXPECT_EQ(*h, c.elevation);
    }
  }
}

// Regression: the start and end elevations are read strictly on every path;
// an empty box never yields an elevation computed from 0.
TEST(ElevationAtChainage, EmptyElevationBoxIsAnError) {
  struct Case {
    const char* name;
    VerticalCurveInput input;
    const char* end_elevation;
  };
  // Each case reaches an empty elevation: the end elevation on the end side (for a sag, and for a
  // crest with either exit grade), or the start elevation on the start side of a crest.
  const std::vector<Case> cases = {
      {"end side before any listing", With(CurveSense::Concave), ""},
      {"end side of a crest with falling exit grade",
       With(CurveSense::Convex,
            [](auto& in) {
              in.grade_in = "0.02";
              in.grade_out = "-0.01";
              in.query_chainage = "1750";
            }),
       ""},
      {"end side of a crest between falling grades",
       With(CurveSense::Convex,
            [](auto& in) {
              in.grade_in = "-0.02";
              in.grade_out = "-0.01";
              in.query_chainage = "1750";
            }),
       ""},
      {"start side of a crest, empty start elevation",
       With(CurveSense::Convex,
            [](auto& in) {
              in.grade_in = "0.02";
              in.grade_out = "-0.01";
              in.query_chainage = "1650";
              in.start_elevation = "";
            }),
       "48.64868"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VerticalCurveElementTexts elements;
    ComputeVerticalCurveElements(c.input, elements);
    // The chainages and grades of these inputs convert, so the dereferenced texts exist, and the
    // only expected failure is the empty elevation.
    EXPECT_THROW(ElevationAtChainage(c.input, *elements.end_chainage, *elements.pvi_chainage,
                                     c.end_elevation),
                 ConversionError);
  }
}

VerticalCurveListingTexts List(const VerticalCurveInput& input) {
  VerticalCurveListingTexts out;
  ListVerticalCurve(input, out);
  // Every listing made through this helper must report a record count equal to the number of
  // records in its text.
  EXPECT_EQ(Records(out.records).size(), out.record_count);
  return out;
}

TEST(VerticalCurveListing, DefaultSag) {
  const auto out = List(With(CurveSense::Concave));
  EXPECT_EQ(Elements(out.elements),
            (std::vector<std::string>{"63.4", "31.7", "0.100489", "1701.7", "1670"}));
  // The PVI grade elevation is 48.953 − 0.01114 × 31.7 = 48.599862. The sag adds E for the curve
  // elevation, giving 48.700351, and the end elevation is 48.599862 + 0.00154 × 31.7 = 48.64868.
  EXPECT_EQ(out.pvi_grade_elevation, "48.599862");
  EXPECT_EQ(out.pvi_curve_elevation, "48.700351");
  EXPECT_EQ(out.end_elevation, "48.64868");
  const auto records = Records(out.records);
  // The start side lists 1639 to 1669, floor(31.7) = 31 records, and the end side lists 1670 to
  // 1701, 32 records. The first record, at x = 0.7, is 48.953 − 0.007798 + 0.000049 = 48.9453.
  ASSERT_EQ(records.size(), 63u);
  EXPECT_EQ(records.front(), "1639,48.9453");
  EXPECT_EQ(records[30], "1669,48.7053");
  EXPECT_EQ(records[31], "1670,48.7004");
  EXPECT_EQ(records[32], "1671,48.6957");
  EXPECT_EQ(records.back(), "1701,48.6477");
  // Chainages step by exactly 1 across the join of the two sides, with no gap or repeat.
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].substr(0, 5), std::to_string(1639 + i) + ",");
  }
}

TEST(VerticalCurveListing, SpacingsRadiiAndStarts) {
  struct Case {
    const char* name;
    VerticalCurveInput input;
    std::size_t count;
    std::vector<std::pair<std::size_t, std::string>> records;  // index, record (or its chainage + ",")
  };
  // The start side steps by the rounded spacing, so 1.5 and 2.5 both give 2, while the end side
  // steps by the spacing as given. A spacing of -1 lists nothing and raises no error. A radius of
  // 50 leaves floor(T) = 0 start-side records.
  const std::vector<Case> cases = {
      {"spacing 2", With(CurveSense::Concave, [](auto& in) { in.spacing = "2"; }), 32,
       {{0, "1639,"}, {15, "1669,"}, {16, "1670,"}, {31, "1700,"}}},
      {"spacing 1.5: start side by 2, end side by 1.5",
       With(CurveSense::Concave, [](auto& in) { in.spacing = "1.5"; }), 37,
       {{15, "1669,"}, {16, "1670,"}, {17, "1671.5,"}, {21, "1677.5,48.67"}, {36, "1700,"}}},
      {"spacing 2.5: start side by 2, end side by 2.5",
       With(CurveSense::Concave, [](auto& in) { in.spacing = "2.5"; }), 29,
       {{15, "1669,"}, {16, "1670,"}, {17, "1672.5,"}, {28, "1700,"}}},
      {"radius 50: end side only, before the start",
       With(CurveSense::Concave, [](auto& in) { in.radius = "50"; }), 1, {{0, "1638,48.9572"}}},
      {"radius 5050: both sides list the PVI",
       With(CurveSense::Concave, [](auto& in) { in.radius = "5050"; }), 65,
       {{31, "1670,48.6994"}, {32, "1670,48.6994"}}},
      {"start 1638.9: neither side lists the PVI",
       With(CurveSense::Concave, [](auto& in) { in.start_chainage = "1638.9"; }), 63,
       {{30, "1669,48.7083"}, {31, "1671,48.6984"}}},
      {"negative spacing", With(CurveSense::Concave, [](auto& in) { in.spacing = "-1"; }), 0, {}},
      {"crest",
       With(CurveSense::Convex,
            [](auto& in) {
              in.grade_in = "0.02";
              in.grade_out = "-0.015";
              in.start_chainage = "1000";
              in.start_elevation = "50";
              in.radius = "3000";
            }),
       105, {{0, "1001,50.0198"}, {104, "1105,50.2625"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = List(c.input);
    const auto records = Records(out.records);
    ASSERT_EQ(records.size(), c.count);
    for (const auto& [index, record] : c.records) {
      // A record given as chainage and comma is compared only up to its length; a full record must
      // match entirely.
      EXPECT_EQ(records[index].substr(0, record.size()), record) << index;
      if (record.back() != ',') {
        EXPECT_EQ(records[index], record) << index;
      }
    }
    // Every case here has a combination, so all three PVI and end texts are written.
    EXPECT_TRUE(out.pvi_grade_elevation && out.pvi_curve_elevation && out.end_elevation);
  }
}

// Every one of the six combinations lists the curve that the single-point
// elevation gives at the same chainages: a sign of a grade or of the curve
// term taken the wrong way in one combination shows here.
TEST(VerticalCurveListing, SixCombinationsAgreeWithTheSinglePoint) {
  struct Case {
    int combination;
    CurveSense sense;
    const char* i1;
    const char* i2;
    const char* first;  // first record
    const char* last;   // last record
  };
  const std::vector<Case> cases = {
      {1, CurveSense::Concave, "-0.01114", "0.00154", "1639,48.9453", "1701,48.6477"},
      {2, CurveSense::Convex, "0.02", "-0.015", "1639,48.967", "1813,49.395"},
      {3, CurveSense::Concave, "-0.02", "-0.01", "1639,48.939", "1788,46.706"},
      {4, CurveSense::Convex, "0.02", "0.01", "1639,48.967", "1788,51.2"},
      {5, CurveSense::Concave, "0.01", "0.02", "1639,48.96", "1788,51.197"},
      {6, CurveSense::Convex, "-0.02", "-0.01", "1639,48.939", "1788,46.706"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.combination);
    const auto input = With(c.sense, [&](auto& in) {
      in.grade_in = c.i1;
      in.grade_out = c.i2;
    });
    // The combinations are: 1, a sag falling then rising; 2, a crest rising then falling; 3 and 6,
    // a sag and a crest with both grades falling; 5 and 4, a sag and a crest with both rising.
    EXPECT_EQ(VerticalCombination(c.sense, StrictParse(c.i1), StrictParse(c.i2)), c.combination);
    const auto out = List(input);
    const auto records = Records(out.records);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front(), c.first);
    EXPECT_EQ(records.back(), c.last);
    // The first floor(T) records come from the start side. An end-side
    // record at or before the PVI chainage (one lies there when the grades
    // run the same way) is left out: the single point takes the start side
    // there, and the two sides are different parabolas.
    const std::size_t start_records = static_cast<std::size_t>(
        Floor(StrictParse(*out.elements.tangent_length)));
    const double pvi = StrictParse(*out.elements.pvi_chainage);
    for (std::size_t index = 0; index < records.size(); ++index) {
      const std::string& record = records[index];
      const std::size_t comma = record.find(',');
      // Only end-side records at or before the PVI are skipped; there the single point uses the
      // start-side parabola instead.
      if (index >= start_records && StrictParse(record.substr(0, comma)) <= pvi) continue;
      auto at = input;
      at.query_chainage = record.substr(0, comma);
      // The end side of the single point needs an end elevation, so the text the listing wrote is
      // passed here.
      const auto h = ElevationAtChainage(at, *out.elements.end_chainage,
                                         *out.elements.pvi_chainage, *out.end_elevation);
      // Every combination here is valid, so each checked record must get a value back.
      ASSERT_TRUE(h.has_value());
      EXPECT_EQ(record.substr(comma + 1), *h) << record;
    }
  }
}

// The start-side records read the start elevation strictly in combinations
// 1, 3 and 6 and leniently in 2, 4 and 5, where an empty box lists the curve
// from an elevation of 0; the PVI texts read it leniently in every one.
TEST(VerticalCurveListing, EmptyStartElevationByCombination) {
  struct Case {
    int combination;
    CurveSense sense;
    const char* i1;
    const char* i2;
    const char* first;  // nullptr: a conversion error at the first record
  };
  // With the start elevation read as 0, combination 2's first record is 0.02 × 0.7 − 0.49 / 10000
  // = 0.013951, shown as 0.014. Combination 5 gives 0.01 × 0.7 + 0.000049 = 0.007049, shown as
  // 0.007.
  const std::vector<Case> cases = {
      {1, CurveSense::Concave, "-0.01114", "0.00154", nullptr},
      {2, CurveSense::Convex, "0.02", "-0.015", "1639,0.014"},
      {3, CurveSense::Concave, "-0.02", "-0.01", nullptr},
      {4, CurveSense::Convex, "0.02", "0.01", "1639,0.014"},
      {5, CurveSense::Concave, "0.01", "0.02", "1639,0.007"},
      {6, CurveSense::Convex, "-0.02", "-0.01", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.combination);
    const auto input = With(c.sense, [&](auto& in) {
      in.grade_in = c.i1;
      in.grade_out = c.i2;
      in.start_elevation = "";
    });
    VerticalCurveListingTexts out;
    if (c.first == nullptr) {
      EXPECT_THROW(ListVerticalCurve(input, out), ConversionError);
      // A strict failure at the first record leaves the records text empty.
      EXPECT_EQ(out.records, "");
    } else {
      ListVerticalCurve(input, out);
      EXPECT_EQ(Records(out.records).front(), c.first);
    }
    // The PVI texts are written before the records, so they exist even when the records fail.
    ASSERT_TRUE(out.pvi_grade_elevation.has_value());
    // Listing again with an explicit "0" shows that the PVI and end texts read the empty start
    // elevation as 0.
    auto zero = input;
    zero.start_elevation = "0";
    VerticalCurveListingTexts from_zero;
    ListVerticalCurve(zero, from_zero);
    EXPECT_EQ(out.pvi_grade_elevation, from_zero.pvi_grade_elevation);
    EXPECT_EQ(out.end_elevation, from_zero.end_elevation);
  }
}

TEST(VerticalCurveListing, PviAndEndElevations) {
  auto radius50 = List(With(CurveSense::Concave, [](auto& in) { in.radius = "50"; }));
  // With radius 50, T = 0.317, and the end elevation is 48.953 − 0.01114 × 0.317 + 0.00154 × 0.317
  // = 48.9499568.
  EXPECT_EQ(radius50.end_elevation, "48.9499568");
  auto crest = List(With(CurveSense::Convex, [](auto& in) {
    in.grade_in = "0.02";
    in.grade_out = "-0.015";
    in.start_chainage = "1000";
    in.start_elevation = "50";
    in.radius = "3000";
  }));
  // PVI grade elevation 50 + 0.02 × 52.5 = 51.05. The crest subtracts E for the curve elevation,
  // 50.590625, and the end elevation is 51.05 − 0.015 × 52.5 = 50.2625.
  EXPECT_EQ(crest.pvi_grade_elevation, "51.05");
  EXPECT_EQ(crest.pvi_curve_elevation, "50.590625");
  EXPECT_EQ(crest.end_elevation, "50.2625");
}

TEST(VerticalCurveListing, NoCombinationListsNothing) {
  // None of these inputs has a combination: a crest on falling-then-rising grades, no sense
  // chosen, or a zero grade.
  const std::vector<VerticalCurveInput> inputs = {
      With(CurveSense::Convex),
      With(CurveSense::None),
      With(CurveSense::Concave, [](auto& in) { in.grade_in = "0"; }),
      With(CurveSense::Concave, [](auto& in) { in.grade_out = "0"; }),
  };
  for (const auto& input : inputs) {
    const auto out = List(input);
    // The elements are still written; only the PVI texts and the records are skipped, and no error
    // is raised.
    EXPECT_TRUE(out.elements.pvi_chainage.has_value());
    EXPECT_FALSE(out.pvi_grade_elevation || out.pvi_curve_elevation || out.end_elevation);
    EXPECT_EQ(out.records, "");
  }
}

// Failures of the listing: each ends it at its step; the texts before stay.
TEST(VerticalCurveListing, FailuresKeepWhatWasWrittenBefore) {
  enum Kind { kConversion, kOverflow, kArithmetic, kRefused };
  // The stages in the order the listing writes them: nothing, then curve and tangent lengths, then
  // external distance and PVI chainage, then the end elevation from the PVI step.
  enum Reached { kNothing, kTwoElements, kElements, kPvi };
  struct Case {
    const char* name;
    Change change;
    Kind kind;
    Reached reached;
  };
  // 40000 does not fit a 16-bit step. A radius of 6000000 makes T = 6000000 × 0.01268 / 2 = 38040,
  // past the 16-bit limit of 32767. With radius 50, floor(T) = 0 gives the start side no passes,
  // so the refused loop is the end side's.
  const std::vector<Case> cases = {
      {"grade without a number", [](auto& in) { in.grade_in = ""; }, kConversion, kNothing},
      {"radius 0", [](auto& in) { in.radius = "0"; }, kArithmetic, kTwoElements},
      {"spacing without a number", [](auto& in) { in.spacing = "x"; }, kConversion, kElements},
      {"spacing beyond the 16-bit step", [](auto& in) { in.spacing = "40000"; }, kOverflow,
       kElements},
      {"tangent beyond the 16-bit end", [](auto& in) { in.radius = "6000000"; }, kOverflow,
       kElements},
      // Spacings that would never let a side's counter end are refused
      // before anything is written, the element boxes included.
      {"spacing 0", [](auto& in) { in.spacing = "0"; }, kRefused, kNothing},
      {"spacing 0.4 rounds to a step of 0", [](auto& in) { in.spacing = "0.4"; }, kRefused,
       kNothing},
      {"spacing 0.5 rounds to a step of 0", [](auto& in) { in.spacing = "0.5"; }, kRefused,
       kNothing},
      {"tiny spacing", [](auto& in) { in.spacing = "1E-20"; }, kRefused, kNothing},
      {"spacing 0 on the end side",
       [](auto& in) {
         in.radius = "50";
         in.spacing = "0";
       },
       kRefused, kNothing},
      // A sag with grades of opposite sense reads the start elevation
      // strictly for its records, after the PVI boxes.
      {"empty start elevation", [](auto& in) { in.start_elevation = ""; }, kConversion,
       kPvi},
      {"start chainage without a number", [](auto& in) { in.start_chainage = "abc"; },
       kConversion, kPvi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VerticalCurveListingTexts out;
    const auto input = With(CurveSense::Concave, c.change);
    switch (c.kind) {
      case kConversion: EXPECT_THROW(ListVerticalCurve(input, out), ConversionError); break;
      case kOverflow: EXPECT_THROW(ListVerticalCurve(input, out), OverflowError); break;
      case kArithmetic: EXPECT_THROW(ListVerticalCurve(input, out), ArithmeticError); break;
      case kRefused: EXPECT_THROW(ListVerticalCurve(input, out), LoopRefusedError); break;
    }
    EXPECT_EQ(out.elements.curve_length.has_value(), c.reached >= kTwoElements);
    EXPECT_EQ(out.elements.tangent_length.has_value(), c.reached >= kTwoElements);
    EXPECT_EQ(out.elements.external_distance.has_value(), c.reached >= kElements);
    EXPECT_EQ(out.elements.pvi_chainage.has_value(), c.reached >= kElements);
    EXPECT_EQ(out.end_elevation.has_value(), c.reached >= kPvi);
    // None of these failures leaves a partial records text, unlike the start counter overflow
    // below, which keeps its records.
    EXPECT_EQ(out.records, "");
  }
}

TEST(VerticalCurveListing, StartCounterOverflowKeepsItsRecords) {
  // T = 32767.5: the start side lists up to i = 32767 and overflows on the
  // next step.
  VerticalCurveListingTexts out;
  const auto input = With(CurveSense::Concave, [](auto& in) {
    in.grade_in = "-0.5";
    in.grade_out = "0.5";
    in.radius = "65535";
  });
  // With grades ±0.5, L = 65535 × 1.0 and T = 32767.5. The 16-bit counter runs 1 to 32767 and
  // fails where it would reach 32768, and the records already written stay.
  EXPECT_THROW(ListVerticalCurve(input, out), OverflowError);
  EXPECT_EQ(out.elements.tangent_length, "32767.5");
  EXPECT_EQ(out.record_count, 32767u);
  const auto records = Records(out.records);
  ASSERT_EQ(records.size(), 32767u);
  // The last chainage is the whole part of the start, 1638, plus the counter 32767: 34405.
  EXPECT_EQ(records.back().substr(0, 6), "34405,");
}

TEST(GradeJudgement, FourCasesAndNone) {
  struct Case {
    const char* i1;
    const char* i2;
    int sketch;  // 0: no judgement
    const char* caption;
  };
  // Each caption belongs to one sketch: 1 falling then rising, 2 rising then falling, 3 both
  // falling, 4 both rising. Grades are read leniently: blanks are skipped and a leading number is
  // taken. A zero grade (including "-0" and "0.000") or a text with no number gives no judgement.
  const std::vector<Case> cases = {
      {"-0.01114", "0.00154", 1, "我判断为 凹曲线 你信吗"},
      {"0.02", "-0.015", 2, "我判断为 凸曲线 你信吗"},
      {"-0.01", "-0.02", 3, "方向相同，有可能是凹或者是凸曲线"},
      {"0.01", "0.02", 4, "方向相同，有可能是凸或者是凹曲线"},
      {"- 0.02", "0.01", 1, "我判断为 凹曲线 你信吗"},  // blanks are skipped
      {"0.5m", "-0.01", 2, "我判断为 凸曲线 你信吗"},   // leading number counts
      {"0", "0.01", 0, nullptr},
      {"-0", "0.01", 0, nullptr},
      {"", "0.01", 0, nullptr},
      {"abc", "-0.01", 0, nullptr},
      {"0.01", "0.000", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.i1) + " / " + c.i2);
    const auto judgement = JudgeGrades(c.i1, c.i2);
    // ASSERT stops the case before an absent judgement is dereferenced.
    ASSERT_EQ(judgement.has_value(), c.sketch != 0);
    if (judgement) {
      EXPECT_EQ(judgement->sketch, c.sketch);
      EXPECT_STREQ(judgement->caption, c.caption);
    }
  }
}

}  // namespace
}  // namespace tarnix
