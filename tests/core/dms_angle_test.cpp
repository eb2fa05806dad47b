// Degrees, minutes and seconds joined and split: box texts in, box texts out.
#include "core/dms_angle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numbers.h"

namespace tarnix {
namespace {

struct JoinCase {
  std::string degrees, minutes, seconds;
  std::string decimal;
};

TEST(DmsToDecimal, JoinsTheThreeBoxes) {
  const std::vector<JoinCase> cases = {
      {"30", "15", "0", "30.25"},
      {"123", "45", "6.78", "123.7518833333"},
      {"0", "0", "1", "0.0002777778"},
      {"0", "0", "0.3", "8.33333E-05"},  // below 0.0001: exponent form
      {"-10", "30", "0", "-9.5"},        // minutes add to negative degrees
      {"-11", "30", "0", "-10.5"},
      {"0", "0", "0", "0"},
      {"30度", "0", "0", "30"},          // degrees read leniently
      {"", "0", "0", "0"},
      {"10", "90", "-30", "11.4916666667"},  // no range check
      {"59", "15", "10.74", "59.2529833333"},
      {"0", "33", "41.32087362", "0.5614780204"},  // minutes through their 15-digit text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DmsToDecimal(c.degrees, c.minutes, c.seconds), c.decimal)
        << c.degrees << " " << c.minutes << " " << c.seconds;
  }
}

TEST(DmsToDecimal, MinutesAndSecondsMustBeNumbersSecondsFirst) {
  EXPECT_THROW(DmsToDecimal("1", "", "0"), ConversionError);
  EXPECT_THROW(DmsToDecimal("1", "0", "12abc"), ConversionError);
  // Both bad: the seconds are the text named.
  try {
    DmsToDecimal("1", "mm", "ss");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), ConversionError("ss").what());
  }
}

TEST(DmsToDecimal, OverflowIsAnErrorNotInfinity) {
  EXPECT_THROW(DmsToDecimal("0", "1.79e308", "1e308"), ArithmeticError);
  EXPECT_THROW(DmsToDecimal("1e400", "1e308", "0"), ArithmeticError);
}

struct SplitCase {
  std::string source;
  std::string degrees, minutes, seconds;
};

TEST(DecimalToDms, SplitsWithoutCarry) {
  const std::vector<SplitCase> cases = {
      {"-10.5", "-11", "30", "0.00"},
      {"-0.5", "-1", "30", "0.00"},
      {"0", "0", "0", "0.00"},
      {"123.7518833333", "123", "45", "6.78"},
      {"45.99999", "45", "59", "59.96"},
      {"10.9999999", "10", "59", "60.00"},  // seconds round up to 60, no carry
      {"1.15", "1", "8", "60.00"},          // (1.15 - 1) * 60 falls below 9
      {"134.9999992324", "134", "59", "60.00"},
      {" 53.1301032605 ", "53", "7", "48.37"},
      {"6.8778625", "6", "52", "40.31"},
  };
  for (const auto& c : cases) {
    DmsAngle angle;
    DecimalToDms(c.source, angle);
    EXPECT_EQ(angle.degrees, c.degrees) << c.source;
    EXPECT_EQ(angle.minutes, c.minutes) << c.source;
    EXPECT_EQ(angle.seconds, c.seconds) << c.source;
  }
}

TEST(DecimalToDms, ReadsTheDegreesBackFromTheirText) {
  // Beyond 15 digits the degrees text is rounded; the minutes are taken from
  // what the box shows, so the split stays consistent with it.
  DmsAngle angle;
  DecimalToDms("1234567890123456.7", angle);
  EXPECT_EQ(angle.degrees, "1.23456789012346E+15");
  EXPECT_EQ(angle.minutes, "-195");  // (a - 1234567890123460) * 60
  EXPECT_EQ(angle.seconds, "0.00");
}

TEST(DecimalToDms, ABadSourceWritesNothing) {
  for (const char* source : {"", "12abc", "1 5", "&H10"}) {
    DmsAngle angle{"d", "m", "s"};
    EXPECT_THROW(DecimalToDms(source, angle), ConversionError) << source;
    EXPECT_EQ(angle.degrees, "d");
    EXPECT_EQ(angle.minutes, "m");
    EXPECT_EQ(angle.seconds, "s");
  }
}

}  // namespace
}  // namespace tarnix
