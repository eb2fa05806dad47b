// The point of the transition curve at one chainage K (the panel's "计算"):
// the choice of computation by turn and section, and the steps of the four
// point computations, split where the window writes a box between two steps
// so that a failing step leaves the texts written before it.
//
// Contract:
// - Chainages, coordinates and lengths in metres; angles typed in degrees.
// - Results are CoordinatePairText-like texts "X,Y" of half-even 4-decimal
//   values, for Text24 (the point), Text28 (the circle centre), and the HZ
//   point's two boxes Text20 and Text23.
// - Sections of the curve: ZH..HY first transition (HY itself included),
//   HY..YH circular curve (YH included), YH..HZ second transition. A chainage
//   that equals a section bound to the box's decimals is compared with a
//   tolerance of kSectionTolerance, so that float error in K - ZH does not
//   move it into the next section.
#pragma once

#include <string>

#include "alignment/transition_curve.h"
#include "alignment/transition_elements.h"

namespace tarnix {

// Shown when K does not lie strictly between ZH and HZ.
inline constexpr const char* kTransitionRangeMessage =
    "你会不会输啊，里程超限了，不要小于直缓大于缓直 Do you understand";
// Shown by the point computations between ZH and YH on a refused click.
inline constexpr const char* kContinueMessage = "点击继续计算";

inline constexpr double kSectionTolerance = 1e-8;

enum class PointHandler {
  None,          // no turn direction chosen: nothing happens
  RangeMessage,  // K outside ZH..HZ
  LeftZhToYh,    // left turn, ZH..YH
  RightZhToYh,   // right turn, ZH..YH
  LeftYhToHz,    // left turn, YH..HZ
  RightYhToHz,   // right turn, YH..HZ
};

// The computation for K by the turn chosen and the section K lies in. ZH
// (Text16) is read strictly first; K (Text22), YH (Text5) and HZ (Text6)
// leniently. The section bounds are the results table's texts as they stand.
// When both turns are chosen the left turn is tried first; at YH itself a left
// turn takes YH..HZ and a right turn ZH..YH.
PointHandler DispatchTransitionPoint(bool left_turn, bool right_turn, const std::string& zh_text,
                                     const std::string& query_text, const std::string& yh_text,
                                     const std::string& hz_text);

// Where K lies under the elements a ZH..YH point computation has just written.
// The dispatch judged K by the table as it stood before, so K may lie beyond
// the new YH: that is tested first (K - ZH above L - lo), and such a K goes
// to the second transition, never to the first transition, also when the two
// transitions overlap (2 lo > L).
enum class FirstSectionPlace {
  FirstTransition,
  CircularCurve,
  SecondTransition,  // beyond the new YH, not beyond the new HZ
  BeyondHz,          // beyond the new HZ: the range message
};
FirstSectionPlace PlaceOnFirstSection(const TransitionCurveInput& input,
                                      const TransitionCurveElementTexts& elements);

// The point on the first transition at l = K - ZH, offset share l, as
// "X,Y" for Text24. Right turn: point not rounded before its offset; left
// turn: rounded, and the spiral's x term with its factor 40 beside lo^2.
std::string FirstTransitionPointText(Turn turn, const TransitionCurveInput& input);

struct CircleCentreResult {
  PlanePoint centre;  // unrounded, for the circle point
  std::string text;   // Text28
};
// The tangents' intersection and the circle centre, from the elements just
// written (T from Text1, E0 from Text7).
CircleCentreResult CircleCentreForPoint(Turn turn, const TransitionCurveInput& input,
                                        const TransitionCurveElementTexts& elements);

// The point on the circular curve at lc = K - ZH - lo, as "X,Y" for Text24.
std::string CircularCurvePointText(Turn turn, const TransitionCurveInput& input,
                                   const TransitionCurveElementTexts& elements,
                                   const PlanePoint& centre);

struct HzPointTexts {
  std::string x;  // Text20
  std::string y;  // Text23
};
// The HZ point of the YH..HZ computations, from T as Text1 holds it.
HzPointTexts HzPointForPoint(Turn turn, const TransitionCurveInput& input,
                             const std::string& tangent_length_text);

// The point on the second transition at l = HZ - K, offset share l, from the
// HZ point read back from its boxes, as "X,Y" for Text24.
std::string SecondTransitionPointText(Turn turn, const TransitionCurveInput& input,
                                      const std::string& hz_chainage_text,
                                      const HzPointTexts& hz_point);

}  // namespace tarnix
