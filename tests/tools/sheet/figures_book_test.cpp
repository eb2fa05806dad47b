// The figures workbook as it opens and as the user edits its inputs.
#include "tools/sheet/figures_book.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

namespace tarnix {
namespace {

using sheet::CellRef;
using sheet::ErrorValue;
using sheet::ParseRef;
using sheet::Sheet;
using sheet::Value;

class FiguresBookTest : public ::testing::Test {
 protected:
  Sheet& Volume() { return book_.SheetAt(0); }
  Sheet& Area() { return book_.SheetAt(1); }

  sheet::Workbook book_ = FiguresBook();
};

// The cell's number; fails the test for anything else.
double NumberAt(const Sheet& sheet, std::string_view a1) {
  const Value value = sheet.ValueAt(ParseRef(a1));
  if (!std::holds_alternative<double>(value)) {
    ADD_FAILURE() << a1 << " holds no number (" << sheet.Shown(ParseRef(a1)) << ")";
    return NAN;
  }
  return std::get<double>(value);
}

bool HoldsError(const Sheet& sheet, std::string_view a1, ErrorValue error) {
  const Value value = sheet.ValueAt(ParseRef(a1));
  return std::holds_alternative<ErrorValue>(value) && std::get<ErrorValue>(value) == error;
}

TEST_F(FiguresBookTest, OpensWithBothSheetsTheAreaTableSelectedAndTheInputNote) {
  ASSERT_EQ(book_.SheetCount(), 2);
  EXPECT_EQ(Volume().Name(), "体积");
  EXPECT_EQ(Area().Name(), "面积");
  EXPECT_EQ(book_.Selected(), 1);

  const std::string note = "作者:\n在以下单元格内输入已知参数值。";
  EXPECT_EQ(Volume().Note(ParseRef("E1")), note);
  EXPECT_EQ(Area().Note(ParseRef("E2")), note);
  EXPECT_EQ(Volume().Shown(ParseRef("C1")), "图    式");
  EXPECT_EQ(Area().Shown(ParseRef("F2")), "名   称");
  EXPECT_EQ(Area().Shown(ParseRef("A1")), "常用几何图形参数计算表");
  // Texts stay as written: full-width signs, a trailing line feed, and a
  // formula text that starts like a number.
  EXPECT_EQ(Volume().Shown(ParseRef("G18")), "r＝（A/π）1/2");
  EXPECT_EQ(Volume().Shown(ParseRef("B37")), "正六角柱\n");
  EXPECT_EQ(Volume().Typed(ParseRef("E43")),
            "=POWER((E44^2+0.25*(E41^2+E42^2-2*E41*E42)),0.5)");
  EXPECT_EQ(Area().Typed(ParseRef("H34")), "=PI()*SQRT(2*(E32^2+E34^2)-(E32-E34)^2/22)");
}

// Each figure's number, name and diagram cells are merged over its rows; a
// result shared by two formulas names them both.
TEST_F(FiguresBookTest, FiguresSpanTheirRowsInNumberNameAndDiagramColumns) {
  for (int index = 0; index < 2; ++index) {
    const Sheet& sheet = book_.SheetAt(index);
    const auto& blocks = FigureBlocks(sheet.Name());
    ASSERT_EQ(blocks.size(), 15u) << sheet.Name();
    for (std::size_t k = 0; k < blocks.size(); ++k) {
      const FigureBlock& block = blocks[k];
      EXPECT_EQ(sheet.Shown({block.first_row, 1}), std::to_string(k + 1)) << sheet.Name();
      for (int column = 1; column <= 3; ++column) {
        const auto range = sheet.MergedRangeOf({block.last_row, column});
        if (block.first_row == block.last_row) continue;
        ASSERT_TRUE(range.has_value()) << sheet.Name() << " figure " << k + 1;
        EXPECT_EQ(range->first, (CellRef{block.first_row, column}));
        EXPECT_EQ(range->last, (CellRef{block.last_row, column}));
      }
    }
  }
  const auto shared = Area().MergedRangeOf(ParseRef("F7"));
  ASSERT_TRUE(shared.has_value());
  EXPECT_EQ(shared->first, ParseRef("F5"));
  EXPECT_EQ(Area().Shown(ParseRef("F5")), "角度（°）");
  EXPECT_EQ(Area().Shown(ParseRef("F7")), "");
  EXPECT_TRUE(FigureBlocks("Sheet1").empty());
}

TEST_F(FiguresBookTest, VolumeSheetShowsTheStoredFigures) {
  const struct {
    const char* cell;
    double value;
  } cases[] = {
      {"H2", 16},         {"H3", 5.656854},   {"H5", 6},         {"H6", 3.605551},
      {"H7", 3},          {"H8", 20},         {"H23", 54},       {"H25", 27},
      {"H26", 94},        {"H28", 60},        {"H29", 75.36},    {"H31", 113.04},
      {"H33", 109.9},     {"H35", 274.75},    {"H37", 3932.5568}, {"H39", 12470.88},
      {"E43", 3.041381},  {"H41", 23.248288}, {"H43", 7},
      // Figures without inputs read 0.
      {"H4", 0},          {"H10", 0},         {"H11", 0},        {"H15", 0},
      {"H16", 0},         {"H17", 0},         {"H18", 0},        {"H19", 0},
      {"H21", 0},         {"H45", 0},         {"H46", 0},        {"H48", 0},
      {"H49", 0},         {"H50", 0},         {"H51", 0},        {"H53", 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(NumberAt(Volume(), c.cell), c.value, 5e-7) << c.cell;
  }
  // The trapezoid's height divides by a + b, both empty.
  EXPECT_TRUE(HoldsError(Volume(), "H14", ErrorValue::DivisionByZero));
  EXPECT_EQ(Volume().Shown(ParseRef("H14")), "#DIV/0!");
  // General shows as many decimals as the cell holds.
  EXPECT_EQ(Volume().Shown(ParseRef("H37")), "3932.5568");
  EXPECT_EQ(Volume().Shown(ParseRef("H3")), "5.656854249");
}

TEST_F(FiguresBookTest, AreaSheetShowsTheStoredFiguresToThreeDecimals) {
  const struct {
    const char* cell;
    double value;
  } cases[] = {
      {"H3", 7.200},    {"H4", 5.333},    {"H5", 36.336},   {"H6", 117.280},  {"H7", 26.384},
      {"H8", 60.000},   {"H9", 120.000},  {"H10", 0.176},   {"H11", 0.260},   {"H12", 0.225},
      {"H13", 0.000},   {"H14", 0.000},   {"H16", 254.340}, {"H17", 359.817}, {"H18", 95.426},
      {"H19", 21.206},  {"H21", 1.249},   {"H22", 2.848},   {"H23", 2.117},   {"H24", 1.250},
      {"H25", 2.850},   {"H26", 0.801},   {"H27", 107.911}, {"H32", 75.398},  {"H34", 32.010},
      {"H36", 6.867},   {"H38", 20.000},  {"H40", 32.705},  {"H41", 58.143},  {"H42", 125.113},
      {"H43", 224.091}, {"H44", 561.339}, {"H46", 11.310},  {"H47", 10.198},  {"H48", 628.319},
      {"H49", 904.779}, {"H50", 452.389}, {"H51", 12.000},  {"H52", 904.779}, {"H53", 452.389},
      {"H54", 904.779}, {"H55", 376.991}, {"H56", 1256.637}, {"H57", 628.319}, {"H58", 75.000},
      {"H62", 12.000},  {"H66", 865.885},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(NumberAt(Area(), c.cell), c.value, 0.0005) << c.cell;
  }
  // Angles in degrees, everything else three decimals with room for the
  // closing parenthesis of a negative value.
  const struct {
    const char* cell;
    const char* shown;
  } shown[] = {
      {"H3", "7.200 "},   {"H5", "36.336°"},  {"H8", "60.000°"}, {"H13", "0.000 "},
      {"H17", "359.817°"}, {"H56", "1256.637 "}, {"E7", "6.5"},
  };
  for (const auto& c : shown) {
    EXPECT_EQ(Area().Shown(ParseRef(c.cell)), c.shown) << c.cell;
    EXPECT_FALSE(Area().ShownRed(ParseRef(c.cell))) << c.cell;
  }
}

TEST_F(FiguresBookTest, TriangleAreaFromBaseAndHeightIsBlankWithoutHeight) {
  ASSERT_TRUE(Area().Edit(ParseRef("E6"), "0"));
  EXPECT_EQ(Area().Shown(ParseRef("H3")), "");
  ASSERT_TRUE(Area().Edit(ParseRef("E6"), ""));
  EXPECT_EQ(Area().Shown(ParseRef("H3")), "");
  // Heron's area does not read h.
  EXPECT_NEAR(NumberAt(Area(), "H4"), 5.333, 0.0005);
}

TEST_F(FiguresBookTest, TypedSemiPerimeterReplacesItsFormula) {
  ASSERT_TRUE(Area().Edit(ParseRef("E7"), "7"));
  EXPECT_EQ(Area().Typed(ParseRef("E7")), "7");
  // sqrt(7 * 3 * 1 * 4)
  EXPECT_NEAR(NumberAt(Area(), "H4"), std::sqrt(84.0), 1e-12);
  EXPECT_NEAR(NumberAt(Area(), "H5"), 36.336, 0.0005);
  // A changed side no longer moves the typed value.
  ASSERT_TRUE(Area().Edit(ParseRef("E3"), "5"));
  EXPECT_EQ(Area().Typed(ParseRef("E7")), "7");
  EXPECT_NEAR(NumberAt(Area(), "H4"), std::sqrt(7.0 * 2 * 1 * 4), 1e-12);
}

TEST_F(FiguresBookTest, ImpossibleFiguresShowTheNumberError) {
  // Sides 20, 6, 3 break the triangle inequality.
  ASSERT_TRUE(Area().Edit(ParseRef("E3"), "20"));
  for (const char* cell : {"H4", "H5", "H6", "H7"}) {
    EXPECT_TRUE(HoldsError(Area(), cell, ErrorValue::Number)) << cell;
    EXPECT_EQ(Area().Shown(ParseRef(cell)), "#NUM!") << cell;
  }
  EXPECT_NEAR(NumberAt(Area(), "H3"), 7.2, 1e-12);

  // A chord of 3 is longer than the diameter 2.2; the area built on the arc
  // and rise inherits the error.
  ASSERT_TRUE(Area().Edit(ParseRef("E24"), "3"));
  for (const char* cell : {"H24", "H25", "H26"}) {
    EXPECT_TRUE(HoldsError(Area(), cell, ErrorValue::Number)) << cell;
  }
  EXPECT_NEAR(NumberAt(Area(), "H21"), 1.249, 0.0005);  // the rise-based half is untouched
}

TEST_F(FiguresBookTest, NegativeResultIsRedInParentheses) {
  ASSERT_TRUE(Area().Edit(ParseRef("E48"), "-20"));  // h2 below the base: pi*25*(-13)/2
  EXPECT_EQ(Area().Shown(ParseRef("H48")), "(510.509)");
  EXPECT_TRUE(Area().ShownRed(ParseRef("H48")));
  // A negative angle keeps its sign and colour.
  EXPECT_EQ(Area().Shown(ParseRef("H46")), "-69.677°");
  EXPECT_FALSE(Area().ShownRed(ParseRef("H46")));
}

TEST_F(FiguresBookTest, OnlyTheInputColumnAcceptsEdits) {
  for (int index = 0; index < 2; ++index) {
    Sheet& sheet = book_.SheetAt(index);
    ASSERT_TRUE(sheet.Protected());
    const auto& blocks = FigureBlocks(sheet.Name());
    const int first = blocks.front().first_row;
    const int last = blocks.back().last_row;
    for (int row = 1; row <= sheet.RowCount(); ++row) {
      for (int column = 1; column <= sheet.ColumnCount(); ++column) {
        const bool input = column == 5 && row >= first && row <= last;
        EXPECT_EQ(sheet.Editable({row, column}), input) << sheet.Name() << " " << row << "," << column;
      }
    }
  }
  const std::string formula = Area().Typed(ParseRef("H4"));
  EXPECT_FALSE(Area().Edit(ParseRef("H4"), "1"));
  EXPECT_FALSE(Area().Edit(ParseRef("E2"), "x"));
  EXPECT_EQ(Area().Typed(ParseRef("H4")), formula);
  EXPECT_EQ(Area().Shown(ParseRef("E2")), "参数值");
  // The slant height of the square frustum is an input cell too.
  ASSERT_TRUE(Volume().Edit(ParseRef("E43"), "2"));
  EXPECT_NEAR(NumberAt(Volume(), "H41"), 1 + 4 + 2 * 3 * 2, 1e-12);
}

TEST_F(FiguresBookTest, EveryCallGivesTheStoredDocument) {
  ASSERT_TRUE(Area().Edit(ParseRef("E3"), "5"));
  const sheet::Workbook fresh = FiguresBook();
  EXPECT_EQ(fresh.SheetAt(1).Typed(ParseRef("E3")), "4");
  EXPECT_NEAR(NumberAt(fresh.SheetAt(1), "H5"), 36.336, 0.0005);
}

}  // namespace
}  // namespace tarnix
