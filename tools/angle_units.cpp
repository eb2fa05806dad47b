/*
 * Each of four angle conversions gets a prompt text and a conversion. An input that reads as zero
 * gets no result, so the caller shows the prompt instead. Any other input yields the converted
 * value's text plus a unit caption.
 */
#include "tools/angle_units.h"

#include "core/numbers.h"
#include "core/radians.h"

namespace tarnix {

const char* AngleUnitPrompt(AngleUnitConversion conversion) {
  switch (conversion) {
    case AngleUnitConversion::DegreesToRadians:
      return "请输入度";
    case AngleUnitConversion::RadiansToDegrees:
      return "请输入弧度";
    case AngleUnitConversion::GonToDegrees:
      return "请输入百分度";
    case AngleUnitConversion::DegreesToGon:
      return "请输入度";
  }
  return "";
}

std::optional<AngleUnitResult> ConvertAngleUnit(AngleUnitConversion conversion, std::string_view input) {
  // The lenient reading serves only as the zero test. Text with a leading number, such as "12abc",
  // passes it and then fails the strict read below.
  if (LenientParse(input) == 0) return std::nullopt;
  const double x = StrictParse(input);
  switch (conversion) {
    case AngleUnitConversion::DegreesToRadians:
      // The quotient first, unlike DegreesToRadians: x / 180 * pi.
      return AngleUnitResult{PlainNumberText(x / 180 * kPi), "弧度"};
    case AngleUnitConversion::RadiansToDegrees:
      return AngleUnitResult{PlainNumberText(RadiansToDegrees(x)), "度"};
    case AngleUnitConversion::GonToDegrees:
      // A gon is 0.9 degree, so 100 gon gives 90, up to double rounding.
      return AngleUnitResult{PlainNumberText(x * 0.9), "度"};
    case AngleUnitConversion::DegreesToGon:
      return AngleUnitResult{PlainNumberText(x / 0.9), "百分度"};
  }
  return std::nullopt;
}

}  // namespace tarnix
