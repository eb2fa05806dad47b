// The way the listing loops count.
//
// Start, end and step are fixed when the loop begins. The counter starts at
// `start` in its own precision (double, single, or signed 16-bit) and the step
// is added after each pass, rounded to that precision: the counter is never
// recomputed as start plus a multiple of the step, so rounding accumulates
// exactly as in the listings users compare against (1 to 2 by 0.1 in double
// makes 10 passes, the last at 1.9000000000000008). The loop goes on while the
// counter is <= end for a step >= 0 and >= end for a negative step.
//
// A loop whose step is 0, or too small to move the counter, never ends; one of
// more passes than a results box can hold practically never ends either.
// CheckCountingLoop tells such loops apart before anything is written, so
// that a listing can refuse them with kLoopRefusedMessage.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "core/numbers.h"

namespace tarnix {

// The most records one listing may write into a results box.
inline constexpr double kMaxListingRecords = 10'000'000;

// Shown when a listing refuses its spacing as 0, too small to move the
// counter, or making more records than a box can hold.
inline constexpr const char* kLoopRefusedMessage =
    "几米算一个的数值无效：为0、太小或记录太多，计算无法结束，请改大间距";
// Shown when a listing refuses its spacing as too large for the precision it
// counts in.
inline constexpr const char* kSpacingTooLargeMessage = "几米算一个的数值太大，超出范围，请改小间距";

enum class LoopCheck { Runs, NeverEnds, TooManyPasses };

// The number of passes of a loop that ends: 0 when the counter starts beyond
// its end or the step is 0. Judges a loop's size and reserves a listing's text.
inline double CountingLoopPasses(double start, double end, double step) {
  if (step == 0 || (step > 0 ? start > end : start < end)) return 0;
  return std::floor((end - start) / step) + 1;
}

// Judges a double or single-precision loop before it runs.
template <class T>
LoopCheck CheckCountingLoop(T start, T end, T step, double max_passes = kMaxListingRecords) {
  static_assert(std::is_floating_point_v<T>);
  if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step)) {
    return LoopCheck::NeverEnds;
  }
  const bool up = step >= 0;
  if (up ? start > end : start < end) return LoopCheck::Runs;  // no pass at all
  if (step == 0) return LoopCheck::NeverEnds;
  // Before each pass the counter lies between start and end, so its
  // magnitude never exceeds the larger of theirs, where representable values
  // lie furthest apart (one unit in the last place, u). A step of more than
  // u/2 always moves the counter; one of at most u/2 can be rounded away
  // (exactly u/2 goes to the even neighbour), so the loop may stall and is
  // refused. Checking far + step alone would miss a stall on an even
  // neighbour of an odd-ended range.
  const T far = std::fmax(std::fabs(start), std::fabs(end));
  const T unit = far < std::numeric_limits<T>::min()
                     ? std::numeric_limits<T>::denorm_min()
                     : std::scalbn(T(1), std::ilogb(far) - (std::numeric_limits<T>::digits - 1));
  if (std::fabs(step) <= unit / 2) return LoopCheck::NeverEnds;
  return CountingLoopPasses(start, end, step) > max_passes ? LoopCheck::TooManyPasses
                                                           : LoopCheck::Runs;
}

// A listing's refusal of a loop that could not end: a number error whose text
// is kLoopRefusedMessage, so that the click handler shows it like any other
// bad input and the click ends there, before any record is written.
class LoopRefusedError : public NumberError {
 public:
  LoopRefusedError() : NumberError(kLoopRefusedMessage) {}
};

// A listing's refusal of a spacing beyond the range of its counter: a number
// error whose text is kSpacingTooLargeMessage.
class SpacingTooLargeError : public NumberError {
 public:
  SpacingTooLargeError() : NumberError(kSpacingTooLargeMessage) {}
};

// Throws LoopRefusedError unless the loop judged by CheckCountingLoop runs.
inline void RefuseEndlessLoop(LoopCheck check) {
  if (check != LoopCheck::Runs) throw LoopRefusedError();
}

// 16-bit counter: only a step of 0 can keep it from ending (overflow ends
// every other endless run).
inline LoopCheck CheckCountingLoop16(std::int16_t start, std::int16_t end, std::int16_t step) {
  const bool up = step >= 0;
  if (up ? start > end : start < end) return LoopCheck::Runs;
  return step == 0 ? LoopCheck::NeverEnds : LoopCheck::Runs;
}

// Runs body(counter) for each pass of a double-precision counter.
template <class Body>
void CountingLoopDouble(double start, double end, double step, Body&& body) {
  const bool up = step >= 0;
  for (double i = start; up ? i <= end : i >= end; i = i + step) body(i);
}

// Runs body(counter) for each pass of a single-precision counter; the sum is
// rounded to single precision after every step.
template <class Body>
void CountingLoopSingle(float start, float end, float step, Body&& body) {
  const bool up = step >= 0;
  for (float i = start; up ? i <= end : i >= end; i = static_cast<float>(i + step)) body(i);
}

// Runs body(counter) for each pass of a signed 16-bit counter; a counter that
// would leave -32768..32767 when the step is added throws OverflowError
// (after the pass that preceded it has run).
template <class Body>
void CountingLoop16(std::int16_t start, std::int16_t end, std::int16_t step, Body&& body) {
  const bool up = step >= 0;
  std::int32_t i = start;
  while (up ? i <= end : i >= end) {
    body(static_cast<std::int16_t>(i));
    i += step;
    if (i < -32768 || i > 32767) throw OverflowError();
  }
}

}  // namespace tarnix
