// Ring deviation: design and measured texts in, the ring's box texts out.
#include "rings/ring_deviation.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnix {
namespace {

RingBoxes Click(const std::string& design, const std::string& measured, int ring = 1,
                RingBoxes boxes = {}) {
  RunRingClick(design, measured, ring, boxes);
  return boxes;
}

TEST(RingDeviation, WorkedExamples) {
  struct Case {
    const char* name;
    std::string design;
    std::string measured;
    const char* record;
    const char* line_azimuth;
    const char* centre_azimuth;
    const char* offset;
    const char* foot;
  };
  const Case cases[] = {
      {"left of a first-quadrant chord, ascending",
       "99,999.4,1999.2,50\r\n100,1000,2000,50\r\n101,1000.6,2000.8,50.001\r\n"
       "102,1001.2,2001.6,50.002\r\n",
       "1,1000.22,2000.21,50.012\r\n", "\n100,1000,2000,0.304,0.012\r\n\n101,1000.6,2000.8,0.702",
       "0.9272952", "3.90373914058701", "-0.0503,0.012", "1000.1797,2000.2401"},
      {"left of increasing chainage, descending second-quadrant chord",
       "298,1998.8,3001.6,40\r\n299,1999.4,3000.8,40\r\n300,2000,3000,40\r\n"
       "301,2000.6,2999.2,40\r\n",
       "1,1999.78,3000.21,39.98\r\n", "\n300,2000,3000,0.304,-0.02\r\n\n299,1999.4,3000.8,0.702",
       "2.2142974", "5.52103876641299", "-0.0503,-0.02", "1999.8203,3000.2401"},
      // dX from M to P1 is -1e-310: dY / dX overflows, a quarter turn as for dX = 0.
      {"centre level with P1 to within 1e-308",
       "100,0,0,10\r\n101,1,0,10.5\r\n102,2,0,11\r\n103,3,0,11.5\r\n", "1,1e-310,0.5,11.2",
       "100,0,0,0.5,1.2\r\n\n101,1,0,1.118", "0", "4.7123889267949", "0.5,1.2", "0,0"},
      // The chord 2 -> 1 points away from M's side of P1: the foot lies beyond P1.
      {"start texts, ring 2", "1,23,43,54\r\n2,43,6,77\r\n3,4,6,74\r\n",
       "1,2774933.577,497606.3625,6\r\n2,54,6,34\r\n", "\n2,43,6,11,-43\r\n1,23,43,48.27",
       nullptr, nullptr, "9.6768,-43", "45.4872,1.3986"},
  };
  for (const Case& c : cases) {
    const int ring = c.line_azimuth ? 1 : 2;
    const RingBoxes boxes = Click(c.design, c.measured, ring);
    EXPECT_EQ(boxes.nearest_pair_record, c.record) << c.name;
    if (c.line_azimuth) {
      EXPECT_EQ(boxes.line_azimuth, c.line_azimuth) << c.name;
      EXPECT_EQ(boxes.centre_azimuth, c.centre_azimuth) << c.name;
    }
    EXPECT_EQ(boxes.offset_pair, c.offset) << c.name;
    EXPECT_EQ(boxes.foot_point, c.foot) << c.name;
  }
}

TEST(RingDeviation, SameRingOnEveryRingLine) {
  const std::string design = "99,999.4,1999.2,50\r\n100,1000,2000,50\r\n101,1000.6,2000.8,50.001\r\n";
  const std::string line = "1000.22,2000.21,50.012";
  const std::string measured = "1," + line + "\r\n2," + line + "\r\n3," + line + "\r\n4," + line;
  const RingBoxes first = Click(design, measured, 1);
  for (int ring = 2; ring <= 4; ++ring) {
    const RingBoxes boxes = Click(design, measured, ring);
    EXPECT_EQ(boxes.offset_pair, first.offset_pair) << ring;
    EXPECT_EQ(boxes.foot_point, first.foot_point) << ring;
  }
}

// A record as the nearest-pair step writes it, fed to the deviation alone.
RingBoxes Deviation(const std::string& record, const std::string& measured) {
  RingBoxes boxes{record, "Text5", "Text6", "old", "old"};
  ComputeRingDeviation(measured, 1, boxes);
  return boxes;
}

TEST(RingDeviation, AxisDirectionsAreQuarterTurns) {
  struct Case {
    const char* record;
    const char* line_azimuth;
    const char* centre_azimuth;
  };
  // P1 (10,10); M straight below or above it in Y; P2 along +Y or -Y.
  const Case cases[] = {
      {"1,10,10,1,0\r\n2,10,11,1.414", "1.5707966", "1.5707963267949"},
      {"1,10,10,1,0\r\n2,10,9,1.414", "4.7123892", "1.5707963267949"},
  };
  for (const Case& c : cases) {
    const RingBoxes boxes = Deviation(c.record, "1,10,9,0");
    EXPECT_EQ(boxes.line_azimuth, c.line_azimuth) << c.record;
    EXPECT_EQ(boxes.centre_azimuth, c.centre_azimuth) << c.record;
  }
  EXPECT_EQ(Deviation("1,10,10,1,0\r\n2,10,11,2", "1,10,11,0").centre_azimuth,
            "4.7123889802051");
  // A chord of no direction keeps the half-turn row; P1 = P2 shows nothing.
  const RingBoxes point = Deviation("1,10,10,1,0\r\n2,10,10,1", "1,11,10,0");
  EXPECT_EQ(point.line_azimuth, "3.1415926");
  EXPECT_EQ(point.offset_pair, "");
  EXPECT_EQ(point.foot_point, "");
}

TEST(RingDeviation, NoLineNoResult) {
  // The same chainage on both lines: no direction of increasing chainage.
  const RingBoxes same = Deviation("\n5,0,0,1,0.2\r\n\n5,1,0,1.414", "1,0,1,0");
  EXPECT_EQ(same.offset_pair, "");
  EXPECT_EQ(same.foot_point, "");
  EXPECT_NE(same.line_azimuth, "Text5");
  // Fewer than two design points read: the record stays, the results go.
  RingBoxes boxes{"\n100,1000,2000,0.304,0.012\r\n\n101,1000.6,2000.8,0.702", "Text5", "Text6",
                  "-0.0503,0.012", "1000.1797,2000.2401"};
  const std::string record = boxes.nearest_pair_record;
  for (const char* design : {"", "100,1000,2000,50\r\n", "x\r\n100,1000,2000,50\r\n"}) {
    RunRingClick(design, "1,1000.22,2000.21,50.012", 1, boxes);
    EXPECT_EQ(boxes.nearest_pair_record, record) << design;
    EXPECT_EQ(boxes.offset_pair, "") << design;
    EXPECT_EQ(boxes.foot_point, "") << design;
    EXPECT_EQ(boxes.line_azimuth, "Text5") << design;
  }
}

TEST(RingDeviation, CentreOnTheChordLine) {
  // M on the line through P1 and P2, on either side: offset 0, foot M.
  for (const char* centre : {"10.5,10", "9.5,10"}) {
    const RingBoxes boxes =
        Click("1,10,10,5\r\n2,11,10,5\r\n3,12,10,5\r\n", std::string("1,") + centre + ",7");
    EXPECT_EQ(boxes.offset_pair, "0,2") << centre;
    EXPECT_EQ(boxes.foot_point, centre) << centre;
  }
}

TEST(RingDeviation, FootOnEitherSideOfP1) {
  // Chord P1 (0,0) -> P2 (1,0), ascending; M 0.3 to the right (+Y) or left
  // at X 0.2 (foot between the points) or X -0.2 (foot beyond P1). The feet
  // are (0.2,0) and (-0.2,0) up to the millimetre distances of Heron's
  // formula; turned the wrong way beyond P1 they would land near Y +-0.5.
  struct Case {
    const char* measured;
    const char* offset;
    const char* foot;
  };
  const Case cases[] = {
      {"1,0.2,0.3,0", "0.3002,0", "0.2003,-0.0002"},
      {"1,-0.2,0.3,0", "0.3006,0", "-0.1997,-0.0006"},
      {"1,-0.2,-0.3,0", "-0.3006,0", "-0.1997,0.0006"},
      {"1,0.2,-0.3,0", "-0.3002,0", "0.2003,0.0002"},
  };
  for (const Case& c : cases) {
    const RingBoxes boxes = Click("0,0,0,0\r\n1,1,0,0\r\n2,2,0,0\r\n", c.measured);
    EXPECT_EQ(boxes.offset_pair, c.offset) << c.measured;
    EXPECT_EQ(boxes.foot_point, c.foot) << c.measured;
  }
}

}  // namespace
}  // namespace tarnix
