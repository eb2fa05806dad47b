// The listing loops: which counter values they pass through, and which
// loops are refused before they start.
#include "core/counting_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tarnix {
namespace {

template <class T>
struct LoopCase {
  T start, end, step;
  std::size_t passes;
  T first, last;  // counter values of the first and last pass (when any)
};

TEST(CountingLoopTest, DoubleCounterAccumulatesRounding) {
  const std::vector<LoopCase<double>> cases = {
      {1, 45, 1, 45, 1, 45},
      {1, 2, 0.1, 10, 1, 1.9000000000000008},
      {1, 0, 1, 0, 0, 0},
      {1, 0, -1, 2, 1, 0},
      {0, 0, 0.5, 1, 0, 0},
      {7000, 7001, 0.1, 10, 7000, 7000.900000000003},
      {10, 0, -2.5, 5, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << " step " << c.step);
    ASSERT_EQ(CheckCountingLoop(c.start, c.end, c.step), LoopCheck::Runs);
    std::vector<double> seen;
    CountingLoopDouble(c.start, c.end, c.step, [&](double i) { seen.push_back(i); });
    ASSERT_EQ(seen.size(), c.passes);
    if (!seen.empty()) {
      EXPECT_EQ(seen.front(), c.first);
      EXPECT_EQ(seen.back(), c.last);
    }
  }
}

TEST(CountingLoopTest, SingleCounterRoundsEachStep) {
  const std::vector<LoopCase<float>> cases = {
      // 0.1 as a single is a little above 0.1: ten steps pass 1.
      {0, 1, 0.1f, 10, 0, 0.90000009537f},
      // Near 7000 a single keeps 3 decimals: the tenth step already passes 7001.
      {7000, 7001, 0.1f, 10, 7000, 7000.90087890625f},
      {3, 1, -1, 3, 3, 1},
      {1, 0, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << " step " << c.step);
    ASSERT_EQ(CheckCountingLoop(c.start, c.end, c.step), LoopCheck::Runs);
    std::vector<float> seen;
    CountingLoopSingle(c.start, c.end, c.step, [&](float i) { seen.push_back(i); });
    ASSERT_EQ(seen.size(), c.passes);
    if (!seen.empty()) {
      EXPECT_EQ(seen.front(), c.first);
      EXPECT_EQ(seen.back(), c.last);
    }
  }
}

TEST(CountingLoopTest, SixteenBitCounterOverflows) {
  struct Case {
    std::int16_t start, end, step;
    std::vector<std::int16_t> passes;
  };
  const std::vector<Case> cases = {
      {1, 10, 3, {1, 4, 7, 10}},
      {10, 1, -4, {10, 6, 2}},
      {1, 0, 1, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::int16_t> seen;
    CountingLoop16(c.start, c.end, c.step, [&](std::int16_t i) { seen.push_back(i); });
    EXPECT_EQ(seen, c.passes);
  }

  // 1 to 32767: every pass runs, then the counter would become 32768.
  std::int32_t passes = 0;
  std::int16_t last = 0;
  EXPECT_THROW(CountingLoop16(1, 32767, 1,
                              [&](std::int16_t i) {
                                ++passes;
                                last = i;
                              }),
               OverflowError);
  EXPECT_EQ(passes, 32767);
  EXPECT_EQ(last, 32767);

  passes = 0;
  EXPECT_THROW(CountingLoop16(-32767, -32768, -1, [&](std::int16_t) { ++passes; }), OverflowError);
  EXPECT_EQ(passes, 2);
}

TEST(CheckCountingLoopTest, RefusesLoopsThatCannotEnd) {
  struct Case {
    double start, end, step;
    LoopCheck expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {0, 100, 5, LoopCheck::Runs},
      {100, 0, -5, LoopCheck::Runs},
      {10, 0, 1, LoopCheck::Runs},  // no pass at all
      {0, 10, -1, LoopCheck::Runs},
      {10, 0, 0, LoopCheck::Runs},
      {0, 10, 0, LoopCheck::NeverEnds},
      {5, 5, 0, LoopCheck::NeverEnds},
      {1e6, 1e6 + 1, 1e-12, LoopCheck::NeverEnds},  // the step is lost in rounding
      {-1e20, 0, 1, LoopCheck::NeverEnds},
      {0, inf, 1, LoopCheck::NeverEnds},
      {0, 1e7 - 1, 1, LoopCheck::Runs},  // exactly the most records a listing may write
      {0, 1e7, 1, LoopCheck::TooManyPasses},
      {0, 1, 1e-9, LoopCheck::TooManyPasses},
      {-1.7e308, 1.7e308, 1e300, LoopCheck::TooManyPasses},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << " step " << c.step);
    EXPECT_EQ(CheckCountingLoop(c.start, c.end, c.step), c.expected);
  }

  EXPECT_EQ(CheckCountingLoop(0.0f, 10.0f, 0.0f), LoopCheck::NeverEnds);
  // From 2^24 on, a single counter cannot hold odd whole numbers: + 1 stalls.
  EXPECT_EQ(CheckCountingLoop(16777216.0f, 16777300.0f, 1.0f), LoopCheck::NeverEnds);
  EXPECT_EQ(CheckCountingLoop(0.0f, 16777300.0f, 1.0f), LoopCheck::NeverEnds);
  EXPECT_EQ(CheckCountingLoop(0.0f, 1e7f, 1.0f), LoopCheck::TooManyPasses);
  EXPECT_EQ(CheckCountingLoop(0.0f, 1000.0f, 0.1f), LoopCheck::Runs);

  EXPECT_EQ(CheckCountingLoop16(1, 10, 0), LoopCheck::NeverEnds);
  EXPECT_EQ(CheckCountingLoop16(10, 1, 0), LoopCheck::Runs);
  EXPECT_EQ(CheckCountingLoop16(1, 10, -1), LoopCheck::Runs);
  EXPECT_EQ(CheckCountingLoop16(32767, 32767, 1), LoopCheck::Runs);
}

// Regression: a step of exactly half a unit in the last place moves a counter
// with an odd last digit to its even neighbour and then stalls there, though
// adding it to either end of the range moves them both.
TEST(CheckCountingLoopTest, StallOnAnEvenNeighbourIsRefused) {
  const double start = 1 + 0x1p-52;
  const double end = 1 + 3 * 0x1p-52;
  const double step = 0x1p-53;
  ASSERT_NE(start + step, start);
  ASSERT_NE(end + step, end);

  EXPECT_EQ(CheckCountingLoop(start, end, step), LoopCheck::NeverEnds);

  // The loop really stalls: it is still running after 1000 passes.
  struct Stalled {};
  int passes = 0;
  EXPECT_THROW(CountingLoopDouble(start, end, step,
                                  [&](double) {
                                    if (++passes == 1000) throw Stalled{};
                                  }),
               Stalled);
}

}  // namespace
}  // namespace tarnix
