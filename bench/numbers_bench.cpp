// Number texts against the bare standard conversions on the same values:
// PlainNumberText vs std::to_chars(double, scientific, 14), and LenientParse
// (and StrictParse) vs std::from_chars. The values are a listing's mix:
// coordinates, chainages, elevations and small offsets, rounded to 4
// decimals as the listings write them.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "core/numbers.h"

namespace {

constexpr std::size_t kCount = 4096;  // a power of two: the index wraps with a mask

// Built once on first call and shared by every benchmark here; the fixed seed makes each run draw
// the same 4096 values, so timings compare across runs.
const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> coordinate(270000.0, 500000.0);
    std::uniform_real_distribution<double> chainage(0.0, 40000.0);
    std::uniform_real_distribution<double> elevation(-30.0, 120.0);
    std::uniform_real_distribution<double> offset(-0.5, 0.5);
    std::vector<double> v;
    v.reserve(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
      double x = 0;
      // The index picks the kind: 7 % 5 = 2 gives a chainage, and cases 0 and 1 make two of every
      // five values coordinates, the commonest numbers in a listing.
      switch (i % 5) {
        case 0:
        case 1: x = coordinate(random); break;
        case 2: x = chainage(random); break;
        case 3: x = elevation(random); break;
        default: x = offset(random); break;
      }
      v.push_back(tarnix::RoundHalfEven(x, 4));
    }
    return v;
  }();
  return values;
}

// Texts()[i] is the text PlainNumberText writes for Values()[i], so the parse benchmarks read
// exactly what the formatting benchmarks produce.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    t.reserve(kCount);
    for (double v : Values()) t.push_back(tarnix::PlainNumberText(v));
    return t;
  }();
  return texts;
}

void BM_PlainNumberText(benchmark::State& state) {
  const auto& values = Values();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = tarnix::PlainNumberText(values[i]);
    benchmark::DoNotOptimize(text.data());
    // The mask 4095 wraps the index: at i = 4095, (4095 + 1) & 4095 = 0.
    i = (i + 1) & (kCount - 1);
  }
}
BENCHMARK(BM_PlainNumberText);

void BM_AppendPlainNumberText(benchmark::State& state) {
  const auto& values = Values();
  std::string listing;
  listing.reserve(kCount * 32);
  std::size_t i = 0;
  for (auto _ : state) {
    tarnix::AppendPlainNumberText(listing, values[i]);
    i = (i + 1) & (kCount - 1);
    // Emptying the listing at each wrap keeps it within one pass of kCount values, so the loop
    // times appending rather than an ever longer string.
    if (i == 0) listing.clear();
  }
  benchmark::DoNotOptimize(listing.data());
}
BENCHMARK(BM_AppendPlainNumberText);

void BM_BareToChars(benchmark::State& state) {
  const auto& values = Values();
  char buffer[40];
  std::size_t i = 0;
  for (auto _ : state) {
    // Scientific with precision 14 writes one digit before the point and 14 after, 15 significant
    // digits in all.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), values[i],
                                std::chars_format::scientific, 14);
    benchmark::DoNotOptimize(result.ptr);
    // The buffer is local and otherwise unread; this makes the conversion's writes count as used.
    benchmark::ClobberMemory();
    i = (i + 1) & (kCount - 1);
  }
}
BENCHMARK(BM_BareToChars);

void BM_LenientParse(benchmark::State& state) {
  const auto& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    double v = tarnix::LenientParse(texts[i]);
    benchmark::DoNotOptimize(v);
    i = (i + 1) & (kCount - 1);
  }
}
BENCHMARK(BM_LenientParse);

void BM_StrictParse(benchmark::State& state) {
  const auto& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    double v = tarnix::StrictParse(texts[i]);
    benchmark::DoNotOptimize(v);
    i = (i + 1) & (kCount - 1);
  }
}
BENCHMARK(BM_StrictParse);

void BM_BareFromChars(benchmark::State& state) {
  const auto& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    double v = 0;
    const std::string& t = texts[i];
    // The end pointer is kept as well as the value, so the scan to the end of the text cannot be
    // dropped.
    auto result = std::from_chars(t.data(), t.data() + t.size(), v);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(result.ptr);
    i = (i + 1) & (kCount - 1);
  }
}
BENCHMARK(BM_BareFromChars);

}  // namespace

BENCHMARK_MAIN();
