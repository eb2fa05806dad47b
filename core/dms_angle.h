// Angles in degrees, minutes and seconds, as the angle and coordinate windows
// keep them: three texts in three boxes.
//
// Contract:
// - The degrees carry the sign; minutes and seconds are always added to them
//   (-10.5 degrees is -11, 30 and 0.00; -11, 30 and 0 read back as -10.5).
// - Joining checks no range: minutes and seconds of 60 or more, fractional or
//   negative, are used as typed.
// - Splitting does not carry: seconds that round to 60 stay "60.00" and the
//   minutes and degrees are not raised (10.9999999 splits into 10, 59, 60.00).
// - Errors are those of core/numbers.h: ConversionError for a text that must
//   be a number and is not, ArithmeticError for a value beyond the double
//   range. No inf or nan is ever written.
#pragma once

#include <string>
#include <string_view>

namespace tarnix {

// The three boxes of an angle.
struct DmsAngle {
  std::string degrees;
  std::string minutes;
  std::string seconds;
};

// Decimal degrees of an angle, as the text written into the result box.
// The degrees are read leniently (an empty box is 0, "30度" is 30), the
// seconds and then the minutes strictly. M + S/60 passes through its
// 15-digit text before it is divided by 60 and added to the degrees; the sum
// is rounded half-even to 10 decimals and written with PlainNumberText.
std::string DmsToDecimal(std::string_view degrees, std::string_view minutes, std::string_view seconds);

// Splits the decimal degrees of `source` into `angle`, writing its degrees,
// minutes and seconds in that order, each read back from its text as the
// next is computed:
//   degrees = floor(a);
//   minutes = floor((a - D) * 60), D read back from the degrees text;
//   seconds = FixedText2(((a - D) * 60 - M) * 60), M read back likewise.
// The floors run towards minus infinity. `source` is read strictly at every
// step, so a text that is no number throws before anything is written. On an
// error the fields written before it keep their new texts and the others
// their old ones.
void DecimalToDms(std::string_view source, DmsAngle& angle);

}  // namespace tarnix
