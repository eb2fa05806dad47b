// Polygon area and outline plot: vertex texts in; the area text, the fault
// and the drawing steps out.
#include "tools/polygon_area.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tarnix {
namespace {

// Records every drawing step as a short text.
class RecordingCanvas : public PolygonCanvas {
 public:
  void SetScale(double left, double top, double right, double bottom) override {
    scale = {left, top, right, bottom};
    steps.push_back("scale");
  }
  void DrawLine(float x1, float y1, float x2, float y2) override {
    char text[96];
    std::snprintf(text, sizeof text, "line %g,%g %g,%g", x1, y1, x2, y2);
    steps.emplace_back(text);
  }
  void PrintText(std::string_view text) override { steps.push_back("print '" + std::string(text) + "'"); }

  std::vector<double> scale;
  std::vector<std::string> steps;
};

std::vector<PolygonVertex> Rectangle() { return {{"0", "0"}, {"10", "0"}, {"10", "5"}, {"0", "5"}}; }

TEST(PolygonArea, AreaOfWorkedPolygons) {
  struct Case {
    std::vector<PolygonVertex> vertices;
    std::string area;
  };
  const std::vector<Case> cases = {
      {Rectangle(), "50"},
      {{{"0", "5"}, {"10", "5"}, {"10", "0"}, {"0", "0"}}, "50"},  // opposite sense
      {{{"3000.5", "500.25"}, {"3010.75", "505.5"}, {"3004.125", "512.875"}}, "55.1875"},
      {{{"0", "0"}, {"3.1234", "0"}, {"0", "7.9"}}, "12.3374"},
      {{{"235", "667"}, {"235", "667"}, {"235", "667"}}, "0"},
  };
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    const PolygonAreaResult result = PlotPolygon(c.vertices, canvas);
    EXPECT_EQ(result.area_text, c.area);
    EXPECT_EQ(result.fault, PolygonFault::None);
  }
}

TEST(PolygonArea, PlotsScaleEdgesAndNumbersInOrder) {
  RecordingCanvas canvas;
  PlotPolygon(Rectangle(), canvas);
  const std::vector<std::string> expected = {
      "scale",
      "line 0,0 10,0", "print ' 2'",
      "line 10,0 10,5", "print ' 3'",
      "line 10,5 0,5", "print ' 4'",
      "line 0,5 0,0", "print ' 1'",
  };
  EXPECT_EQ(canvas.steps, expected);
  ASSERT_EQ(canvas.scale.size(), 4u);
  EXPECT_DOUBLE_EQ(canvas.scale[0], -24.0 / 19);
  EXPECT_DOUBLE_EQ(canvas.scale[1], -43.0 / 38);
  EXPECT_DOUBLE_EQ(canvas.scale[2], 214.0 / 19);
  EXPECT_DOUBLE_EQ(canvas.scale[3], 233.0 / 38);
}

TEST(PolygonArea, ADegeneratePolygonGetsAViewTwoUnitsWide) {
  RecordingCanvas canvas;
  PlotPolygon({{"235", "667"}, {"235", "667"}, {"235", "667"}}, canvas);
  EXPECT_EQ(canvas.scale, (std::vector<double>{234, 666, 236, 668}));
}

TEST(PolygonArea, AnUnreadableVertexSkipsItsEdgesAndNamesTheVertex) {
  // The rectangle with the third X box cancelled.
  std::vector<PolygonVertex> vertices = Rectangle();
  vertices[2].x = "";
  RecordingCanvas canvas;
  const PolygonAreaResult result = PlotPolygon(vertices, canvas);
  const std::vector<std::string> expected = {
      "scale", "line 0,0 10,0", "print ' 2'", "print ' 3'", "print ' 4'", "line 0,5 0,0", "print ' 1'",
  };
  EXPECT_EQ(canvas.steps, expected);
  // The empty text reads as 0, ties with the smallest X and does not replace
  // it: the scale is that of the full rectangle.
  ASSERT_EQ(canvas.scale.size(), 4u);
  EXPECT_DOUBLE_EQ(canvas.scale[0], -24.0 / 19);
  EXPECT_DOUBLE_EQ(canvas.scale[2], 214.0 / 19);
  EXPECT_EQ(result.area_text, "");
  EXPECT_EQ(result.fault, PolygonFault::NotANumber);
  EXPECT_EQ(result.fault_vertex, 3);
  EXPECT_EQ(PolygonFaultMessage(result), "第3个点的坐标不是数字，无法计算面积");
}

TEST(PolygonArea, AnUnreadableExtremeKeepsThePreviousScale) {
  // "-5x" reads leniently as the smallest X but not strictly.
  RecordingCanvas canvas;
  const PolygonAreaResult result = PlotPolygon({{"0", "0"}, {"-5x", "1"}, {"3", "4"}, {"2", "9"}}, canvas);
  EXPECT_TRUE(canvas.scale.empty());
  const std::vector<std::string> expected = {
      "print ' 2'", "print ' 3'", "line 3,4 2,9", "print ' 4'", "line 2,9 0,0", "print ' 1'",
  };
  EXPECT_EQ(canvas.steps, expected);
  EXPECT_EQ(result.fault_vertex, 2);
}

TEST(PolygonArea, AnOverflowingTermNamesItsFirstVertex) {
  RecordingCanvas canvas;
  const PolygonAreaResult result = PlotPolygon({{"0", "0"}, {"1e200", "0"}, {"0", "1e200"}}, canvas);
  EXPECT_EQ(result.area_text, "");
  EXPECT_EQ(result.fault, PolygonFault::Overflow);
  EXPECT_EQ(result.fault_vertex, 2);
  EXPECT_EQ(PolygonFaultMessage(result), "第2个点的面积项溢出，无法计算面积");
  // Line ends beyond single precision are not drawn; the numbers still are.
  const std::vector<std::string> expected = {"scale", "print ' 2'", "print ' 3'", "print ' 1'"};
  EXPECT_EQ(canvas.steps, expected);
  // An overflow and an unreadable vertex: the first vertex at fault is named,
  // though the unreadable one is found first.
  RecordingCanvas mixed_canvas;
  const PolygonAreaResult mixed = PlotPolygon({{"1e200", "0"}, {"0", "1e200"}, {"abc", "1"}}, mixed_canvas);
  EXPECT_EQ(PolygonFaultMessage(mixed), "第1个点的面积项溢出，无法计算面积");
}

TEST(PolygonArea, VertexCount) {
  struct Case {
    std::string text;
    VertexCountCheck check;
    int count;
  };
  const std::vector<Case> cases = {
      {"3", VertexCountCheck::Accepted, 3},       {"3.7", VertexCountCheck::Accepted, 3},
      {"32766", VertexCountCheck::Accepted, 32766}, {"2", VertexCountCheck::TooFew, 0},
      {"", VertexCountCheck::TooFew, 0},           {"abc", VertexCountCheck::TooFew, 0},
      {"-4", VertexCountCheck::TooFew, 0},         {"32767", VertexCountCheck::TooMany, 0},
      {"1e300", VertexCountCheck::TooMany, 0},
  };
  for (const auto& c : cases) {
    int count = 0;
    EXPECT_EQ(ReadVertexCount(c.text, count), c.check) << c.text;
    EXPECT_EQ(count, c.count) << c.text;
  }
}

}  // namespace
}  // namespace tarnix
