// Runs a click handler's body so that a number error ends the click at the
// step where it arises: what the handler wrote before that step stays, the
// error is shown in a message box titled with the application's title, and
// the program goes on.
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

}  // namespace tarnix
