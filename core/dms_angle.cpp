#include "core/dms_angle.h"

#include "core/numbers.h"

namespace tarnix {

std::string DmsToDecimal(std::string_view degrees, std::string_view minutes, std::string_view seconds) {
  const double d = LenientParse(degrees);
  // The seconds are read before the minutes: a bad seconds text is the one
  // reported when both are bad.
  const double s = StrictParse(seconds);
  const double m = StrictParse(minutes);
  const double t = TextRoundTrip(m + s / 60);
  return PlainNumberText(RoundHalfEven(d + t / 60, 10));
}

void DecimalToDms(std::string_view source, DmsAngle& angle) {
  angle.degrees = PlainNumberText(Floor(StrictParse(source)));

  double a = StrictParse(source);
  double d = StrictParse(angle.degrees);
  angle.minutes = PlainNumberText(Floor(Finite((a - d) * 60)));

  a = StrictParse(source);
  d = StrictParse(angle.degrees);
  const double m = StrictParse(angle.minutes);
  angle.seconds = FixedText2(((a - d) * 60 - m) * 60);
}

}  // namespace tarnix
