// The full-line listing of the symmetric transition curve: one record per
// spacing on the first transition, the circular curve and the second
// transition, each point moved by the offset of its section.
//
// Record layout (TransitionCurveListing): CR LF, chainage, ",", X, ",", Y;
// each number PlainNumberText of a half-even rounded value: the chainage to 2
// decimals (4 on the second transition of a left turn with e3 > 0), X and Y
// to 4. No CR LF after the last record, so a listing begins with CR LF.
//
// The three loops count as CountingLoop does:
// - first transition: single-precision counter i from 1 to lo (single) by
//   the spacing h (single); chainage IntZH + i; arc length l = i - frac(ZH)
//   held in single precision; offset share i;
// - circular curve: double counter j from 1 to floor(L - 2 lo) by h;
//   chainage IntHY + j; arc length from HY j - frac(HY); whole offset e2;
// - second transition: double counter k from lo down to 0 by -h; chainage
//   IntHZ - k; arc length back from HZ frac(HZ) + k; offset share k.
// L, HY and HZ are the texts of the results table; the HZ point is the text
// this run writes into Text20 and Text23, read back.
#pragma once

#include <optional>
#include <string>

#include "alignment/transition_curve.h"

namespace tarnix {

// Shown by a refused full-line click (flag cleared, or incomplete inputs).
inline constexpr const char* kIncompleteDataMessage = "请把数据输入完整,再点击全线计算";
// Shown by "全线计算" when no turn direction is chosen.
inline constexpr const char* kChooseTurnMessage = "请选择左右转曲线";

// What a full-line run writes after the elements, in the order it writes it:
// records of the first transition, the circle centre (Text28), records of the
// circular curve, the HZ point (Text20, Text23), records of the second
// transition. The records go into Text8 after whatever it holds.
struct TransitionListing {
  std::string records;
  std::optional<std::string> circle_centre;  // Text28
  std::optional<std::string> hz_x;           // Text20
  std::optional<std::string> hz_y;           // Text23
  long first_count = 0;
  long circle_count = 0;
  long second_count = 0;
};

// Whether the spacing lets the three loops end within the records a results
// box can hold. A spacing of 0 or below, one too small to move a counter, or
// one that would make more than kMaxListingRecords records is refused, before
// anything is written. Reads only lenient values and the element texts.
bool TransitionListingSpacingAccepted(const TransitionCurveInput& input,
                                      const TransitionCurveElementTexts& elements);

// Whether the spacing lies beyond the single-precision range in which the
// listing counts, so that a refusal must say it is too large, not too small.
bool TransitionListingSpacingTooLarge(const TransitionCurveInput& input);

// Computes the listing into `out`. When a step fails (a box read strictly
// that holds no number, an arithmetic error), the NumberError propagates and
// `out` keeps everything made before that step, which the window still writes.
void ListTransitionCurve(Turn turn, const TransitionCurveInput& input,
                         const TransitionCurveElementTexts& elements, TransitionListing& out);

}  // namespace tarnix
