// TextRoundTrip works the value out without writing the text; it must give
// what the text itself reads back as, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "core/numbers.h"

namespace tarnix {
namespace {

void ExpectSameDouble(double x) {
  ASSERT_EQ(std::bit_cast<std::uint64_t>(TextRoundTrip(x)),
            std::bit_cast<std::uint64_t>(LenientParse(PlainNumberText(x))))
      << std::hexfloat << x;
}

void ExpectSameSingle(float x) {
  ASSERT_EQ(std::bit_cast<std::uint32_t>(TextRoundTrip(x)),
            std::bit_cast<std::uint32_t>(static_cast<float>(LenientParse(PlainNumberText(x)))))
      << std::hexfloat << x;
}

TEST(TextRoundTrip, TiesCarriesAndLimits) {
  // Exact ties at the 16th (8th) digit go to the even neighbour; a carry
  // gives the next power of ten.
  for (double x : {100000000000000.5, 100000000000001.5, 999999999999999.5, 123456789012345.25,
                   0.1, 0.3, 1e-8, 9.99999999999999e-9, 1e15, 999999999999999.9, 1e-300, 1e300,
                   5e-324, -2.5, -0.0503}) {
    ExpectSameDouble(x);
  }
  for (float x : {1234567.5f, 1234568.5f, 12345675.0f, 9999999.5f, 16777215.0f, 0.001f,
                  0.0009765625f, 1e-20f, 3.4e38f, 1e-45f, 2819166.25f, -43.0f}) {
    ExpectSameSingle(x);
  }
}

TEST(TextRoundTrip, CoordinateDifferences) {
  // Differences of two coordinates of 3 decimals, as the ring distance step
  // forms them, and distances rounded to millimetres in single precision.
  std::mt19937_64 random(20261214);
  std::uniform_int_distribution<std::int64_t> coordinate(0, 9'999'999'999);
  std::uniform_int_distribution<std::int64_t> offset(-2'000'000'000, 2'000'000'000);
  for (int i = 0; i < 200'000; ++i) {
    const std::int64_t a = coordinate(random);
    const double x = RoundHalfEven(static_cast<double>(a) / 1000, 3);
    const double y = RoundHalfEven(static_cast<double>(a + offset(random) % (1 + i)) / 1000, 3);
    ExpectSameDouble(x - y);
    ExpectSameSingle(static_cast<float>(RoundHalfEven(std::fabs(x - y), 3)));
  }
}

TEST(TextRoundTrip, AnyBitPattern) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 300'000; ++i) {
    const std::uint64_t bits = random();
    const double x = std::bit_cast<double>(bits);
    if (std::isfinite(x)) ExpectSameDouble(x);
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (std::isfinite(f)) ExpectSameSingle(f);
    // Magnitudes where the integer path works, spread evenly in log scale.
    const double scaled = std::ldexp(1.0 + static_cast<double>(bits >> 12) / 0x1p52,
                                     static_cast<int>(bits % 90) - 40);
    ExpectSameDouble(scaled);
    ExpectSameSingle(static_cast<float>(scaled));
  }
}

}  // namespace
}  // namespace tarnix
