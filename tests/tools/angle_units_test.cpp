// The angle window's unit conversions: input text in, result text and unit out.
#include "tools/angle_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numbers.h"

namespace tarnix {
namespace {

using C = AngleUnitConversion;

// One conversion and the exact result text and unit text it must give for one input text.
struct UnitCase {
  C conversion;
  std::string input;
  std::string value;
  std::string unit;
};

// Both directions use 3.1415926 for pi: 180 degrees gives 3.1415926 radians, and 1 radian gives
// 180 / 3.1415926 = 57.295780490443 degrees. Blanks around " -90 " are read past.
TEST(ConvertAngleUnit, FourConversionsWithTheirUnits) {
  const std::vector<UnitCase> cases = {
      {C::DegreesToRadians, "1", "0.0174532922222222", "弧度"},
      {C::DegreesToRadians, "180", "3.1415926", "弧度"},
      {C::RadiansToDegrees, "1", "57.295780490443", "度"},
      {C::RadiansToDegrees, "3.1415926", "180", "度"},
      {C::GonToDegrees, "100", "90", "度"},
      {C::DegreesToGon, "90", "100", "百分度"},
      {C::DegreesToGon, "1", "1.11111111111111", "百分度"},
      {C::DegreesToRadians, " -90 ", "-1.5707963", "弧度"},
  };
  for (const auto& c : cases) {
    const auto result = ConvertAngleUnit(c.conversion, c.input);
    // ASSERT ends this case before result is dereferenced when no value came back.
    ASSERT_TRUE(result) << c.input;
    EXPECT_EQ(result->value, c.value) << c.input;
    EXPECT_EQ(std::string(result->unit), c.unit) << c.input;
  }
}

// Each prompt names the unit its conversion reads, so both conversions from degrees share one
// text.
TEST(ConvertAngleUnit, AnInputThatReadsAsZeroIsRefused) {
  for (const char* input : {"", "0", "-0", "abc", "0.0e5"}) {
    EXPECT_FALSE(ConvertAngleUnit(C::DegreesToRadians, input)) << input;
  }
  EXPECT_STREQ(AngleUnitPrompt(C::DegreesToRadians), "请输入度");
  EXPECT_STREQ(AngleUnitPrompt(C::RadiansToDegrees), "请输入弧度");
  EXPECT_STREQ(AngleUnitPrompt(C::GonToDegrees), "请输入百分度");
  EXPECT_STREQ(AngleUnitPrompt(C::DegreesToGon), "请输入度");
}

// Unlike "abc", which is refused as zero, "12abc" and "1 5" throw. Results beyond double range
// throw too: 1.7e308 × 100 / 90 and 1e307 × 57.3 both exceed about 1.8e308.
TEST(ConvertAngleUnit, ErrorsInsteadOfInfinity) {
  EXPECT_THROW(ConvertAngleUnit(C::GonToDegrees, "12abc"), ConversionError);
  EXPECT_THROW(ConvertAngleUnit(C::GonToDegrees, "1 5"), ConversionError);
  EXPECT_THROW(ConvertAngleUnit(C::DegreesToGon, "1.7e308"), ArithmeticError);
  EXPECT_THROW(ConvertAngleUnit(C::RadiansToDegrees, "1e307"), ArithmeticError);
}

}  // namespace
}  // namespace tarnix
