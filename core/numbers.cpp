// Number reading, writing and rounding; the contracts are in numbers.h.
//
// Every conversion between text and binary goes through std::from_chars and
// std::to_chars, which are correctly rounded and ignore the C locale, so "."
// is the decimal point on every computer. Texts are built in small stack
// buffers; the only heap allocation is the std::string handed back (none at
// all for the Append* forms when the target has room), apart from numbers
// longer than 64 characters with blanks inside and the error messages.
#include "core/numbers.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

namespace tarnix {

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Dropped anywhere by the lenient reading (a CR is not: it ends the number).
constexpr bool IsLenientBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
// Allowed around the number by the strict reading.
constexpr bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimWhiteSpace(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsWhiteSpace(text[first])) ++first;
  while (last > first && IsWhiteSpace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The full-width blank U+3000 in UTF-8, which the readings take as a blank.
constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";

// The text as typed without the white space around it, full-width blanks
// included: what a message shows of it.
std::string_view TrimWhiteSpaceAsTyped(std::string_view text) {
  for (;;) {
    const std::string_view trimmed = TrimWhiteSpace(text);
    if (trimmed.starts_with(kFullWidthBlank)) {
      text = trimmed.substr(kFullWidthBlank.size());
    } else if (trimmed.ends_with(kFullWidthBlank)) {
      text = trimmed.substr(0, trimmed.size() - kFullWidthBlank.size());
    } else {
      return trimmed;
    }
  }
}

// For a decimal text that std::from_chars found out of range: whether it is
// too large (rather than too small) for a double. Such a number lies beyond
// 1e308 or below 1e-324, so the sign of its decimal exponent decides.
bool DecimalBeyondRangeIsLarge(const char* first, const char* last) {
  // Decimal exponent of the leading nonzero digit, from the digits...
  long long whole_digits = 0;  // after leading zeros
  long long leading_fraction_zeros = 0;
  bool nonzero_seen = false;
  bool point_seen = false;
  const char* p = first;
  for (; p != last && (IsDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      point_seen = true;
    } else if (!point_seen) {
      if (nonzero_seen || *p != '0') {
        nonzero_seen = true;
        ++whole_digits;
      }
    } else if (!nonzero_seen) {
      if (*p == '0') {
        ++leading_fraction_zeros;
      } else {
        nonzero_seen = true;
      }
    }
  }
  const long long leading = whole_digits > 0 ? whole_digits - 1 : -leading_fraction_zeros - 1;
  // ... and from the exponent (held at a billion: far beyond either limit).
  long long exponent = 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
    for (; p != last && IsDigit(*p); ++p) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (*p - '0');
    }
    if (negative) exponent = -exponent;
  }
  return leading + exponent >= 0;
}

// The double nearest to an unsigned decimal number ("digits[.digits][e[-]digits]"
// as the callers gather it); a number beyond the double range gives the
// largest finite double, one too small for the smallest subnormal gives 0.
double DecimalValue(const char* first, const char* last) {
  double value = 0;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    return DecimalBeyondRangeIsLarge(first, last) ? std::numeric_limits<double>::max() : 0;
  }
  return value;
}

// The characters of a number gathered by the lenient reading once the
// blanks inside it are dropped: on the stack, on the heap only for a text
// longer than any number a person types.
class NumberChars {
 public:
  void Push(char c) {
    if (size_ < sizeof(small_) && large_.empty()) {
      small_[size_++] = c;
      return;
    }
    if (large_.empty()) large_.assign(small_, size_);
    large_.push_back(c);
    ++size_;
  }
  std::size_t size() const { return size_; }
  void Truncate(std::size_t size) {
    size_ = size;
    if (!large_.empty()) large_.resize(size);
  }
  const char* begin() const { return large_.empty() ? small_ : large_.data(); }
  const char* end() const { return begin() + size_; }

 private:
  char small_[64];
  std::size_t size_ = 0;
  std::string large_;
};

// The value of the unsigned decimal number at `p` with every blank, tab and
// line feed in it dropped; 0 when it has no digit.
double GatheredNumberValue(const char* p, const char* last) {
  NumberChars chars;
  bool digit_seen = false;
  bool point_seen = false;
  for (; p != last; ++p) {
    const char c = *p;
    if (IsDigit(c)) {
      digit_seen = true;
      chars.Push(c);
    } else if (c == '.' && !point_seen) {
      point_seen = true;
      chars.Push(c);
    } else if (!IsLenientBlank(c)) {
      break;
    }
  }
  if (!digit_seen) return 0;

  // An exponent belongs to the number only when a digit follows the letter
  // and its optional sign.
  if (p != last && (*p == 'E' || *p == 'e')) {
    const std::size_t mantissa_size = chars.size();
    chars.Push('e');
    ++p;
    while (p != last && IsLenientBlank(*p)) ++p;
    if (p != last && (*p == '+' || *p == '-')) {
      if (*p == '-') chars.Push('-');
      ++p;
    }
    bool exponent_digit = false;
    for (; p != last; ++p) {
      const char c = *p;
      if (IsDigit(c)) {
        exponent_digit = true;
        chars.Push(c);
      } else if (!IsLenientBlank(c)) {
        break;
      }
    }
    if (!exponent_digit) chars.Truncate(mantissa_size);
  }
  return DecimalValue(chars.begin(), chars.end());
}

// Hexadecimal (radix 16) or octal (radix 8) digits after the prefix: leading
// zeros are passed over, then at most 16 digits are read as an unsigned
// 64-bit value (16 hexadecimal digits fill it exactly; there is no sign).
double PrefixedWholeValue(const char* p, const char* last, unsigned radix) {
  std::uint64_t value = 0;
  int digits = 0;
  for (; p != last && digits < 16; ++p) {
    const char c = *p;
    if (IsLenientBlank(c)) continue;
    unsigned d;
    if (IsDigit(c)) {
      d = static_cast<unsigned>(c - '0');
    } else if (radix == 16 && c >= 'a' && c <= 'f') {
      d = static_cast<unsigned>(c - 'a' + 10);
    } else if (radix == 16 && c >= 'A' && c <= 'F') {
      d = static_cast<unsigned>(c - 'A' + 10);
    } else {
      break;
    }
    if (d >= radix) break;
    value = value * radix + d;
    if (value != 0) ++digits;
  }
  return static_cast<double>(value);
}

// Splits a finite, non-negative `magnitude`, rounded by its exact stored
// value to kDigits significant digits, into `digits` (kDigits of them) and
// returns the decimal exponent of the first.
template <class T, int kDigits>
int SplitSignificantDigits(T magnitude, char* digits) {
  // "d.ddd...e[+-]dd[d]"
  char sci[40];
  const auto end =
      std::to_chars(sci, sci + sizeof(sci), magnitude, std::chars_format::scientific, kDigits - 1).ptr;
  digits[0] = sci[0];
  std::memcpy(digits + 1, sci + 2, kDigits - 1);
  const char* e_letter = sci + 1 + kDigits;
  int exponent = 0;
  for (const char* q = e_letter + 2; q != end; ++q) exponent = exponent * 10 + (*q - '0');
  return e_letter[1] == '-' ? -exponent : exponent;
}

// Writes `value` by the PlainNumberText rule with `kDigits` significant
// digits into `out` (room for 32 characters); returns the length.
template <class T, int kDigits>
std::size_t WritePlainNumber(char* out, T value) {
  if (!std::isfinite(value)) throw ArithmeticError();
  if (value == 0) {  // either zero
    out[0] = '0';
    return 1;
  }
  char* o = out;
  if (value < 0) *o++ = '-';
  char digits[kDigits];
  const int exponent = SplitSignificantDigits<T, kDigits>(value < 0 ? -value : value, digits);
  int count = kDigits;  // significant digits without trailing zeros
  while (count > 1 && digits[count - 1] == '0') --count;

  if (exponent >= -4 && exponent <= kDigits - 1) {
    if (exponent >= 0) {
      const int whole = exponent + 1;
      for (int i = 0; i < whole; ++i) *o++ = i < count ? digits[i] : '0';
      if (count > whole) {
        *o++ = '.';
        for (int i = whole; i < count; ++i) *o++ = digits[i];
      }
    } else {
      *o++ = '0';
      *o++ = '.';
      for (int i = -1; i > exponent; --i) *o++ = '0';
      for (int i = 0; i < count; ++i) *o++ = digits[i];
    }
  } else {
    *o++ = digits[0];
    if (count > 1) {
      *o++ = '.';
      for (int i = 1; i < count; ++i) *o++ = digits[i];
    }
    *o++ = 'E';
    *o++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) *o++ = static_cast<char>('0' + magnitude / 100);
    *o++ = static_cast<char>('0' + magnitude / 10 % 10);
    *o++ = static_cast<char>('0' + magnitude % 10);
  }
  return static_cast<std::size_t>(o - out);
}

constexpr std::size_t kPlainNumberRoom = 32;

std::string ConversionMessage(std::string_view text) {
  // The text is named as typed, without the white space around it, and cut
  // short (on a UTF-8 character boundary) when it is long.
  constexpr std::size_t kLongest = 40;
  std::string_view shown = TrimWhiteSpaceAsTyped(text);
  if (shown.empty()) return "类型不匹配：空白不是一个数字";
  bool cut = false;
  if (shown.size() > kLongest) {
    std::size_t n = kLongest;
    while (n > 0 && (static_cast<unsigned char>(shown[n]) & 0xC0) == 0x80) --n;
    shown = shown.substr(0, n);
    cut = true;
  }
  std::string message = "类型不匹配：“";
  message.append(shown);
  if (cut) message.append("…");
  message.append("”不是一个数字");
  return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view text) : NumberError(ConversionMessage(text)) {}

OverflowError::OverflowError() : NumberError("溢出") {}

ArithmeticError::ArithmeticError() : NumberError("算术错误：除数为零或结果超出范围") {}

namespace {

double LenientParseAscii(std::string_view text) {
  const char* p = text.data();
  const char* const last = p + text.size();
  while (p != last && IsLenientBlank(*p)) ++p;
  if (p == last) return 0;
  if (*p == '&') {
    ++p;
    while (p != last && IsLenientBlank(*p)) ++p;
    if (p == last) return 0;
    if (*p == 'H' || *p == 'h') return PrefixedWholeValue(p + 1, last, 16);
    if (*p == 'O' || *p == 'o') return PrefixedWholeValue(p + 1, last, 8);
    return 0;
  }

  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  while (p != last && IsLenientBlank(*p)) ++p;
  if (p == last || !(IsDigit(*p) || *p == '.')) return 0;  // no digit

  // std::from_chars reads exactly the unsigned decimal form of the number
  // from a digit or a point on (it takes "inf", "nan" and a sign only at the
  // start, excluded here). It stops at a blank or at an exponent letter with
  // no digit right after it or after its sign: there a dropped blank may let
  // the number go on, and the number is read again by dropping blanks.
  double magnitude = 0;
  const auto result = std::from_chars(p, last, magnitude, std::chars_format::general);
  const char* const end = result.ptr;
  if (result.ec == std::errc::invalid_argument ||
      (end != last && (IsLenientBlank(*end) || *end == 'E' || *end == 'e'))) {
    magnitude = GatheredNumberValue(p, last);
  } else if (result.ec == std::errc::result_out_of_range) {
    magnitude = DecimalBeyondRangeIsLarge(p, end) ? std::numeric_limits<double>::max() : 0;
  }
  if (magnitude == 0) return 0;  // no minus zero
  return negative ? -magnitude : magnitude;
}

// The value of a text of ASCII characters that is one decimal number, with
// white space around it; false for any other text. A number beyond the
// double range throws OverflowError.
bool StrictReadAscii(std::string_view text, double& value) {
  const std::string_view number = TrimWhiteSpace(text);
  const char* p = number.data();
  const char* const last = p + number.size();

  bool negative = false;
  if (p != last && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // From a digit or a point on, std::from_chars reads exactly an unsigned
  // decimal number (digits with at most one point and at least one digit,
  // then an exponent whose letter is followed by digits); the number must
  // take up the whole rest of the text.
  if (p == last || !(IsDigit(*p) || *p == '.')) return false;
  double magnitude = 0;
  const auto result = std::from_chars(p, last, magnitude, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument || result.ptr != last) return false;
  if (result.ec == std::errc::result_out_of_range) {
    // A number too large for a double is one, all the same: it overflows.
    if (DecimalBeyondRangeIsLarge(p, last)) throw OverflowError();
    value = 0;
    return true;
  }
  value = magnitude == 0 ? 0 : negative ? -magnitude : magnitude;  // no minus zero
  return true;
}

// Whether a text may hold the full-width forms of number characters or the
// full-width blank: each is encoded in three bytes of 0x80 and above, which
// an ASCII text never holds, so a text without them is read as it stands.
// One pass over the text, eight bytes at a time, no call: a number as typed
// is a few such words.
bool MayHoldFullWidthForms(std::string_view text) {
  const char* const p = text.data();
  const std::size_t size = text.size();
  std::uint64_t bytes = 0;
  if (size >= 8) {
    std::uint64_t word;
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
      std::memcpy(&word, p + i, 8);
      bytes |= word;
    }
    std::memcpy(&word, p + size - 8, 8);  // the last 8, overlapping
    bytes |= word;
  } else if (size >= 4) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    bytes |= word;
    std::memcpy(&word, p + size - 4, 4);
    bytes |= word;
  } else {
    for (std::size_t i = 0; i < size; ++i) bytes |= static_cast<unsigned char>(p[i]);
  }
  return (bytes & 0x8080808080808080u) != 0;
}

// The text with the full-width forms of the number characters and the
// full-width blank in their ASCII forms (AsciiNumberForm); every other
// character stays as it stands.
std::string AsciiForms(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if ((lead == 0xEF || lead == 0xE3) && i + 2 < text.size()) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      const auto third = static_cast<unsigned char>(text[i + 2]);
      if ((third & 0xC0) == 0x80) {
        // U+FF01 to U+FF5E, the full-width forms of "!" to "~", are encoded
        // EF BC 81 to EF BC BF and EF BD 80 to EF BD 9E; U+3000, the
        // full-width blank, E3 80 80.
        char32_t c = 0;
        if (lead == 0xEF && (second == 0xBC || second == 0xBD)) {
          c = static_cast<char32_t>(0xFF00 + (second - 0xBC) * 64 + (third & 0x3F));
        } else if (lead == 0xE3 && second == 0x80) {
          c = static_cast<char32_t>(0x3000 + (third & 0x3F));
        }
        const char ascii = AsciiNumberForm(c);
        if (ascii != 0) {
          folded += ascii;
          i += 2;
          continue;
        }
      }
    }
    folded += text[i];
  }
  return folded;
}

}  // namespace

double LenientParse(std::string_view text) {
  if (MayHoldFullWidthForms(text)) return LenientParseAscii(AsciiForms(text));
  return LenientParseAscii(text);
}

double StrictParse(std::string_view text) {
  // A number in ASCII, as nearly every text is, is read without a look for
  // full-width forms or blanks; only a text that is no ASCII number is
  // looked at again.
  double value = 0;
  if (StrictReadAscii(text, value)) return value;
  if (MayHoldFullWidthForms(text) && StrictReadAscii(AsciiForms(text), value)) return value;
  throw ConversionError(text);  // named as typed
}

SignificantDigits FifteenSignificantDigits(double value) {
  if (!std::isfinite(value)) throw ArithmeticError();
  SignificantDigits split;
  split.exponent = SplitSignificantDigits<double, 15>(std::fabs(value), split.digits);
  return split;
}

std::string PlainNumberText(double value) {
  char buffer[kPlainNumberRoom];
  return std::string(buffer, WritePlainNumber<double, 15>(buffer, value));
}

std::string PlainNumberText(float value) {
  char buffer[kPlainNumberRoom];
  return std::string(buffer, WritePlainNumber<float, 7>(buffer, value));
}

void AppendPlainNumberText(std::string& out, double value) {
  char buffer[kPlainNumberRoom];
  out.append(buffer, WritePlainNumber<double, 15>(buffer, value));
}

void AppendPlainNumberText(std::string& out, float value) {
  char buffer[kPlainNumberRoom];
  out.append(buffer, WritePlainNumber<float, 7>(buffer, value));
}

std::string WholeNumberText(std::int32_t value) {
  char buffer[16];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr);
}

void AppendWholeNumberText(std::string& out, std::int32_t value) {
  char buffer[16];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr);
}

double Floor(double x) { return std::floor(x); }

std::int32_t WholeNumber32(double x) {
  if (!std::isfinite(x)) throw OverflowError();
  const double whole = RoundHalfEven(x, 0);
  if (whole < -2147483648.0 || whole > 2147483647.0) throw OverflowError();
  return static_cast<std::int32_t>(whole);
}

std::int16_t WholeNumber16(double x) {
  if (!std::isfinite(x)) throw OverflowError();
  const double whole = RoundHalfEven(x, 0);
  if (whole < -32768.0 || whole > 32767.0) throw OverflowError();
  return static_cast<std::int16_t>(whole);
}

std::int16_t FloorWhole16(double x) {
  if (!std::isfinite(x)) throw OverflowError();
  const double whole = std::floor(x);
  if (whole < -32768.0 || whole > 32767.0) throw OverflowError();
  return static_cast<std::int16_t>(whole);
}

std::int16_t StrictParseWhole16(std::string_view text) { return WholeNumber16(StrictParse(text)); }

// The value that a number's 15-digit (7-digit) text reads back as, worked
// out in integer arithmetic without writing the text: the significant digits
// are rounded from the exact binary value with ties to even, and the decimal
// is read back correctly rounded by one operation on two exact doubles. This
// is what the listings and the ring distances do for every point. Values
// outside the range it covers (roughly 1e-8 to 1e15) return false and go
// through the text itself.
namespace {
namespace integer_round_trip {

using Wide = unsigned __int128;

// 5^k for k = 0..27 and 10^j for j = 0..19 fit in 64 bits.
constexpr int kMaxPowerOfFive = 27;
constexpr int kMaxPowerOfTen = 19;

template <std::uint64_t Base, int Count>
constexpr std::array<std::uint64_t, Count> PowerTable() {
  std::array<std::uint64_t, Count> table{};
  std::uint64_t p = 1;
  for (int i = 0; i < Count; ++i, p *= Base) table[i] = p;
  return table;
}
constexpr auto kPowersOfFive = PowerTable<5, kMaxPowerOfFive + 1>();
constexpr auto kPowersOfTen = PowerTable<10, kMaxPowerOfTen + 1>();

// |x| = mantissa * 2^exponent rounded to `digits` significant digits with
// ties to even: the digits as a whole number (10^digits after a carry) and
// the decimal exponent of the first digit. False outside the integer path.
bool RoundToDigits(std::uint64_t mantissa, int exponent, int digits, int estimate,
                   std::uint64_t& rounded, int& decimal_exponent) {
  const Wide low = kPowersOfTen[digits - 1];
  const Wide high = kPowersOfTen[digits];
  int d = estimate;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = digits - 1 - d;  // scale |x| by 10^k
    Wide whole = 0;
    bool above_half = false, at_half = false;
    if (k >= 0) {
      if (k > kMaxPowerOfFive) return false;
      const Wide scaled = static_cast<Wide>(mantissa) * kPowersOfFive[k];  // times 2^(exponent + k)
      const int shift = exponent + k;
      if (shift >= 0) {
        if (shift > 20) return false;
        whole = scaled << shift;
      } else {
        if (-shift >= 120) return false;
        whole = scaled >> -shift;
        const Wide rest = scaled - (whole << -shift);
        const Wide half = static_cast<Wide>(1) << (-shift - 1);
        above_half = rest > half;
        at_half = rest == half;
      }
    } else {
      if (-k > kMaxPowerOfTen || exponent < 0 || exponent > 60) return false;
      const Wide value = static_cast<Wide>(mantissa) << exponent;
      const std::uint64_t divisor = kPowersOfTen[-k];
      whole = value / divisor;
      const Wide rest = value % divisor;
      above_half = 2 * rest > divisor;
      at_half = 2 * rest == divisor;
    }
    if (whole < low) {
      --d;
    } else if (whole >= high) {
      ++d;
    } else {
      if (above_half || (at_half && (whole & 1) != 0)) ++whole;
      rounded = static_cast<std::uint64_t>(whole);
      decimal_exponent = d;
      return true;
    }
  }
  return false;
}

// The decimal rounded * 10^(decimal_exponent - digits + 1), correctly
// rounded to double: one operation on two exact doubles.
bool ScaledDecimalValue(std::uint64_t rounded, int decimal_exponent, int digits, double& value) {
  const int power = decimal_exponent - (digits - 1);
  const double m = static_cast<double>(rounded);  // below 2^53: exact
  if (power < -22 || power > 22) return false;
  value = power < 0 ? m / kExactPowersOfTen[-power] : m * kExactPowersOfTen[power];
  return true;
}

// The decimal exponent of |x|, floor(log10 |x|), as a first guess: from the
// binary exponent, raised by one where |x| reaches the next power of ten.
// Near a power of ten that has no exact double the guess may be one off;
// RoundToDigits then tries the neighbour.
int DecimalExponentGuess(double magnitude, int binary_exponent) {
  const int guess = (binary_exponent * 78913) >> 18;  // floor(binary_exponent * log10(2))
  const int next = guess + 1;
  if (next >= 0 && next <= 22) return magnitude >= kExactPowersOfTen[next] ? next : guess;
  if (next < 0 && next >= -22) return magnitude * kExactPowersOfTen[-next] >= 1 ? next : guess;
  return guess;
}

// The value x's text reads back as: 15 digits read as a double, or 7 read
// as a double and then stored in single precision.
template <class Float>
bool RoundTrip(Float x, Float& result) {
  using Bits = std::conditional_t<std::is_same_v<Float, double>, std::uint64_t, std::uint32_t>;
  constexpr int kFractionBits = std::numeric_limits<Float>::digits - 1;  // 52, 23
  constexpr int kBias = std::numeric_limits<Float>::max_exponent - 1;    // 1023, 127
  constexpr int kDigits = std::is_same_v<Float, double> ? 15 : 7;
  const Bits bits = std::bit_cast<Bits>(std::fabs(x));
  const int biased = static_cast<int>(bits >> kFractionBits);
  if (biased == 0) return false;  // subnormal
  const std::uint64_t mantissa = (bits & ((Bits{1} << kFractionBits) - 1)) | (Bits{1} << kFractionBits);
  std::uint64_t rounded = 0;
  int decimal_exponent = 0;
  double value = 0;
  if (!RoundToDigits(mantissa, biased - kBias - kFractionBits, kDigits,
                     DecimalExponentGuess(std::fabs(static_cast<double>(x)), biased - kBias), rounded,
                     decimal_exponent) ||
      !ScaledDecimalValue(rounded, decimal_exponent, kDigits, value)) {
    return false;
  }
  const Float magnitude = static_cast<Float>(value);
  result = x < 0 ? -magnitude : magnitude;
  return true;
}

}  // namespace integer_round_trip
}  // namespace

double TextRoundTrip(double x) {
  if (!std::isfinite(x)) throw ArithmeticError();
  if (x == 0) return 0;
  double result = 0;
  if (integer_round_trip::RoundTrip(x, result)) return result;
  // The 15-digit scientific text has the same value as PlainNumberText
  // writes, so it reads back to the same double without the layout step.
  char sci[40];
  const bool negative = x < 0;
  const auto end =
      std::to_chars(sci, sci + sizeof(sci), std::fabs(x), std::chars_format::scientific, 14).ptr;
  const double magnitude = DecimalValue(sci, end);
  return negative ? -magnitude : magnitude;
}

float TextRoundTrip(float x) {
  if (!std::isfinite(x)) throw ArithmeticError();
  if (x == 0) return 0;
  float result = 0;
  if (integer_round_trip::RoundTrip(x, result)) return result;
  // Read back as a double, then stored as single precision, as a box text
  // read into a single-precision value is.
  char sci[40];
  const bool negative = x < 0;
  const auto end =
      std::to_chars(sci, sci + sizeof(sci), std::fabs(x), std::chars_format::scientific, 6).ptr;
  const float magnitude = static_cast<float>(DecimalValue(sci, end));
  return negative ? -magnitude : magnitude;
}

std::string CoordinatePairText(double x, double y) {
  char buffer[2 * kPlainNumberRoom + 1];
  std::size_t n = WritePlainNumber<double, 15>(buffer, RoundHalfEven(x, 4));
  buffer[n++] = ',';
  n += WritePlainNumber<double, 15>(buffer + n, RoundHalfEven(y, 4));
  return std::string(buffer, n);
}

std::string FixedText2(double value) {
  if (!std::isfinite(value)) throw ArithmeticError();
  const double magnitude = std::fabs(value);
  // Room for the 309 whole digits of the largest double, the point and the
  // decimals.
  char buffer[330];
  char* end;
  // The stored value lies exactly halfway between two hundredths only when
  // it is an odd number of eighths (0.125, 0.375, 0.625, 0.875 and their
  // whole-number shifts); 8 * magnitude is exact. That tie goes away from
  // zero; every other value goes to its nearest hundredth, which to_chars
  // finds from the exact stored value (2.675 is stored below the half).
  const double eighths = magnitude * 8;
  const bool tie = eighths < 9007199254740992.0 && eighths == std::floor(eighths) &&
                   std::fmod(eighths, 2.0) == 1.0;
  if (tie) {
    // Exactly three decimals, the last a 5: drop it and add one hundredth.
    // The hundredths of a tie are 12, 37, 62 or 87, so nothing carries.
    end = std::to_chars(buffer, buffer + sizeof(buffer), magnitude, std::chars_format::fixed, 3).ptr;
    --end;
    ++end[-1];
  } else {
    end = std::to_chars(buffer, buffer + sizeof(buffer), magnitude, std::chars_format::fixed, 2).ptr;
  }
  // A negative value that rounds to 0.00 is written without its sign.
  bool zero = true;
  for (const char* c = buffer; c != end && zero; ++c) zero = *c == '0' || *c == '.';
  std::string text;
  text.reserve(static_cast<std::size_t>(end - buffer) + 1);
  if (value < 0 && !zero) text.push_back('-');
  text.append(buffer, end);
  return text;
}

std::string PaddedNumberText(std::int32_t value) {
  char buffer[16];
  buffer[0] = ' ';
  char* const first = value < 0 ? buffer + 1 : buffer;
  return std::string(first, std::to_chars(buffer + 1, buffer + sizeof(buffer), value).ptr);
}

}  // namespace tarnix
