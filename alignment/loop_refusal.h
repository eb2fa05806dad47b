// Refusal of a listing loop that could not end.
//
// A listing judges its counting loop with CheckCountingLoop (or
// CheckCountingLoop16) when the loop's start, end and step are fixed, before
// any record is written. A loop that never ends (a step of 0, or one too small
// to move the counter) or that would write more records than a results box can
// hold is refused: RefuseEndlessLoop throws LoopRefusedError, a number error
// whose text is kLoopRefusedMessage, so the click handler shows it like any
// other bad input and the click ends there.
#pragma once

#include "core/counting_loop.h"
#include "core/numbers.h"

namespace tarnix {

class LoopRefusedError : public NumberError {
 public:
  LoopRefusedError() : NumberError(kLoopRefusedMessage) {}
};

inline void RefuseEndlessLoop(LoopCheck check) {
  if (check != LoopCheck::Runs) throw LoopRefusedError();
}

}  // namespace tarnix
