/*
 * Splits a decimal-degree box into three angle boxes and writes only the boxes whose text actually
 * changed.
 */
#include "tools/dms_boxes.h"

#include "core/dms_angle.h"
#include "core/ui/click_guard.h"

namespace tarnix {

void DecimalToDmsBoxes(const TextBox* source, TextBox* degrees, TextBox* minutes, TextBox* seconds) {
  // This snapshot lets the write step skip unchanged boxes.
  const DmsAngle before{BoxText(degrees), BoxText(minutes), BoxText(seconds)};
  DmsAngle angle = before;
  auto write = [&] {
    if (angle.degrees != before.degrees) SetBoxText(degrees, angle.degrees);
    if (angle.minutes != before.minutes) SetBoxText(minutes, angle.minutes);
    if (angle.seconds != before.seconds) SetBoxText(seconds, angle.seconds);
  };
  // Per the header contract, the write step still runs after a number error, so fields filled
  // before the error reach their boxes.
  WriteWhatWasMade([&] { DecimalToDms(BoxText(source), angle); }, write);
}

}  // namespace tarnix
