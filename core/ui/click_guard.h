// Runs a click handler's body so that a number error ends the click at the
// step where it arises: what the handler wrote before that step stays, the
// error is shown in a message box titled with the application's title, and
// the program goes on. WriteWhatWasMade writes the boxes of a computation
// that failed part-way before its error reaches the guard.
#pragma once

#include <QString>
#include <utility>

#include "core/numbers.h"
#include "core/ui/services.h"

namespace tarnix {

template <class Body>
void GuardedClick(Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (const NumberError& error) {
    MessageBox(QString::fromUtf8(error.what()));
  }
}

// Runs `compute`, which fills its results step by step, then `write`, which
// writes what they hold into the boxes: also when a step fails, so that the
// results made before it are shown; the error then goes on to the caller.
template <class Compute, class Write>
void WriteWhatWasMade(Compute&& compute, Write&& write) {
  try {
    std::forward<Compute>(compute)();
  } catch (...) {
    write();
    throw;
  }
  write();
}

}  // namespace tarnix
