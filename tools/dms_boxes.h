// DecimalToDms on the boxes of a window: the angle and coordinate windows
// split a decimal-degree box into their three angle boxes with it.
#pragma once

#include "core/ui/text_box.h"

namespace tarnix {

// Splits the decimal degrees in `source` into the degrees, minutes and
// seconds boxes, written in that order. A number error is passed on after
// the boxes written before it have their new texts (a source that is no
// number writes nothing).
void DecimalToDmsBoxes(const TextBox* source, TextBox* degrees, TextBox* minutes, TextBox* seconds);

}  // namespace tarnix
