// Conversion of one angle value between degrees and radians and between gon
// and degrees, as the angle window's four unit buttons do it.
//
// Contract:
// - pi is 3.1415926 in both directions, and each formula is evaluated left to
//   right (x / 180 * pi, x * 180 / pi), so 1 degree is 0.0174532922222222
//   radians and 3.1415926 radians are exactly 180 degrees.
// - The result is not rounded; it is written with PlainNumberText.
// - An input that reads leniently as 0 (empty, "0", no leading number) is
//   refused: the caller shows the unit's prompt and writes nothing. A real
//   angle of 0 is refused the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

enum class AngleUnitConversion { DegreesToRadians, RadiansToDegrees, GonToDegrees, DegreesToGon };

struct AngleUnitResult {
  std::string value;  // the result box's text
  const char* unit;   // the unit caption beside it
};

// The prompt shown when the input reads as 0.
const char* AngleUnitPrompt(AngleUnitConversion conversion);

// nullopt when the input reads leniently as 0. Otherwise the input is read
// strictly (ConversionError for "12abc" or "1 5"); a result beyond the double
// range is an ArithmeticError.
std::optional<AngleUnitResult> ConvertAngleUnit(AngleUnitConversion conversion, std::string_view input);

}  // namespace tarnix
