// What a number cell shows under its number format.
//
// Every shown number starts from the value reduced to 15 significant digits
// (as the sheet keeps and compares numbers), so binary noise such as
// -0.0885100000000001 never shows; rounding to the shown decimals then goes
// half away from zero on those decimal digits.
#pragma once

#include <string>
#include <string_view>

namespace tarnix::sheet {

// "General" in a column 11 characters wide: fixed notation with as many
// decimals as fit, trailing zeros dropped; scientific notation ("1.2346E+11",
// "1.2346E-07") when the whole part does not fit or the value is below 1e-5.
std::string GeneralNumberText(double value);

struct ShownNumber {
  std::string text;
  bool red = false;
};

// A number under a format of the documents' kind: "General", or up to two
// sections (positive and zero; negative) of "0"/"#" placeholders with one
// ".", literal characters, "\x" escapes, quoted texts, "_x" (a blank as
// wide as x) and a colour tag "[Red]". A negative number under a single
// section gets a "-" in front; under two sections it shows its magnitude in
// the second one. Formats of any other kind show as General.
ShownNumber FormatNumber(double value, std::string_view format);

}  // namespace tarnix::sheet
