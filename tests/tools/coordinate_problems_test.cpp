// Inverse and forward problems between plane points: box texts in, box
// texts out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/dms_angle.h"
#include "core/numbers.h"
#include "tools/coordinate_forward.h"
#include "tools/coordinate_inverse.h"

namespace tarnix {
namespace {

struct InverseCase {
  InverseInput input;
  std::string distance;
  std::optional<std::string> azimuth;
};

TEST(Inverse, DistanceAndAzimuthInEveryQuadrantAndOnTheAxes) {
  const std::vector<InverseCase> cases = {
      {{"0", "0", "3", "4"}, "5", "53.1301032605"},
      {{"0", "0", "-3", "4"}, "5", "126.8698967395"},
      {{"0", "0", "-3", "-4"}, "5", "233.1301032605"},
      // The arctangent passes through its 15-digit text in this quadrant only.
      {{"0", "0", "-3785.253", "-9260.008"}, "10003.7937", "247.7665204612"},
      {{"0", "0", "3", "-4"}, "5", "306.8698967395"},
      {{"0", "0", "1", "1"}, "1.4142", "45.0000007676"},
      {{"500", "500", "400", "600"}, "141.4214", "134.9999992324"},
      {{"2774933.577", "497606.3625", "2774960.123", "497650.9876"}, "51.9239", "59.2529830989"},
      // On an axis: the axis direction.
      {{"10", "20", "15", "20"}, "5", "0"},
      {{"10", "20", "10", "27"}, "7", "90"},
      {{"10", "20", "-5", "20"}, "15", "180"},
      {{"10", "20", "10", "-1"}, "21", "270"},
      // Equal points: no direction.
      {{"10", "20", "10", "20"}, "0", std::nullopt},
      {{"0", "0", "0", "0"}, "0", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.x2 + "," + c.input.y2);
    EXPECT_EQ(InverseDistanceText(c.input), c.distance);
    EXPECT_EQ(InverseAzimuthText(c.input), c.azimuth);
  }
}

TEST(Inverse, DistanceIsLenientAzimuthStrict) {
  const InverseInput empty_x1{"", "0", "3", "4"};
  EXPECT_EQ(InverseDistanceText(empty_x1), "5");
  EXPECT_THROW(InverseAzimuthText(empty_x1), ConversionError);
  // Y2 is read strictly even when no quadrant applies...
  EXPECT_THROW(InverseAzimuthText({"0", "0", "0", "4m"}), ConversionError);
  // ...and on an axis all four are, as for any other pair.
  EXPECT_THROW(InverseAzimuthText({"0", "0y", "0", "4"}), ConversionError);
  EXPECT_THROW(InverseAzimuthText({"", "0", "", "0"}), ConversionError);
  // Y2 is read before the quadrant's four coordinates: of "5x" and "4m" the
  // Y2 text is the one named.
  try {
    InverseAzimuthText({"5x", "0", "3", "4m"});
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), ConversionError("4m").what());
  }
}

TEST(Inverse, OverflowingDistanceIsAnError) {
  EXPECT_THROW(InverseDistanceText({"-1e308", "0", "1e308", "0"}), ArithmeticError);
  EXPECT_THROW(InverseDistanceText({"0", "0", "1e200", "1e200"}), ArithmeticError);
}

struct ForwardCase {
  std::string x0, y0, degrees, minutes, seconds, distance;
  std::string azimuth, x, y;
};

TEST(Forward, PointFromKnownPointAzimuthAndDistance) {
  const std::vector<ForwardCase> cases = {
      {"2774933.577", "497606.3625", "59", "15", "10.74", "51.9239", "59.2529833333", "2774960.123", "497650.9876"},
      {"1000", "2000", "45", "0", "0", "100", "45", "1070.7107", "2070.7107"},
      {"0", "0", "90", "0", "0", "10", "90", "0", "10"},  // cos term ~2.68E-07 rounds away
      {"0", "0", "-45", "0", "0", "10", "-45", "7.0711", "-7.0711"},
      {"", "", "0", "0", "0", "-5", "0", "-5", "0"},  // negative distance: backwards
      {"0", "1000", "90", "0", "0", "24.00455", "90", "0", "1024.0046"},  // sin term through its text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees + " " + c.distance);
    const std::string azimuth = DmsToDecimal(c.degrees, c.minutes, c.seconds);
    EXPECT_EQ(azimuth, c.azimuth);
    const ForwardLeg leg = ReadForwardLeg(azimuth, c.distance);
    EXPECT_EQ(ForwardXText(c.x0, leg), c.x);
    EXPECT_EQ(ForwardYText(c.y0, leg), c.y);
  }
}

TEST(Forward, ErrorsInsteadOfInfinity) {
  EXPECT_THROW(ReadForwardLeg("45", ""), ConversionError);
  EXPECT_THROW(ReadForwardLeg("45", "10m"), ConversionError);
  const ForwardLeg huge = ReadForwardLeg("0", "1e308");
  EXPECT_THROW(ForwardXText("1e308", huge), ArithmeticError);
  const ForwardLeg endless = ReadForwardLeg("1e308", "1");  // radians overflow
  EXPECT_THROW(ForwardXText("0", endless), ArithmeticError);
}

}  // namespace
}  // namespace tarnix
