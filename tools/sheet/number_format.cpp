#include "tools/sheet/number_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/numbers.h"

namespace tarnix::sheet {
namespace {

// |value| as 15 significant decimal digits d0 d1 ... d14 and the decimal
// exponent of d0: |value| = d0.d1...d14 x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The number core's digits are written locale-free, where printf's "%e"
// would write the locale's decimal comma into them.
Decimal ToDecimal(double value) {
  const SignificantDigits split = FifteenSignificantDigits(value);
  return {std::string(split.digits, sizeof split.digits), split.exponent};
}

// Keeps the first `keep` digits (keep >= 0), rounding half up on the next
// one; a carry makes the result one digit longer. Missing digits are zeros.
std::string RoundDigits(const std::string& digits, int keep) {
  std::string kept;
  kept.reserve(static_cast<std::size_t>(keep) + 1);
  for (int i = 0; i < keep; ++i) kept.push_back(i < static_cast<int>(digits.size()) ? digits[i] : '0');
  if (keep < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5') {
    int i = keep - 1;
    for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
      ++kept[static_cast<std::size_t>(i)];
    } else {
      kept.insert(kept.begin(), '1');
    }
  }
  return kept;
}

// |value| in fixed notation with `decimals` decimals; `min_whole` is the
// number of whole digits always written (0 allows ".5").
std::string FixedMagnitude(const Decimal& d, int decimals, int min_whole = 1) {
  const int keep = d.exponent + 1 + decimals;  // digits up to the last decimal
  std::string units = keep < 0 ? std::string() : RoundDigits(d.digits, keep);
  if (units.empty()) units = "0";
  // `units` counts in steps of 10^-decimals.
  if (static_cast<int>(units.size()) < decimals + 1) {
    units.insert(0, static_cast<std::size_t>(decimals + 1) - units.size(), '0');
  }
  std::string whole = units.substr(0, units.size() - static_cast<std::size_t>(decimals));
  const std::string fraction = units.substr(units.size() - static_cast<std::size_t>(decimals));
  std::size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? std::string() : whole.substr(first);
  if (static_cast<int>(whole.size()) < min_whole) {
    whole.insert(0, static_cast<std::size_t>(min_whole) - whole.size(), '0');
  }
  return decimals > 0 ? whole + "." + fraction : whole;
}

bool AllZero(const std::string& text) { return text.find_first_not_of("0.") == std::string::npos; }

void DropTrailingZeros(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
}

constexpr int kGeneralWidth = 11;

std::string ScientificText(const Decimal& d, bool negative) {
  int exponent = d.exponent;
  const int exponent_digits = std::abs(exponent) >= 100 ? 3 : 2;
  const int decimals = kGeneralWidth - (negative ? 1 : 0) - 2 - 2 - exponent_digits;
  std::string mantissa = RoundDigits(d.digits, 1 + decimals);
  if (static_cast<int>(mantissa.size()) > 1 + decimals) {  // 9.99999 -> 10
    mantissa.pop_back();
    ++exponent;
  }
  std::string text = negative ? "-" : "";
  text += mantissa.substr(0, 1);
  std::string fraction = mantissa.substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  const std::string exponent_text = std::to_string(std::abs(exponent));
  text += exponent < 0 ? "E-" : "E+";
  if (exponent_text.size() < 2) text += '0';
  return text + exponent_text;
}

struct Section {
  std::string prefix;
  std::string suffix;
  int decimals = 0;
  int min_whole = 0;
  bool has_number = false;
  bool red = false;
};

// Splits a format into its sections and reads each one; false for a format
// this reader does not know (it then shows as General).
bool ReadFormat(std::string_view format, std::vector<Section>& sections) {
  Section section;
  bool in_fraction = false;
  bool after_number = false;
  auto literal = [&](std::string_view text) {
    (after_number ? section.suffix : section.prefix) += text;
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (section.has_number && c != '0' && c != '#' && c != '.' && c != ';') after_number = true;
    switch (c) {
      case ';':
        sections.push_back(section);
        section = Section();
        in_fraction = after_number = false;
        break;
      case '\\':
        if (++i < format.size()) {
          // One character, which may be several bytes of UTF-8.
          std::size_t end = i + 1;
          while (end < format.size() && (static_cast<unsigned char>(format[end]) & 0xC0) == 0x80) ++end;
          literal(format.substr(i, end - i));
          i = end - 1;
        }
        break;
      case '"': {
        const std::size_t close = format.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        literal(format.substr(i + 1, close - i - 1));
        i = close;
        break;
      }
      case '_':
        ++i;  // the blank stands for the width of the next character
        literal(" ");
        break;
      case '[': {
        const std::size_t close = format.find(']', i);
        if (close == std::string_view::npos) return false;
        std::string tag(format.substr(i + 1, close - i - 1));
        for (char& ch : tag) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (tag == "red") section.red = true;
        i = close;
        break;
      }
      case '0':
      case '#':
        if (after_number) return false;  // placeholders split by a literal
        section.has_number = true;
        if (in_fraction) {
          ++section.decimals;
        } else if (c == '0') {
          ++section.min_whole;
        }
        break;
      case '.':
        if (in_fraction) return false;
        in_fraction = true;
        section.has_number = true;
        break;
      default:
        literal(format.substr(i, 1));
        break;
    }
  }
  sections.push_back(section);
  return true;
}

}  // namespace

std::string GeneralNumberText(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  const bool negative = value < 0;
  const Decimal d = ToDecimal(value);
  const int sign = negative ? 1 : 0;
  const int whole_digits = d.exponent >= 0 ? d.exponent + 1 : 1;
  if (d.exponent >= -5 && sign + whole_digits <= kGeneralWidth) {
    const int decimals = std::max(0, kGeneralWidth - sign - whole_digits - 1);
    std::string text = FixedMagnitude(d, decimals);
    DropTrailingZeros(text);
    if (!AllZero(text) && sign + static_cast<int>(text.size()) <= kGeneralWidth) {
      return negative ? "-" + text : text;
    }
  }
  return ScientificText(d, negative);
}

ShownNumber FormatNumber(double value, std::string_view format) {
  std::string lowered(format);
  for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::vector<Section> sections;
  if (format.empty() || lowered == "general" || !ReadFormat(format, sections) || !sections[0].has_number) {
    return {GeneralNumberText(value), false};
  }
  const bool negative = value < 0;
  const bool own_negative_section = negative && sections.size() >= 2 && sections[1].has_number;
  const Section& section = own_negative_section ? sections[1] : sections[0];
  ShownNumber shown;
  shown.red = section.red;
  if (negative && !own_negative_section) shown.text = "-";
  shown.text += section.prefix;
  shown.text += FixedMagnitude(ToDecimal(value), section.decimals, section.min_whole);
  shown.text += section.suffix;
  return shown;
}

}  // namespace tarnix::sheet
