// The point of the transition curve at one chainage: the choice of handler,
// and the points of the four handlers with the panel's default inputs after a
// full-line computation of the same turn (results table T 99.3098,
// L 196.7345, YH 7220.8765, HZ 7254.8765).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alignment/transition_elements.h"
#include "alignment/transition_listing.h"
#include "alignment/transition_point.h"
#include "core/numbers.h"

namespace tarnix {
namespace {

TEST(DispatchTransitionPoint, ByTurnAndSection) {
  struct Case {
    bool left_turn, right_turn;
    const char* k;
    PointHandler handler;
  };
  const std::vector<Case> cases = {
      {false, true, "0", PointHandler::RangeMessage},
      {false, true, "7058.142", PointHandler::RangeMessage},   // equal to ZH
      {true, false, "7254.8765", PointHandler::RangeMessage},  // equal to HZ
      {false, false, "7300", PointHandler::RangeMessage},
      {false, false, "7100", PointHandler::None},
      {false, true, "7058.1421", PointHandler::RightZhToYh},
      {false, true, "7220.8765", PointHandler::RightZhToYh},  // YH: right turn stays on ZH..YH
      {false, true, "7254.8", PointHandler::RightYhToHz},
      {true, false, "7100", PointHandler::LeftZhToYh},
      {true, false, "7220.8765", PointHandler::LeftYhToHz},  // YH: left turn goes to YH..HZ
      {true, false, "7240", PointHandler::LeftYhToHz},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DispatchTransitionPoint(c.left_turn, c.right_turn, "7058.142", c.k, "7220.8765", "7254.8765"),
              c.handler)
        << c.k;
  }
  // Before any computation the table holds 0: every chainage is out of range.
  EXPECT_EQ(DispatchTransitionPoint(false, true, "7058.142", "7100", "0", "0"), PointHandler::RangeMessage);
  EXPECT_THROW(DispatchTransitionPoint(false, true, "", "7100", "7220.8765", "7254.8765"), ConversionError);
}

struct PointRun {
  TransitionCurveElementTexts elements;
  FirstSectionPlace place = FirstSectionPlace::FirstTransition;
  std::string text24;
  std::string text28;  // empty when not written
  HzPointTexts hz;     // empty when not written
};

// What a computing click of the ZH..YH handler of `turn` writes.
PointRun FirstSection(Turn turn, const TransitionCurveInput& in) {
  PointRun r;
  r.elements = ComputeTransitionCurveElements(
                   in, turn == Turn::Right ? ElementsCaller::PointRight : ElementsCaller::PointLeft)
                   .texts;
  r.place = PlaceOnFirstSection(in, r.elements);
  switch (r.place) {
    case FirstSectionPlace::FirstTransition:
      r.text24 = FirstTransitionPointText(turn, in);
      break;
    case FirstSectionPlace::CircularCurve: {
      const CircleCentreResult centre = CircleCentreForPoint(turn, in, r.elements);
      r.text28 = centre.text;
      r.text24 = CircularCurvePointText(turn, in, r.elements, centre.centre);
      break;
    }
    case FirstSectionPlace::SecondTransition:
      r.hz = HzPointForPoint(turn, in, r.elements.tangent_length);
      r.text24 = SecondTransitionPointText(turn, in, r.elements.hz_chainage, r.hz);
      break;
    case FirstSectionPlace::BeyondHz:
      break;
  }
  return r;
}

struct PointCase {
  Turn turn;
  const char* k;
  std::string TransitionCurveInput::*field;  // null: defaults only
  const char* value;
  const char* text24;
  const char* text28;  // "" when the circle centre is not written
};

TEST(TransitionPoint, ZhToYhBothTurns) {
  using I = TransitionCurveInput;
  const std::vector<PointCase> cases = {
      {Turn::Right, "7100", nullptr, "", "-21.3515,-1.2809", "259.2878,-345.2832"},
      {Turn::Right, "7058.1421", nullptr, "", "11.9999,23.9999", ""},
      {Turn::Right, "7059", nullptr, "", "11.3065,23.4948", ""},
      {Turn::Right, "7070", nullptr, "", "2.4268,17.0025", ""},
      {Turn::Right, "7070", &I::first_offset, "0", "2.4175,17.0152", ""},
      {Turn::Right, "7070", &I::first_offset, "-0.045", "2.4083,17.0278", ""},
      {Turn::Right, "7092.142", nullptr, "", "-15.2206,3.6311", ""},  // HY stays on the transition
      {Turn::Right, "7092.2", nullptr, "", "-15.2652,3.596", "259.2878,-345.2832"},
      {Turn::Right, "7150", nullptr, "", "-58.2311,-34.9966", "259.2878,-345.2832"},
      {Turn::Right, "7150", &I::circular_offset, "0", "-58.2633,-34.9651", "259.2878,-345.2832"},
      {Turn::Right, "7150", &I::circular_offset, "-0.045", "-58.2955,-34.9337", "259.2878,-345.2832"},
      {Turn::Right, "7200", nullptr, "", "-91.0883,-72.6431", "259.2878,-345.2832"},
      {Turn::Right, "7220.8764", nullptr, "", "-103.5156,-89.4126", "259.2878,-345.2832"},
      // Regression: K equal to YH lies on the circle, not 22 m away on a
      // transition stretched to 162.7345 m.
      {Turn::Right, "7220.8765", nullptr, "", "-103.5156,-89.4127", "259.2878,-345.2832"},
      {Turn::Left, "7058.142", nullptr, "", "12,24", ""},
      {Turn::Left, "7070", nullptr, "", "2.4051,17.0323", ""},
      {Turn::Left, "7070", &I::first_offset, "0", "2.3959,17.045", ""},
      {Turn::Left, "7070", &I::first_offset, "-0.045", "2.3867,17.0577", ""},
      {Turn::Left, "7092.142", nullptr, "", "-15.7316,4.3326", ""},
      {Turn::Left, "7150", nullptr, "", "-65.7717,-24.6434", "-262.793,373.2995"},
      {Turn::Left, "7150", &I::circular_offset, "0", "-65.7917,-24.6031", "-262.793,373.2995"},
      {Turn::Left, "7150", &I::circular_offset, "-0.045", "-65.8117,-24.5628", "-262.793,373.2995"},
  };
  for (const PointCase& c : cases) {
    TransitionCurveInput in;
    in.query_chainage = c.k;
    if (c.field) in.*(c.field) = c.value;
    const PointRun r = FirstSection(c.turn, in);
    EXPECT_EQ(r.elements.tangent_length, "99.3098");
    EXPECT_EQ(r.elements.yh_chainage, "7220.8765");
    EXPECT_EQ(r.text24, c.text24) << c.k << " " << c.value;
    EXPECT_EQ(r.text28, c.text28) << c.k << " " << c.value;
  }
}

TEST(TransitionPoint, YhToHzBothTurns) {
  using I = TransitionCurveInput;
  const std::vector<PointCase> cases = {
      {Turn::Right, "7240", nullptr, "", "-114.282,-105.2152", ""},
      {Turn::Right, "7240", &I::second_offset, "-0.045", "-114.315,-105.1936", ""},
      {Turn::Right, "7240", &I::second_offset, "0", "-114.2985,-105.2044", ""},
      {Turn::Right, "7254.8", nullptr, "", "-122.3895,-117.5969", ""},
      {Turn::Right, "7221", nullptr, "", "-103.5862,-89.5126", ""},
      {Turn::Right, "7240", &I::spacing, "0", "-114.282,-105.2152", ""},  // no part in it
      {Turn::Left, "7240", nullptr, "", "-149.904,-56.2097", ""},
      {Turn::Left, "7240", &I::second_offset, "-0.045", "-149.9142,-56.1717", ""},
      {Turn::Left, "7240", &I::second_offset, "0", "-149.9091,-56.1907", ""},
      {Turn::Left, "7220.8765", nullptr, "", "-131.5326,-50.9017", ""},
      {Turn::Left, "7254.8", nullptr, "", "-164.1953,-60.0564", ""},
  };
  for (const PointCase& c : cases) {
    TransitionCurveInput in;
    in.query_chainage = c.k;
    if (c.field) in.*(c.field) = c.value;
    const HzPointTexts hz = HzPointForPoint(c.turn, in, "99.3098");
    EXPECT_EQ(hz.x, c.turn == Turn::Right ? "-122.4313" : "-164.2692");
    EXPECT_EQ(hz.y, c.turn == Turn::Right ? "-117.661" : "-60.0761");
    EXPECT_EQ(SecondTransitionPointText(c.turn, in, "7254.8765", hz), c.text24) << c.k << " " << c.value;
  }
}

TEST(TransitionPoint, YhToHzDivisionByZeroWritesNoPoint) {
  TransitionCurveInput in;
  in.query_chainage = "7240";
  for (const char* radius : {"0", ""}) {
    in.radius = radius;
    const HzPointTexts hz = HzPointForPoint(Turn::Right, in, "99.3098");
    EXPECT_EQ(hz.x, "-122.4313");
    EXPECT_THROW(SecondTransitionPointText(Turn::Right, in, "7254.8765", hz), ArithmeticError);
  }
  in = TransitionCurveInput();
  in.query_chainage = "7240";
  in.transition_length = "0";
  EXPECT_THROW(SecondTransitionPointText(Turn::Left, in, "7254.8765", {"-164.2692", "-60.0761"}),
               ArithmeticError);
}

TEST(TransitionPoint, ZhToYhNeverStretchesTheFirstTransition) {
  // Regression: the table holds YH and HZ of R 444 (the dispatch bounds); the
  // radius is then changed to 300, which moves YH to 7168.0977 and HZ to
  // 7202.0977. Without offsets the point must be the listing's point there.
  TransitionCurveInput in;
  in.radius = "300";
  in.first_offset = in.circular_offset = in.second_offset = "0";
  struct Case {
    Turn turn;
    const char* listed;  // the full-line record at 7180 under the new elements
  };
  for (const Case& c : std::vector<Case>{{Turn::Right, "7180,-74.1331,-61.1675"},
                                         {Turn::Left, "7180,-95.6157,-31.5993"}}) {
    in.query_chainage = "7180";  // beyond the new YH, before the new HZ
    const PointRun second = FirstSection(c.turn, in);
    EXPECT_EQ(second.elements.yh_chainage, "7168.0977");
    EXPECT_EQ(second.elements.hz_chainage, "7202.0977");
    EXPECT_EQ(second.place, FirstSectionPlace::SecondTransition);
    EXPECT_FALSE(second.hz.x.empty());
    EXPECT_EQ("7180," + second.text24, c.listed);

    TransitionListing listing;
    ListTransitionCurve(c.turn, in,
                        ComputeTransitionCurveElements(in, c.turn == Turn::Right ? ElementsCaller::FullLineRight
                                                                                 : ElementsCaller::FullLineLeft)
                            .texts,
                        listing);
    EXPECT_NE(listing.records.find(std::string("\r\n") + c.listed + "\r\n"), std::string::npos);

    in.query_chainage = "7210";  // beyond the new HZ
    EXPECT_EQ(FirstSection(c.turn, in).place, FirstSectionPlace::BeyondHz);
  }
}

TEST(TransitionPoint, ZhToYhBeyondTheNewYhOfACurveWithoutCircle) {
  // Regression: the table holds YH 7220.8765 and HZ 7254.8765 of the
  // defaults; R 200 and lo 100 then make 2 lo longer than the curve (YH
  // 7131.4458 before HY 7158.142). A chainage beyond the new YH belongs to
  // the second transition, as the dispatch of the new table would send it,
  // even where it is not beyond the first transition's length.
  TransitionCurveInput in;
  in.radius = "200";
  in.transition_length = "100";
  in.first_offset = in.circular_offset = in.second_offset = "0";
  struct Case {
    Turn turn;
    const char* k;
    FirstSectionPlace place;
    const char* text24;  // the full-line record of that section at K
  };
  const std::vector<Case> cases = {
      {Turn::Right, "7150", FirstSectionPlace::SecondTransition, "-58.2292,-34.9343"},
      {Turn::Left, "7150", FirstSectionPlace::SecondTransition, "-65.7519,-24.5802"},
      {Turn::Right, "7131.4458", FirstSectionPlace::FirstTransition, ""},  // at the new YH
      {Turn::Right, "7100", FirstSectionPlace::FirstTransition, ""},
  };
  for (const Case& c : cases) {
    in.query_chainage = c.k;
    const PointRun r = FirstSection(c.turn, in);
    EXPECT_EQ(r.elements.yh_chainage, "7131.4458");
    EXPECT_EQ(r.place, c.place) << c.k;
    if (c.place == FirstSectionPlace::SecondTransition) {
      EXPECT_EQ(r.text24, c.text24) << c.k;
    }
  }
}

}  // namespace
}  // namespace tarnix
