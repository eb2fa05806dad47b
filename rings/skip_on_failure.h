// The tunnel-ring computations run statement by statement: a statement that
// fails (a missing field, a text that is not a number, a division by zero,
// the root of a negative number, a value beyond single precision) is
// abandoned where it fails, what it assigned or wrote before that stays, and
// the computation goes on with the next statement. No message is shown.
//
// C++ does not stop at a division by zero or at the root of a negative
// number, so the arithmetic that can fail goes through the checked helpers
// below, which throw the number errors of core/numbers.h; RunStatement
// catches those and nothing else.
#pragma once

#include <cmath>
#include <utility>

#include "core/numbers.h"

namespace tarnix {

// A field that a line or record does not have.
class MissingFieldError : public NumberError {
 public:
  MissingFieldError() : NumberError("missing field") {}
};

// Runs one statement; false when it failed and was abandoned.
template <class Statement>
bool RunStatement(Statement&& statement) {
  try {
    std::forward<Statement>(statement)();
    return true;
  } catch (const NumberError&) {
    return false;
  }
}

// a / b; ArithmeticError for b = 0 or a quotient beyond the double range.
inline double CheckedQuotient(double a, double b) {
  if (b == 0) throw ArithmeticError();
  return Finite(a / b);
}

// The square root; ArithmeticError for a negative or non-finite argument.
inline double CheckedRoot(double x) {
  if (!(x >= 0) || !std::isfinite(x)) throw ArithmeticError();
  return std::sqrt(x);
}

}  // namespace tarnix
