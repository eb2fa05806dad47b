#include "rings/quick_round_trip.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/numbers.h"

namespace tarnix {
namespace {

using Wide = unsigned __int128;

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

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
bool DecimalValue(std::uint64_t rounded, int decimal_exponent, int digits, double& value) {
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

}  // namespace

double QuickTextRoundTrip(double x) {
  if (x == 0 || !std::isfinite(x)) return TextRoundTrip(x);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(std::fabs(x));
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return TextRoundTrip(x);  // subnormal
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int exponent = biased - 1075;
  std::uint64_t rounded = 0;
  int decimal_exponent = 0;
  double magnitude = 0;
  if (!RoundToDigits(mantissa, exponent, 15, DecimalExponentGuess(std::fabs(x), biased - 1023), rounded,
                     decimal_exponent) ||
      !DecimalValue(rounded, decimal_exponent, 15, magnitude)) {
    return TextRoundTrip(x);
  }
  return x < 0 ? -magnitude : magnitude;
}

float QuickTextRoundTrip(float x) {
  if (x == 0 || !std::isfinite(x)) return TextRoundTrip(x);
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(std::fabs(x));
  const int biased = static_cast<int>(bits >> 23);
  if (biased == 0) return TextRoundTrip(x);  // subnormal
  const std::uint64_t mantissa = (bits & ((1u << 23) - 1)) | (1u << 23);
  const int exponent = biased - 150;
  std::uint64_t rounded = 0;
  int decimal_exponent = 0;
  double value = 0;
  if (!RoundToDigits(mantissa, exponent, 7, DecimalExponentGuess(std::fabs(static_cast<double>(x)), biased - 127), rounded,
                     decimal_exponent) ||
      !DecimalValue(rounded, decimal_exponent, 7, value)) {
    return TextRoundTrip(x);
  }
  // Read back as a double, then stored in single precision.
  const float magnitude = static_cast<float>(value);
  return x < 0 ? -magnitude : magnitude;
}

}  // namespace tarnix
