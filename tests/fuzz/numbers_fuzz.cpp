// Arbitrary bytes as a box text, through every reading and writing of the
// number core:
// - LenientParse never fails, gives a finite value and never minus zero, and
//   agrees with a plain reading that first puts the full-width number
//   characters and the full-width blank in their ASCII forms, drops every
//   blank, tab and line feed and then scans the number character by
//   character;
// - StrictParse either refuses the text with ConversionError, refuses a
//   number beyond the double range with OverflowError (which the lenient
//   reading gives as the largest double of its sign), or agrees with
//   LenientParse (for texts without a carriage return, which the lenient
//   reading does not drop);
// - every written text can be read back, strictly too, and comes back as the
//   value rounded to 15 significant digits: LenientParse(PlainNumberText(x))
//   equals TextRoundTrip(x), lies within 5e-15 * |x| (plus the one rounding
//   to double of the 15-digit text) of x, and writes the same text again;
//   the strict reading takes it too, unless its 15 digits lie beyond the
//   double range.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "core/numbers.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "numbers_fuzz: %s\n", what);
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c, int radix) {
  int d = -1;
  if (IsDigit(c)) d = c - '0';
  if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
  if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
  return d < radix ? d : -1;
}

// The text with each full-width digit, sign, point and exponent letter and
// the full-width blank (in UTF-8) replaced by its ASCII form, by a look-up of
// the sixteen encodings.
std::string AsciiForms(std::string_view text) {
  static const std::pair<std::string_view, char> kForms[] = {
      {"０", '0'}, {"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'}, {"５", '5'},
      {"６", '6'}, {"７", '7'}, {"８", '8'}, {"９", '9'}, {"＋", '+'}, {"－", '-'},
      {"．", '.'}, {"Ｅ", 'E'}, {"ｅ", 'e'}, {"　", ' '}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [form, ascii] : kForms) {
      if (text.substr(i, form.size()) == form) {
        out.push_back(ascii);
        i += form.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(text[i++]);
  }
  return out;
}

// The lenient reading done the slow, obvious way.
double ReferenceLenient(std::string_view text) {
  std::string s;
  for (char c : AsciiForms(text)) {
    if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
  }
  std::size_t i = 0;
  if (s.size() >= 2 && s[0] == '&') {
    int radix = 0;
    if (s[1] == 'H' || s[1] == 'h') radix = 16;
    if (s[1] == 'O' || s[1] == 'o') radix = 8;
    if (radix == 0) return 0;
    std::uint64_t value = 0;
    int digits = 0;
    for (i = 2; i < s.size() && digits < 16; ++i) {
      const int d = HexDigit(s[i], radix);
      if (d < 0) break;
      value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
      if (value != 0) ++digits;
    }
    return static_cast<double>(value);
  }
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string number;
  bool digit = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      digit = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number.push_back(s[i]);
  }
  if (!digit) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) exponent.push_back(s[j++]);
      number += exponent;
    }
  }
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small: the long double reading of the C locale tells.
    value = std::strtold(number.c_str(), nullptr) > 1 ? std::numeric_limits<double>::max() : 0;
  }
  if (value == 0) return 0;
  return negative ? -value : value;
}

void CheckWrittenText(double x) {
  const std::string text = tarnix::PlainNumberText(x);
  const double rt = tarnix::LenientParse(text);
  Check(rt == tarnix::TextRoundTrip(x), "TextRoundTrip differs from reading PlainNumberText");
  // The 15 digits of the doubles nearest the top of the range,
  // 1.79769313486232E+308, lie beyond it: the strict reading refuses them.
  if (std::fabs(x) < 1.79769313486231e308) {
    Check(rt == tarnix::StrictParse(text), "StrictParse reads a written text differently");
  }
  const double spacing = std::nextafter(std::fabs(rt), 0.0) == std::fabs(rt)
                             ? 0
                             : std::fabs(rt) - std::nextafter(std::fabs(rt), 0.0);
  Check(std::fabs(rt - x) <= 5e-15 * std::fabs(x) + spacing, "15 digits lost more than their share");
  Check(tarnix::PlainNumberText(rt) == text, "a text read back is written differently");

  const std::string pair = tarnix::CoordinatePairText(x, -x);
  Check(pair.find(',') != std::string::npos, "pair without comma");
  Check(pair.find(' ') == std::string::npos, "pair with a blank");

  const std::string fixed = tarnix::FixedText2(x);
  Check(fixed.size() >= 4 && fixed[fixed.size() - 3] == '.', "FixedText2 without two decimals");
  Check(fixed != "-0.00", "FixedText2 wrote a minus zero");
  if (std::fabs(x) < 1e12) {
    // Half a hundredth, plus the rounding of the text read back to double.
    const double slack = 4 * std::numeric_limits<double>::epsilon() * std::fabs(x);
    Check(std::fabs(tarnix::StrictParse(fixed) - x) <= 0.005 + slack,
          "FixedText2 off by more than half a hundredth");
  }

  if (std::fabs(x) <= std::numeric_limits<float>::max()) {
    const float f = static_cast<float>(x);
    const std::string single = tarnix::PlainNumberText(f);
    Check(tarnix::TextRoundTrip(f) == static_cast<float>(tarnix::StrictParse(single)),
          "single-precision round trip differs from reading its text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const double x = tarnix::LenientParse(text);
  Check(std::isfinite(x), "LenientParse gave a non-finite value");
  Check(!(x == 0 && std::signbit(x)), "LenientParse gave minus zero");
  const double reference = ReferenceLenient(text);
  Check(x == reference, "LenientParse differs from the plain reading");

  try {
    const double strict = tarnix::StrictParse(text);
    Check(std::isfinite(strict), "StrictParse gave a non-finite value");
    Check(!(strict == 0 && std::signbit(strict)), "StrictParse gave minus zero");
    if (text.find('\r') == std::string_view::npos) {
      Check(strict == x, "StrictParse and LenientParse disagree");
    }
  } catch (const tarnix::ConversionError&) {
  } catch (const tarnix::OverflowError&) {
    if (text.find('\r') == std::string_view::npos) {
      Check(std::fabs(x) == std::numeric_limits<double>::max(),
            "StrictParse overflowed on a number within the double range");
    }
  }

  try {
    (void)tarnix::StrictParseWhole16(text);
  } catch (const tarnix::ConversionError&) {
  } catch (const tarnix::OverflowError&) {
  }

  CheckWrittenText(x);
  CheckWrittenText(tarnix::RoundHalfEven(x, 4));
  return 0;
}
