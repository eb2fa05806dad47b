// Number reading, writing and rounding for every computation of the program.
//
// Contract:
// - "." is the decimal point in every text read or written, whatever the
//   locale; no text written contains a blank or a grouping separator.
// - Doubles are IEEE 754 binary64; "single" values are binary32 and are
//   written with 7 significant digits instead of 15.
// - The texts written here are what surveyors copy out of the result boxes:
//   every digit, sign and exponent form is exact and must not change.
// - Three errors can arise; each is a type that a click handler catches at
//   the step where it arises (see click_guard.h):
//     ConversionError  - a strict read of a text that is not one number;
//     OverflowError    - a whole-number conversion or a 16-bit counter out of
//                        range, a strict read of a number beyond the double range,
//                        or a value stored in single precision beyond its range;
//     ArithmeticError  - a division by zero or a result that is not finite.
//   No function here ever returns inf or nan as a result to be written.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnix {

// Base of the three number errors; what() is the message shown to the user.
class NumberError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ConversionError : public NumberError {
 public:
  explicit ConversionError(std::string_view text);
};

class OverflowError : public NumberError {
 public:
  OverflowError();
};

class ArithmeticError : public NumberError {
 public:
  ArithmeticError();
};

// The ASCII character whose full-width form c is, among the characters a
// number is written with: a Chinese input method in full-width mode types
// "２７７４５６", "－１．５", "１Ｅ＋３" (U+FF10 to U+FF19 for the digits, U+FF0B
// "＋", U+FF0D "－", U+FF0E "．", U+FF25 "Ｅ", U+FF45 "ｅ"), and its space bar
// types the full-width blank "　" (U+3000), which stands for a blank " ". 0
// for any other character. Both readings below take these forms as their
// ASCII forms, wherever they stand in the text, so that a number reads the
// same however it was typed; nothing else (not the full-width comma, nor any
// other full-width letter or sign) is folded.
constexpr char AsciiNumberForm(char32_t c) {
  if (c >= 0xFF10 && c <= 0xFF19) return static_cast<char>('0' + (c - 0xFF10));
  switch (c) {
    case 0x3000: return ' ';
    case 0xFF0B: return '+';
    case 0xFF0D: return '-';
    case 0xFF0E: return '.';
    case 0xFF25: return 'E';
    case 0xFF45: return 'e';
    default: return 0;
  }
}

// Reads the leading number of a text, never fails. Full-width number
// characters read as their ASCII forms (AsciiNumberForm). Blanks (full-width
// ones too), tabs and line feeds anywhere are dropped first; "&H"/"&O" start
// hexadecimal/octal digits; otherwise an optional sign, digits with at most
// one ".", and an exponent ("E"/"e", optional sign, digits) after at least
// one digit. Reading stops at the first character that cannot continue the
// number; no digit gives 0. A carriage return, like any character other than
// those, ends the number. Hexadecimal and octal pass over leading zeros and
// then read at most 16 digits as an unsigned value (no sign wrap); a decimal
// number beyond the double range gives +-inf's nearest finite stand-in, the
// largest double of that sign; one below the smallest subnormal gives 0. A
// zero is never negative ("-0" reads as 0).
double LenientParse(std::string_view text);

// The whole text, apart from white space (blank, full-width blank, tab, CR,
// LF) around it, must be one decimal number (its characters may be the
// full-width forms, as in LenientParse): optional sign, digits with at most
// one "." and at least one digit, optional exponent. Anything else (a blank
// inside the number included) throws ConversionError, whose message names
// the text as typed, without the white space around it; a number beyond the
// double range ("1e999", "-1e999", a run of 400 digits) throws
// OverflowError, one below the smallest subnormal reads as 0. A zero is
// never negative.
double StrictParse(std::string_view text);

// |value| rounded, by its exact stored value, to 15 significant decimal
// digits: |value| = d0.d1...d14 x 10^exponent (for zero, fifteen '0' and
// exponent 0). The digits every 15-digit number text is laid out from,
// written "." and plain digits whatever the locale. A non-finite value throws
// ArithmeticError.
struct SignificantDigits {
  char digits[15];
  int exponent = 0;
};
SignificantDigits FifteenSignificantDigits(double value);

// 15 significant digits, fixed form for decimal exponents -4..14, exponent
// form ("1.5E-07", "1E+15") otherwise; "0" for either zero. A non-finite value
// throws ArithmeticError.
std::string PlainNumberText(double value);
// The same rule for a single-precision value: 7 digits, fixed form for
// exponents -4..6.
std::string PlainNumberText(float value);
// The same texts appended to `out`, for listings built in one string.
void AppendPlainNumberText(std::string& out, double value);
void AppendPlainNumberText(std::string& out, float value);

// Decimal digits of a whole number, "-" before negatives.
std::string WholeNumberText(std::int32_t value);
void AppendWholeNumberText(std::string& out, std::int32_t value);

// Rounds to n decimals by the stored value, ties to the even neighbour:
// (2.5, 0) -> 2, (-2.5, 0) -> -2, (0.125, 2) -> 0.12. The steps are
// y = x * 10^n rounded to double, w = nearest whole number to y (ties to
// even), result w / 10^n rounded to double; 10^n is exact for n = 0..22,
// the decimals allowed (std::invalid_argument otherwise). A zero result is
// +0. A non-finite x throws ArithmeticError; a finite x so large that x * 10^n
// leaves the double range is returned unchanged.
// Inline: listings round several values on each of up to a million lines.
inline double RoundHalfEven(double x, int decimals);

// The greatest whole number not above x.
double Floor(double x);

// RoundHalfEven(x, 0) as a 32-/16-bit whole number; OverflowError outside
// the range (a non-finite x included).
std::int32_t WholeNumber32(double x);
std::int16_t WholeNumber16(double x);
// Floor(x) as a 16-bit whole number; OverflowError outside the range.
std::int16_t FloorWhole16(double x);
// StrictParse, then WholeNumber16.
std::int16_t StrictParseWhole16(std::string_view text);

// LenientParse(PlainNumberText(x)): the value reduced to 15 significant
// digits, as when it is written into a box and read back; ArithmeticError for
// a non-finite x. The single-precision form reduces to 7 digits, reads the
// text as a double and stores that as single precision.
// Bit for bit that value, worked out in integer arithmetic without the text
// for the magnitudes the listings meet, so that a step that passes every
// point through its text costs little.
double TextRoundTrip(double x);
float TextRoundTrip(float x);

// "X,Y", each rounded half-even to 4 decimals, in PlainNumberText form, no
// line end.
std::string CoordinatePairText(double x, double y);

// Exactly two decimals, halves away from zero, decided by the exact stored
// value (2.675 is stored below the half and gives 2.67; 0.125 gives 0.13);
// no sign when the rounded value is 0.00. ArithmeticError for a non-finite
// value. Used for the seconds of a DMS angle.
std::string FixedText2(double value);

// A whole number with one leading blank when it is not negative.
std::string PaddedNumberText(std::int32_t value);

// Throws ArithmeticError unless x is finite; returns x. Used after every
// division or power whose operands come from the user.
inline double Finite(double x);

// Whether x stored as a single-precision value, rounded to the nearest one,
// is finite: false for a nan and for a value whose magnitude reaches halfway
// from the largest single to 2^128. A value a little beyond the largest
// single rounds to it and fits.
inline bool FitsSingle(double x);

// x stored as a single-precision value, rounded to the nearest one;
// OverflowError when it does not fit (FitsSingle).
inline float CheckedSingle(double x);

// ---- Inline definitions -----------------------------------------------------

// 10^0 .. 10^22: every one of them is exact as a double.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline double Finite(double x) {
  if (!std::isfinite(x)) throw ArithmeticError();
  return x;
}

inline bool FitsSingle(double x) {
  // 2^128 - 2^103, halfway between the largest single and 2^128: from there
  // on, rounding to single precision gives infinity. Checked before the
  // conversion, which is undefined for a value beyond the single range.
  constexpr double kSingleOverflow = 0x1.ffffffp127;
  return std::fabs(x) < kSingleOverflow;
}

inline float CheckedSingle(double x) {
  if (!FitsSingle(x)) throw OverflowError();
  return static_cast<float>(x);
}

inline double RoundHalfEven(double x, int decimals) {
  if (decimals < 0 || decimals > 22) {
    throw std::invalid_argument("RoundHalfEven: decimals outside 0..22");
  }
  if (!std::isfinite(x)) throw ArithmeticError();
  const double scale = kExactPowersOfTen[decimals];
  const double scaled = x * scale;
  // A value so large that scaling leaves the double range has no decimals to
  // lose at this scale: it is already rounded.
  if (!std::isfinite(scaled)) return x;
  // The nearest whole number with ties to the even one, as nearbyint gives
  // it in the default rounding mode (the program never leaves it), without
  // the library call: below 2^52, adding and taking away 2^52 leaves exactly
  // that whole number; from 2^52 on every double is whole.
  constexpr double kTwoPow52 = 4503599627370496.0;
  const double magnitude = std::fabs(scaled);
  const double whole =
      magnitude < kTwoPow52 ? std::copysign((magnitude + kTwoPow52) - kTwoPow52, scaled) : scaled;
  const double rounded = whole / scale;
  return rounded == 0 ? 0.0 : rounded;  // no minus zero
}

}  // namespace tarnix
